#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/FontLibrary.h"

namespace engine {

// Where a text block sits in its rectangle: three rows (upper, middle, lower) of three columns.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// One visible letter after the markup is read.
struct StyledChar {
    char32_t codepoint = 0;
    FontStyle style = FontStyle::Normal;
    int size = 14;
    bool hasColor = false;
    Color color{1};
};

// Reads UTF-8 text (bytes that are not UTF-8 become U+FFFD) and, when `richText` is set, the markup
// <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>, <b>, <i>, <size=N> with their closing tags. A tag that
// is malformed or closes nothing open is shown as it is written.
std::vector<StyledChar> ParseRichText(std::string_view text, bool richText, FontStyle baseStyle,
                                      int baseSize);
// The text without its markup, as the learner sees it (UTF-8).
std::string StripRichText(std::string_view text);
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

struct TextSettings {
    std::string_view text;
    bool richText = true;
    FontStyle style = FontStyle::Normal;
    int fontSize = 14;
    float pixelScale = 1;   // screen pixels per canvas unit; letters are drawn at fontSize x pixelScale
    Vector2 extents{0, 0};  // the rectangle's size in canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    float lineSpacing = 1;
    bool bestFit = false;
    int bestFitMinSize = 10;
    int bestFitMaxSize = 40;
};

struct LaidGlyph {
    Vector2 min{0, 0};  // quad corners in text space: canvas units from the rectangle's upper-left, y down
    Vector2 max{0, 0};
    int atlasX = 0, atlasY = 0, atlasWidth = 0, atlasHeight = 0;
    bool hasColor = false;
    Color color{1};
    int charIndex = 0;  // index into the visible letters
};

struct LaidLine {
    float top = 0;       // text space
    float height = 0;    // line advance
    float baseline = 0;  // text space
    float x = 0;         // left edge after alignment
    float width = 0;     // without trailing spaces
    int firstChar = 0;   // visible letters [firstChar, endChar)
    int endChar = 0;
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;
    std::vector<LaidLine> lines;
    std::vector<float> charX;   // pen position before each visible letter, text space (size: letters + 1)
    std::vector<int> charLine;  // the line of each visible letter (size: letters + 1)
    float width = 0;            // widest line
    float height = 0;           // all lines
    int fontSize = 14;          // the size used (best fit may choose a smaller one)
    uint64_t atlasGeneration = 0;
};

TextLayoutResult LayoutText(FontLibrary& fonts, const TextSettings& settings);

}  // namespace engine
