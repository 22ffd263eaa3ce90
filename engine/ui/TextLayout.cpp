/*
 * Turns a UTF-8 string and its settings into glyph quads, line records and caret positions.
 * LayoutText is the entry: with best fit on it searches for a size through trial layouts that only
 * measure, then lays out once more at the chosen size to get drawable glyphs. LayoutOnce parses
 * the markup into a flat list of visible letters, and its indices count in that list, not in bytes
 * of the source. Fonts are asked at pixel sizes and their answers divided by the pixel scale, so
 * positions come out in canvas units with y down.
 */
#include "engine/ui/TextLayout.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

struct NamedColor {
    const char* name;
    Color color;
};
// Names must be lower case here, because ParseColorValue lowers its input before comparing.
const NamedColor kNamedColors[] = {
    {"aqua", {0, 1, 1, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"black", {0, 0, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"brown", {0.65f, 0.16f, 0.16f, 1}},
    {"darkblue", {0, 0, 0.63f, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"lightblue", {0.68f, 0.85f, 0.9f, 1}},
    {"lime", {0, 1, 0, 1}},
    {"maroon", {0.5f, 0, 0, 1}},
    {"navy", {0, 0, 0.5f, 1}},
    {"olive", {0.5f, 0.5f, 0, 1}},
    {"orange", {1, 0.65f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
    {"red", {1, 0, 0, 1}},
    {"silver", {0.75f, 0.75f, 0.75f, 1}},
    {"teal", {0, 0.5f, 0.5f, 1}},
    {"white", {1, 1, 1, 1}},
    {"yellow", {1, 0.92f, 0.016f, 1}},
};

// Accepts a value bare or in a matching pair of quotes, so "Red" in quotes loses them, is lowered
// to red and gives {1, 0, 0, 1}. An unknown name returns false and leaves `out` untouched.
bool ParseColorValue(std::string value, Color& out) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if (!value.empty() && value[0] == '#') return Colors::FromHex(value, out);
    // The cast to unsigned char matters: std::tolower is undefined for negative values other than
    // EOF.
    for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& named : kNamedColors) {
        if (value == named.name) {
            out = named.color;
            return true;
        }
    }
    return false;
}

// Takes plain digits only, from 1 to 9999; a sign, a space, a quote or a zero fails and leaves
// `out` alone. The cap of four characters also keeps `v` from overflowing.
bool ParseSize(const std::string& value, int& out) {
    if (value.empty() || value.size() > 4) return false;
    int v = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < 1) return false;
    out = v;
    return true;
}

// Tags can only add to the base style: an Italic label with a bold tag gives BoldAndItalic, and no
// tag takes the base style away.
FontStyle Combine(FontStyle base, bool bold, bool italic) {
    bool b = bold || base == FontStyle::Bold || base == FontStyle::BoldAndItalic;
    bool i = italic || base == FontStyle::Italic || base == FontStyle::BoldAndItalic;
    if (b && i) return FontStyle::BoldAndItalic;
    if (b) return FontStyle::Bold;
    if (i) return FontStyle::Italic;
    return FontStyle::Normal;
}

}  // namespace

// A bad sequence costs one U+FFFD and one byte, so decoding picks up again at the very next byte.
// E2 82 41 gives U+FFFD for E2, whose second continuation byte is missing, U+FFFD for the stray
// 82, then the letter A.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0, n = text.size();
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    while (i < n) {
        unsigned char c = byte(i);
        char32_t cp;
        int extra;
        char32_t minimum;
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
            minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
            minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
            minimum = 0x10000;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n || (byte(i + k) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (byte(i + k) & 0x3F);
        }
        // Besides broken sequences this refuses overlong forms (C0 80 decodes to 0, below the
        // two-byte minimum 0x80), surrogates, and values past the end of Unicode.
        if (!ok || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Picks the shortest form for each code point: U+20AC lies below 0x10000 and becomes E2 82 AC.
// Values are not checked, so callers pass valid code points, such as DecodeUtf8 yields.
std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// Open colours and sizes are stacks and bold and italic are counters, each kind closing on its
// own, so tags may overlap without nesting properly. With size 20 opened, then 30, closing one
// returns to 20 and closing both returns to `baseSize`. A tag left open lasts to the end of the
// text.
std::vector<StyledChar> ParseRichText(std::string_view text, bool richText, FontStyle baseStyle,
                                      int baseSize) {
    std::u32string s = DecodeUtf8(text);
    std::vector<StyledChar> out;
    out.reserve(s.size());
    std::vector<Color> colors;
    std::vector<int> sizes;
    int bold = 0, italic = 0;

    // Applies one tag, given without its brackets. False means nothing changed and the caller must
    // show the text as written. Tag names match exactly, in lower case and without extra spaces.
    auto tryTag = [&](const std::string& tag) -> bool {
        if (tag == "b") return ++bold, true;
        if (tag == "i") return ++italic, true;
        if (tag == "/b") return bold > 0 ? (--bold, true) : false;
        if (tag == "/i") return italic > 0 ? (--italic, true) : false;
        if (tag == "/color") return colors.empty() ? false : (colors.pop_back(), true);
        if (tag == "/size") return sizes.empty() ? false : (sizes.pop_back(), true);
        if (tag.rfind("color=", 0) == 0) {
            Color c;
            if (!ParseColorValue(tag.substr(6), c)) return false;
            colors.push_back(c);
            return true;
        }
        if (tag.rfind("size=", 0) == 0) {
            int v;
            if (!ParseSize(tag.substr(5), v)) return false;
            sizes.push_back(v);
            return true;
        }
        return false;
    };

    for (size_t i = 0; i < s.size(); ++i) {
        if (richText && s[i] == U'<') {
            size_t close = s.find(U'>', i + 1);
            // At most 63 characters may stand between the brackets. When a tag is refused only the
            // "<" is emitted and scanning goes on at the next character, so in "a < b <b>c" the
            // first "<" is shown and the real tag after it still works.
            if (close != std::u32string::npos && close - i <= 64) {
                std::string tag;
                bool ascii = true;
                for (size_t k = i + 1; k < close; ++k) {
                    if (s[k] >= 0x80) {
                        ascii = false;
                        break;
                    }
                    tag.push_back(static_cast<char>(s[k]));
                }
                if (ascii && tryTag(tag)) {
                    // The loop's own increment then steps past the ">".
                    i = close;
                    continue;
                }
            }
        }
        StyledChar c;
        // With "\r\n" the carriage return becomes a trailing space, which does not count in the
        // line's width.
        c.codepoint = s[i] == U'\r' ? U' ' : s[i];
        c.style = Combine(baseStyle, bold > 0, italic > 0);
        c.size = sizes.empty() ? baseSize : sizes.back();
        if (!colors.empty()) {
            c.hasColor = true;
            c.color = colors.back();
        }
        out.push_back(c);
    }
    return out;
}

// The style and size passed are arbitrary, since only the code points are kept.
std::string StripRichText(std::string_view text) {
    std::u32string visible;
    for (auto& c : ParseRichText(text, true, FontStyle::Normal, 14)) visible.push_back(c.codepoint);
    return EncodeUtf8(visible);
}

namespace {

// Lays the text out at one base size: measure each letter, break into lines from the top, then
// align and emit quads. Letters inside a size tag keep that size whatever `baseSize` is. With
// `draw` false glyphs come from Measure instead of Glyph, which is enough for sizes but not meant
// for drawing.
TextLayoutResult LayoutOnce(FontLibrary& fonts, const TextSettings& settings, int baseSize, bool truncate,
                            bool draw = true) {
    TextLayoutResult result;
    result.fontSize = baseSize;
    auto chars = ParseRichText(settings.text, settings.richText, settings.style, baseSize);
    const int n = static_cast<int>(chars.size());
    const float scale = settings.pixelScale > 0 ? settings.pixelScale : 1.0f;
    // Sizes round to whole pixels, at least 1: 11 units at scale 1.25 is 13.75, so the font is
    // asked for 14.
    auto pixelSize = [&](int size) { return std::max(1, static_cast<int>(std::lround(size * scale))); };

    std::vector<float> advance(n), kern(n, 0.0f);
    std::vector<GlyphInfo> glyph(n);
    for (int i = 0; i < n; ++i) {
        const auto& c = chars[i];
        if (c.codepoint == U'\n') continue;
        glyph[i] = draw ? fonts.Glyph(c.style, pixelSize(c.size), c.codepoint)
                        : fonts.Measure(c.style, pixelSize(c.size), c.codepoint);
        advance[i] = glyph[i].advance / scale;
        // Kerning applies only between neighbours of the same style and size on the same line. It
        // reads the previous glyph's index, so glyphs must be filled in order.
        if (i > 0 && chars[i - 1].codepoint != U'\n' && chars[i - 1].style == c.style &&
            chars[i - 1].size == c.size) {
            kern[i] = fonts.Kerning(c.style, pixelSize(c.size), glyph[i - 1].index, glyph[i].index) / scale;
        }
    }

    // A rectangle without width turns wrapping off; otherwise each letter would land on a line of
    // its own.
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap && settings.extents.x > 0;
    const float maxWidth = wrap ? settings.extents.x : std::numeric_limits<float>::infinity();
    const FontMetrics baseMetrics = fonts.Metrics(settings.style, pixelSize(baseSize));
    result.charX.assign(n + 1, 0.0f);
    result.charLine.assign(n + 1, 0);

    int lineStart = 0;
    float top = 0;
    while (true) {
        // `breakAt` ends this line (exclusive) and `resume` starts the next; they differ by one
        // when a space or line break is swallowed. Both stay -1 if the text runs out first.
        float pen = 0;
        int lastSpace = -1, breakAt = -1, resume = -1;
        bool newline = false;
        for (int k = lineStart; k < n; ++k) {
            char32_t cp = chars[k].codepoint;
            if (cp == U'\n') {
                breakAt = k;
                resume = k + 1;
                newline = true;
                break;
            }
            float next = pen + (k > lineStart ? kern[k] : 0.0f) + advance[k];
            // Spaces never force a break; they may hang past the edge. The first letter of a line
            // is accepted however wide, so the loop always advances. With letters and spaces 10
            // wide and a width of 50, "hello world" overflows at "w" (70) and breaks at the space,
            // index 5, giving lines [0, 5) and [6, 11).
            if (cp != U' ' && next > maxWidth + 1e-3f && k > lineStart) {
                if (lastSpace >= lineStart) {
                    breakAt = lastSpace;
                    resume = lastSpace + 1;
                } else {
                    breakAt = k;
                    resume = k;
                }
                break;
            }
            if (cp == U' ') lastSpace = k;
            pen = next;
        }
        if (breakAt < 0) breakAt = n;

        LaidLine line;
        line.firstChar = lineStart;
        line.endChar = breakAt;
        line.top = top;
        float ascender = 0, lineHeight = 0;
        pen = 0;
        float inkWidth = 0;
        for (int k = lineStart; k < breakAt; ++k) {
            pen += k > lineStart ? kern[k] : 0.0f;
            result.charX[k] = pen;
            pen += advance[k];
            if (chars[k].codepoint != U' ') inkWidth = pen;
            FontMetrics m = fonts.Metrics(chars[k].style, pixelSize(chars[k].size));
            ascender = std::max(ascender, m.ascender / scale);
            lineHeight = std::max(lineHeight, m.lineHeight / scale);
        }
        // An empty line has no letters to measure, so the base font gives its height; this keeps
        // blank lines and the caret of an empty text visible in size.
        if (breakAt == lineStart) {
            ascender = baseMetrics.ascender / scale;
            lineHeight = baseMetrics.lineHeight / scale;
        }
        // The letter at the break (a space or a line break) keeps the caret at the line's end.
        result.charX[breakAt] = pen;
        line.width = inkWidth;
        line.height = lineHeight * settings.lineSpacing;
        line.baseline = top + ascender;
        int lineIndex = static_cast<int>(result.lines.size());
        // After a split inside a word, `breakAt` is also the next line's first letter, and laying
        // that line overwrites the position and line stored here.
        for (int k = lineStart; k <= std::min(breakAt, n); ++k) result.charLine[k] = lineIndex;
        // The first line that does not fit ends the layout. With height 50 and lines of 20, the
        // third would reach 60 and is dropped. The test uses the height before `lineSpacing`, so
        // extra spacing below a last line does not push it out.
        if (truncate && settings.extents.y > 0 && top + lineHeight > settings.extents.y + 0.5f) break;
        result.lines.push_back(line);
        top += line.height;
        // A line break as the last letter still opens one more, empty line, so the caret can stand
        // below it.
        if (resume < 0 || (resume >= n && !newline)) break;
        lineStart = resume;
    }

    // Alignment: each line within the width, the block within the height.
    const int column = static_cast<int>(settings.alignment) % 3;
    // Both values rely on the order in which TextAnchor is declared: MiddleRight is 5, giving
    // column 2 and row 1. Times 0.5, these become shares of 0, a half or all of the free space.
    const int row = static_cast<int>(settings.alignment) / 3;
    float blockHeight = 0;
    for (auto& line : result.lines) {
        blockHeight += line.height;
        result.width = std::max(result.width, line.width);
    }
    result.height = blockHeight;
    // A block of 40 in a height of 100 moves down 30 when centred. A block taller than the
    // rectangle gets a negative offset and spills over the top for the middle and lower rows.
    float offsetY = (settings.extents.y - blockHeight) * row * 0.5f;
    for (auto& line : result.lines) {
        line.x = (settings.extents.x - line.width) * column * 0.5f;
        line.top += offsetY;
        line.baseline += offsetY;
    }
    for (int k = 0; k <= n; ++k) {
        // Letters of a line dropped by truncation carry an index one past the last line, hence the
        // bound check.
        int li = result.charLine[k];
        if (li < static_cast<int>(result.lines.size())) result.charX[k] += result.lines[li].x;
    }

    for (const auto& line : result.lines) {
        for (int k = line.firstChar; k < line.endChar; ++k) {
            const GlyphInfo& g = glyph[k];
            // Letters without ink, such as spaces, get no quad but keep their caret position.
            if (g.size.x <= 0 || g.size.y <= 0) continue;
            LaidGlyph lg;
            // The vertical bearing counts upward from the baseline, so it is subtracted here:
            // baseline 20, bearing 24 and scale 2 put the quad's top at 8.
            lg.min = {result.charX[k] + g.bearing.x / scale, line.baseline - g.bearing.y / scale};
            lg.max = lg.min + g.size / scale;
            lg.atlasX = g.atlasX;
            lg.atlasY = g.atlasY;
            lg.atlasWidth = static_cast<int>(g.size.x);
            lg.atlasHeight = static_cast<int>(g.size.y);
            lg.hasColor = chars[k].hasColor;
            lg.color = chars[k].color;
            lg.charIndex = k;
            result.glyphs.push_back(lg);
        }
    }
    result.atlasGeneration = fonts.generation();
    return result;
}

}  // namespace

TextLayoutResult LayoutText(FontLibrary& fonts, const TextSettings& settings) {
    const bool truncate = settings.verticalOverflow == VerticalWrapMode::Truncate;
    int size = settings.fontSize;
    // Binary search for the largest size that fits, relying on the text growing with its size.
    // From limits 10 and 40 it tries 25, then 33 if that fits or 17 if not. When nothing fits, the
    // smallest size is used.
    if (settings.bestFit && settings.extents.y > 0) {
        int lo = std::max(1, settings.bestFitMinSize);
        int hi = std::max(lo, settings.bestFitMaxSize);
        int best = lo;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            // Trials never truncate, because a truncated height would seem to fit at any size.
            TextLayoutResult trial = LayoutOnce(fonts, settings, mid, false, false);
            // With Wrap only the height is tested, since line breaking already handles the width.
            bool fits = trial.height <= settings.extents.y + 0.01f &&
                        (settings.horizontalOverflow == HorizontalWrapMode::Wrap ||
                         trial.width <= settings.extents.x + 0.01f);
            if (fits) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = best;
    }
    TextLayoutResult result = LayoutOnce(fonts, settings, size, truncate);
    // Drawing new letters can start the atlas afresh; lay out again so every position is current.
    if (result.atlasGeneration != fonts.generation()) result = LayoutOnce(fonts, settings, size, truncate);
    return result;
}

}  // namespace engine
