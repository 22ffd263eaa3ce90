// How a frame's edges are smoothed: the window takes multisampling only where the driver affords it, and
// pictures drawn on a software rasteriser get one cheap smoothing pass instead.

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "RenderFixture.h"
#include "engine/render/ShaderProgram.h"

namespace {

using engine::Color;
using engine::Vector3;

class EdgeSmoothingTest : public render_test::RenderTest {
protected:
    // A white box turned 30 degrees on black: its slanted edges cross many pixels.
    void BuildSlantedBox() {
        MakeCamera({0, 0, -6});
        auto& box = MakeMesh("Box", engine::Primitives::Cube({2, 2, 2}), {0, 0, 0},
                             engine::Material::MakeUnlit(engine::Colors::White));
        box.transform().SetEulerAngles({0, 0, 30});
    }

    // How many pixels are neither the background nor the box: the in-between shades of smoothed edges.
    static int InBetweenPixels(const engine::Texture2D& image) {
        int count = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const Color c = image.GetPixel(x, y);
                if (c.r > 0.05f && c.r < 0.95f) ++count;
            }
        }
        return count;
    }
};

TEST_F(EdgeSmoothingTest, SoftwareRasteriserGetsNoSamplesAndIsToldSo) {
    // The tests run on Mesa's llvmpipe.
    EXPECT_TRUE(window->softwareRasterizer()) << window->glRenderer();
    EXPECT_EQ(window->multisamples(), 0) << "a software rasteriser cannot afford multisampling";
    EXPECT_FALSE(renderer->smoothSoftwareFrames);
}

TEST_F(EdgeSmoothingTest, WindowTakesTheSamplesAskedForWhenTheyAreNamed) {
    renderer.reset();
    window.reset();
    engine::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.headless = true;
    options.multisamples = 4;
    window = engine::Window::Open(options);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->multisamples(), 4);
}

// Without smoothing an edge is hard: box or background. The smoothing pass and multisampling both leave
// in-between shades along it, and leave the flat insides alone.
TEST_F(EdgeSmoothingTest, CapturedPicturesAreSmoothedAsAsked) {
    BuildSlantedBox();
    Frame();
    const struct {
        int samples;
        bool smoothed;
    } cases[] = {{0, false}, {engine::Renderer::kAutoSamples, true}, {4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.samples);
        renderer->captureSamples = c.samples;
        const engine::Texture2D image = Capture();
        ASSERT_EQ(image.width, kWidth);
        const int between = InBetweenPixels(image);
        if (c.smoothed) {
            EXPECT_GT(between, 100);
        } else {
            EXPECT_EQ(between, 0);
        }
        EXPECT_LT(between, kWidth * kHeight / 20) << "smoothing only touches the edges";
        EXPECT_GT(image.GetPixel(kWidth / 2, kHeight / 2).r, 0.99f);
        EXPECT_LT(image.GetPixel(2, 2).r, 0.01f);
    }
}

TEST_F(EdgeSmoothingTest, SmoothedWindowFramesCountTheirPass) {
    BuildSlantedBox();
    Frame();
    renderer->RenderFrame();
    EXPECT_EQ(renderer->stats().drawCalls, 1);
    renderer->smoothSoftwareFrames = true;
    renderer->RenderFrame();
    EXPECT_EQ(renderer->stats().drawCalls, 2);
    window->Swap();
}

TEST(ShaderDefines, GoRightAfterTheVersionLine) {
    const struct {
        const char* text;
        bool gles;
        const char* defines;
        const char* expected;
    } cases[] = {
        {"#version 300 es\nvoid main() {}\n", true, "#define STARS\n",
         "#version 300 es\n#define STARS\nvoid main() {}\n"},
        {"#version 300 es\nvoid main() {}\n", false, "#define STARS\n",
         "#version 330 core\n#define STARS\nvoid main() {}\n"},
        {"#version 300 es\nvoid main() {}\n", true, "", "#version 300 es\nvoid main() {}\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(engine::PrepareStage(c.text, c.gles, c.defines), c.expected);
    }
}

}  // namespace
