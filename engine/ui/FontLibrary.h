#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// One letter at one pixel size: its advance and, when it has ink, where its bitmap sits in the atlas.
struct GlyphInfo {
    bool present = false;   // the font has this letter (otherwise its missing-letter box is drawn)
    uint32_t index = 0;     // the font's glyph index, for kerning
    float advance = 0;      // pixels
    Vector2 bearing{0, 0};  // left edge from the pen, top edge above the baseline, in pixels
    Vector2 size{0, 0};     // bitmap size in pixels
    int atlasX = 0;         // bitmap position in the atlas, in pixels
    int atlasY = 0;
};

struct FontMetrics {
    float ascender = 0;   // pixels above the baseline
    float descender = 0;  // pixels below it (negative)
    float lineHeight = 0;
};

// DejaVu Sans in four styles through FreeType, with every letter drawn so far packed into one
// single-channel atlas that the renderer uploads. Letters are rasterised at the pixel size they appear on
// screen. When the atlas is full it starts afresh (`generation` grows), so holders of atlas positions look
// them up again.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The reference is good until the next call that may draw a new letter.
    const GlyphInfo& Glyph(FontStyle style, int pixelSize, char32_t codepoint);
    // The letter's advance and glyph index alone, without drawing it into the atlas: what trial layouts
    // (best fit tries many sizes) need, so that sizes never shown do not fill the atlas.
    const GlyphInfo& Measure(FontStyle style, int pixelSize, char32_t codepoint);
    float Kerning(FontStyle style, int pixelSize, uint32_t leftIndex, uint32_t rightIndex);
    FontMetrics Metrics(FontStyle style, int pixelSize);
    bool HasFont(FontStyle style);

    const FontAtlasImage& atlas() const;
    uint64_t generation() const;

    // Where the font of a style is read from: $BOWLINE_FONT_DIR, then $BOWLINE_ASSETS/fonts, then the
    // system's DejaVu folder.
    static std::string FontPath(FontStyle style);

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
