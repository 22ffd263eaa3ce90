#include <gtest/gtest.h>

#include <limits>

#include "engine/render/Texture2D.h"

namespace {

using engine::Color;
using engine::Texture2D;

// Colours computed by the game (a fade past its end, a division by zero) reach the picture as they are:
// each channel is clamped into a byte, and a NaN channel is dark rather than undefined.
TEST(TextureTest, ChannelsOutsideZeroToOneAreClampedAndNaNIsZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct {
        float channel;
        uint8_t byte;
    } cases[] = {{0.0f, 0},   {1.0f, 255}, {0.5f, 128}, {-3.0f, 0},
                 {7.5f, 255}, {inf, 255},  {-inf, 0},   {nan, 0}};
    for (const auto& c : cases) {
        Texture2D picture(1, 1);
        picture.SetPixel(0, 0, Color(c.channel, c.channel, c.channel, c.channel));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(picture.rgba[i], c.byte) << c.channel << " channel " << i;
        Texture2D filled(1, 1, Color(c.channel, 0, 0, 1));
        EXPECT_EQ(filled.rgba[0], c.byte) << c.channel;
    }
}

}  // namespace
