/*
 * Follows text from raw markup and bytes to coloured vertices in the draw list. The parsing and
 * UTF-8 tests call free functions and need no engine. TextMeasure asks LayoutText for widths with
 * the engine's font library, while TextWidget puts a Text component on a 200 by 100 panel and
 * reads its layout, caret positions and vertices. The widget tests set public fields and then ask
 * again, so they also depend on the component answering for its current fields. Widths are largely
 * compared with one another, which keeps the tests clear of exact font metrics.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "UiFixture.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace ui_test {
namespace {

TEST(RichText, ColourTagsColourTheirRunOnly) {
    // The result holds one entry per visible letter and none for the tags, so this markup gives a,
    // b, c, d at indices 0 to 3.
    auto chars = ParseRichText("a<color=#FF0000>bc</color>d", true, FontStyle::Normal, 14);
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_FALSE(chars[0].hasColor);
    EXPECT_TRUE(chars[1].hasColor);
    EXPECT_EQ(chars[1].color, Color(1, 0, 0, 1));
    EXPECT_TRUE(chars[2].hasColor);
    EXPECT_FALSE(chars[3].hasColor);
}

TEST(RichText, EightDigitColoursCarryAlphaAndTagsNest) {
    // The third letter is the one that tests nesting: closing the inner blue run must bring back
    // the outer green, not drop to no colour.
    auto chars =
        ParseRichText("<color=#00FF0080>g<color=#0000FF>b</color>g</color>", true, FontStyle::Normal, 14);
    ASSERT_EQ(chars.size(), 3u);
    // The last two hex digits are the alpha: 80 is 128, so about 0.502 of full.
    EXPECT_NEAR(chars[0].color.a, 128 / 255.0f, 1e-3);
    EXPECT_EQ(chars[1].color, Color(0, 0, 1, 1));
    EXPECT_EQ(chars[2].color, chars[0].color);
}

TEST(RichText, BoldItalicSizeAndNamedColours) {
    auto chars = ParseRichText("<b>B</b><i>I</i><b><i>X</i></b><size=30>S</size><color=red>R</color>", true,
                               FontStyle::Normal, 14);
    ASSERT_EQ(chars.size(), 5u);
    EXPECT_EQ(chars[0].style, FontStyle::Bold);
    EXPECT_EQ(chars[1].style, FontStyle::Italic);
    EXPECT_EQ(chars[2].style, FontStyle::BoldAndItalic);
    EXPECT_EQ(chars[3].size, 30);
    // R follows the closed size run, so it must be back at the base size of 14 passed to the
    // parser.
    EXPECT_EQ(chars[4].size, 14);
    EXPECT_EQ(chars[4].color, Color(1, 0, 0, 1));
}

// One markup string and the letters that should remain of it once the valid tags are taken out.
struct LiteralCase {
    const char* markup;
    const char* shown;
};
class RichTextLiteral : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(RichTextLiteral, MalformedTagsAreShownAsWritten) {
    auto chars = ParseRichText(GetParam().markup, true, FontStyle::Normal, 14);
    // The code points are joined and encoded again so that a whole string is compared and a
    // failure prints readable text.
    std::u32string shown;
    for (auto& c : chars) shown.push_back(c.codepoint);
    EXPECT_EQ(EncodeUtf8(shown), GetParam().shown);
}

// A bad colour value or a size of zero makes the opening tag plain text, and its closing tag, now
// without a partner, is shown too. A lone closing tag and a bare less-than sign stay as well. A
// valid tag that is left open still counts as a tag and is hidden.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextLiteral,
    ::testing::Values(LiteralCase{"<color=#GG0000>x</color>", "<color=#GG0000>x</color>"},
                      LiteralCase{"a</b>", "a</b>"}, LiteralCase{"1 < 2 > 0", "1 < 2 > 0"},
                      LiteralCase{"<color=#FF0000>open", "open"},
                      LiteralCase{"<size=0>z</size>", "<size=0>z</size>"}));

TEST(RichText, WithoutRichTextTagsAreOrdinaryLetters) {
    auto chars = ParseRichText("<b>x</b>", false, FontStyle::Normal, 14);
    // Three characters for the opening tag, one letter and four for the closing tag make eight.
    EXPECT_EQ(chars.size(), 8u);
    EXPECT_EQ(StripRichText("<color=#112233>Kurs</color> <b>halten</b>"), "Kurs halten");
}

TEST(Utf8, GermanLettersDecodeToOneLetterEachAndBadBytesBecomeReplacements) {
    EXPECT_EQ(DecodeUtf8("Größe"), U"Größe");
    // C3 begins a two-byte letter, but the string ends there, so the lone lead byte becomes one
    // replacement character.
    EXPECT_EQ(DecodeUtf8("\xC3"), U"\uFFFD");
    // The literal is split because a hex escape takes in all hex digits that follow, and the b
    // would otherwise be read as part of the number.
    EXPECT_EQ(DecodeUtf8("a\xFF"
                         "b"),
              U"a\uFFFDb");
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");  // an overlong slash is not a slash
    EXPECT_EQ(EncodeUtf8(U"Übung ß"), "Übung ß");
}

class TextMeasure : public UiTest {
protected:
    // Overflow turns wrapping off, so the result is the width of the whole string on one line,
    // whatever rectangle the settings hold by default.
    float Width(const std::string& s, int size = 20, FontStyle style = FontStyle::Normal) {
        TextSettings settings;
        settings.text = s;
        settings.fontSize = size;
        settings.style = style;
        settings.horizontalOverflow = HorizontalWrapMode::Overflow;
        return LayoutText(UiSystem::fonts(), settings).width;
    }
};

TEST_F(TextMeasure, GermanLettersHaveTheirOwnGlyphsAndWidths) {
    FontLibrary& fonts = UiSystem::fonts();
    // Without a loaded font the widths below would mean nothing, so the test stops here.
    ASSERT_TRUE(fonts.HasFont(FontStyle::Normal));
    for (char32_t c : std::u32string(U"äöüßÄÖÜ")) {
        // The code point is printed as a number because the letter itself may not show in a test
        // log.
        EXPECT_TRUE(fonts.Glyph(FontStyle::Normal, 20, c).present) << static_cast<int>(c);
    }
    // In DejaVu Sans an umlaut keeps its base letter's advance: one letter wide, not two bytes' worth.
    EXPECT_GT(Width("a"), 5);
    EXPECT_FLOAT_EQ(Width("ä"), Width("a"));
    EXPECT_FLOAT_EQ(Width("Ä"), Width("A"));
    EXPECT_GT(Width("ß"), Width("s"));
    EXPECT_GT(Width("Größe"), Width("Gr"));
    // Grosse holds two s where Größe has one ß, so the expected width is Grosse less two s plus
    // one ß. The ö counts as wide as an o. Two units of slack cover small differences such as
    // kerning between other neighbours.
    EXPECT_NEAR(Width("Größe"), Width("Grosse") - Width("s") + (Width("ß") - Width("s")), 2.0);
    EXPECT_GT(Width("W", 20, FontStyle::Bold), Width("W"));
}

TEST_F(TextMeasure, KerningTightensPairsAndWidthsScaleWithSize) {
    // The sum of the two single widths has no kerning in it, so the pair must come out narrower.
    EXPECT_LT(Width("AV"), Width("A") + Width("V"));
    EXPECT_NEAR(Width("Segeln", 40), 2 * Width("Segeln", 20), 2.0);
}

TEST_F(TextMeasure, CanvasScaleKeepsLayoutInCanvasUnits) {
    TextSettings settings;
    settings.text = "Wende";
    settings.fontSize = 20;
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    float one = LayoutText(UiSystem::fonts(), settings).width;
    settings.pixelScale = 2;  // letters drawn at 40 px, laid out in 20-unit sizes
    // A result near twice the first width would mean that pixel sizes had leaked into the layout.
    EXPECT_NEAR(LayoutText(UiSystem::fonts(), settings).width, one, 1.0);
}

// A Text component on a 200 by 100 panel under the canvas. The panel is made without an Image, so
// the letters are the sole thing in the draw list and the vertex numbers in the colour test start
// at the first letter.
class TextWidget : public UiTest {
protected:
    TextWidget() {
        auto& go = Panel("Label", {200, 100}, {0, 0}, false);
        text = &go.AddComponent<Text>();
        text->fontSize = 20;
    }
    Text* text = nullptr;
};

TEST_F(TextWidget, WrapsAtSpacesAndHonoursLineBreaks) {
    text->text = "Halse und Wende sind Manöver";
    const auto& wrapped = text->layout();
    ASSERT_GE(wrapped.lines.size(), 2u);
    // Half a unit of slack over the panel's width of 200 allows for rounding.
    for (auto& line : wrapped.lines) EXPECT_LE(line.width, 200.5f);
    text->text = "eins\nzwei\n\ndrei";
    // Three line breaks make four lines: the empty one between zwei and drei counts too.
    EXPECT_EQ(text->layout().lines.size(), 4u);
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    text->text = "Halse und Wende sind Manöver";
    // The same sentence on one line is wider than 200, which shows that the earlier breaks came
    // from the panel's width.
    EXPECT_EQ(text->layout().lines.size(), 1u);
    EXPECT_GT(text->layout().width, 200);
}

TEST_F(TextWidget, AWordLongerThanTheLineIsSplit) {
    text->text = "Donaudampfschifffahrtsgesellschaftskapitän";
    const auto& l = text->layout();
    EXPECT_GE(l.lines.size(), 2u);
    // The word has 42 letters but 43 bytes in UTF-8, as ä takes two, so the count also shows that
    // glyphs are made per letter.
    EXPECT_EQ(l.glyphs.size(), 42u);  // no letter lost
}

// An anchor with the share of the free space that should lie left of the line and above the block.
struct AlignCase {
    TextAnchor anchor;
    float column;  // 0 left, 0.5 centre, 1 right
    float row;     // 0 top, 0.5 middle, 1 bottom
};
// Takes the parameter through WithParamInterface because TextWidget is already a test fixture, and
// TestWithParam would bring in a second testing::Test base.
class TextAlignment : public TextWidget, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, PlacesTheBlockInTheRectangle) {
    text->text = "Bug";
    text->alignment = GetParam().anchor;
    const auto& l = text->layout();
    ASSERT_EQ(l.lines.size(), 1u);
    EXPECT_NEAR(l.lines[0].x, (200 - l.lines[0].width) * GetParam().column, 0.01);
    EXPECT_NEAR(l.lines[0].top, (100 - l.height) * GetParam().row, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    NineWays, TextAlignment,
    ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 0}, AlignCase{TextAnchor::UpperCenter, 0.5f, 0},
                      AlignCase{TextAnchor::UpperRight, 1, 0}, AlignCase{TextAnchor::MiddleLeft, 0, 0.5f},
                      AlignCase{TextAnchor::MiddleCenter, 0.5f, 0.5f},
                      AlignCase{TextAnchor::MiddleRight, 1, 0.5f}, AlignCase{TextAnchor::LowerLeft, 0, 1},
                      AlignCase{TextAnchor::LowerCenter, 0.5f, 1}, AlignCase{TextAnchor::LowerRight, 1, 1}));

TEST_F(TextWidget, RichColourRunsReachTheDrawList) {
    text->text = "ab<color=#00FF00>cd</color>";
    text->color = Color(1, 1, 1, 0.5f);
    const auto& list = UiSystem::BuildDrawList(800, 600);
    // Colours sit in the vertices, so a change of colour within the text needs no second draw
    // command.
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, DrawCommand2D::Texture::FontAtlas);
    ASSERT_EQ(list.vertices.size(), 16u);  // four letters, four corners each
    EXPECT_EQ(list.vertices[0].color, Color(1, 1, 1, 0.5f));
    // With four vertices a letter, a and b take 0 to 7, and vertex 8 is the first corner of c.
    EXPECT_EQ(list.vertices[8].color, Color(0, 1, 0, 0.5f));  // the run's colour, the text's alpha
}

TEST_F(TextWidget, PreferredSizeAndBestFit) {
    text->text = "Kurs";
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    float one = text->preferredWidth();
    text->text = "Kurs Kurs";
    // The space between the two words makes the line wider than twice one word.
    EXPECT_GT(text->preferredWidth(), 2 * one);
    text->horizontalOverflow = HorizontalWrapMode::Wrap;
    text->text =
        "Ein langer Satz, der in den Rahmen passen muss, auch wenn er so lang ist, dass er bei dieser Größe "
        "nicht in die Höhe passt";
    // With wrapping on, the height follows from how many lines the text needs at the panel's
    // width.
    float tall = text->preferredHeight();
    EXPECT_GT(tall, 100);  // at size 20 it needs more than the 100 available
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 6;
    text->resizeTextMaxSize = 40;
    // The fitted size may go up to 40, but size 20 was just shown to be too tall, so the answer
    // must lie below it and not under the minimum of 6.
    EXPECT_LT(text->fontSizeUsed(), 20);
    EXPECT_GE(text->fontSizeUsed(), 6);
    EXPECT_LE(text->layout().height, 100.01f);
}

TEST_F(TextWidget, CaretPositionsFollowTheLetters) {
    text->text = "ab";
    // Two letters have three caret places: before a, between a and b, and after b.
    Vector2 start = text->CaretLocalPosition(0);
    Vector2 middle = text->CaretLocalPosition(1);
    Vector2 end = text->CaretLocalPosition(2);
    EXPECT_LT(start.x, middle.x);
    EXPECT_LT(middle.x, end.x);
    // A point 30 units past the end still gives an index, namely 2, the place after the last
    // letter.
    EXPECT_EQ(text->CharIndexAtLocalPoint({end.x + 30, start.y - 5}), 2);
}

TEST_F(TextWidget, TheAtlasVersionGrowsWhenNewLettersAreDrawn) {
    text->text = "A";
    UiSystem::BuildDrawList(800, 600);
    // The version is copied as a number, since later draws change the atlas it comes from.
    uint64_t before = UiSystem::fontAtlas().version;
    UiSystem::BuildDrawList(800, 600);
    EXPECT_EQ(UiSystem::fontAtlas().version, before);  // nothing new
    text->text = "Äquator";
    UiSystem::BuildDrawList(800, 600);
    EXPECT_GT(UiSystem::fontAtlas().version, before);
    const auto& atlas = UiSystem::fontAtlas();
    // The atlas keeps one coverage value per pixel. The cast makes the multiplication run in
    // size_t.
    EXPECT_EQ(atlas.coverage.size(), size_t(atlas.width) * atlas.height);
    // accumulate adds in the type of its start value, so 0LL gives a 64-bit sum. A sum above zero
    // shows that letters were really drawn into the atlas.
    EXPECT_GT(std::accumulate(atlas.coverage.begin(), atlas.coverage.end(), 0LL), 0);
}

}  // namespace
}  // namespace ui_test
