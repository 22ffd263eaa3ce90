#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"

namespace ui_test {
namespace {

// Text drawn early in a frame must still point at its letters when a later text grows the atlas.
class AtlasGrowthTest : public UiTest {};

TEST_F(AtlasGrowthTest, LettersKeepTheirPlaceWhenALaterTextGrowsTheAtlas) {
    auto& small = Panel("Small", {200, 40}, {-200, 200}, false).AddComponent<Text>();
    small.text = "q";
    small.fontSize = 12;
    auto& big = Panel("Big", {800, 600}, {0, 0}, false).AddComponent<Text>();
    big.fontSize = 150;
    // Enough large letters of every kind that the first atlas page cannot hold them.
    for (char32_t c = U'A'; c <= U'Z'; ++c) big.text += static_cast<char>(c);
    for (char32_t c = U'a'; c <= U'p'; ++c) big.text += static_cast<char>(c);
    const int heightBefore = UiSystem::fontAtlas().height;
    const DrawList2D& list = UiSystem::BuildDrawList(800, 600);
    const FontAtlasImage& atlas = UiSystem::fontAtlas();
    ASSERT_GT(atlas.height, heightBefore) << "the test needs the atlas to grow";

    // The first glyph quad drawn is the small "q": the middle of its uv rectangle must be inked.
    const DrawCommand2D* text = nullptr;
    for (const auto& command : list.commands) {
        if (command.texture == DrawCommand2D::Texture::FontAtlas) {
            text = &command;
            break;
        }
    }
    ASSERT_NE(text, nullptr);
    Vector2 uvMin(1e9f), uvMax(-1e9f);
    for (uint32_t i = 0; i < 6 && i < text->indexCount; ++i) {
        Vector2 uv = list.vertices[list.indices[text->firstIndex + i]].uv;
        uvMin = glm::min(uvMin, uv);
        uvMax = glm::max(uvMax, uv);
    }
    // The quad must cover exactly the letter's bitmap in the atlas as it is now.
    const GlyphInfo& q = UiSystem::fonts().Glyph(FontStyle::Normal, small.fontSizeUsed(), U'q');
    EXPECT_NEAR(uvMin.x * atlas.width, q.atlasX, 0.01f);
    EXPECT_NEAR(uvMin.y * atlas.height, q.atlasY, 0.01f);
    EXPECT_NEAR(uvMax.y * atlas.height, q.atlasY + q.size.y, 0.01f);
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

TEST_F(AtlasGrowthTest, BestFitDrawsOnlyTheSizeItChose) {
    auto& fitted = Panel("Fitted", {300, 60}, {0, 0}, false).AddComponent<Text>();
    fitted.text = "Sailing";  // six different letters
    fitted.resizeTextForBestFit = true;
    fitted.resizeTextMinSize = 8;
    fitted.resizeTextMaxSize = 120;
    const uint64_t before = UiSystem::fontAtlas().version;
    UiSystem::BuildDrawList(800, 600);
    // Each letter drawn bumps the atlas once; trial sizes must not (a binary search tries about seven).
    EXPECT_LE(UiSystem::fontAtlas().version - before, 8u);
    EXPECT_GT(fitted.fontSizeUsed(), 8);
    EXPECT_LT(fitted.fontSizeUsed(), 120);
}

}  // namespace
}  // namespace ui_test
