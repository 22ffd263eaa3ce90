/*
 * Loads font faces on demand, rasterises letters with FreeType and packs their coverage into one
 * growing atlas. A Glyph call looks in the cache, and on a miss renders the letter, finds it a
 * place on the current shelf and copies its pixels in. Measure and Kerning keep caches of their
 * own that hold no atlas positions, so they survive a reset of the atlas. Each style has one face
 * shared by all sizes, so size-dependent values are read only after FaceFor has set the size.
 */
#include "engine/ui/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasStartHeight = 512;
constexpr int kAtlasMaxHeight = 4096;
// Leaves an empty pixel between neighbouring bitmaps, so filtered sampling at a letter's edge does
// not pick up the next letter.
constexpr int kPadding = 1;

const char* FileName(FontStyle style) {
    switch (style) {
        case FontStyle::Bold:
            return "DejaVuSans-Bold.ttf";
        case FontStyle::Italic:
            return "DejaVuSans-Oblique.ttf";
        case FontStyle::BoldAndItalic:
            return "DejaVuSans-BoldOblique.ttf";
        case FontStyle::Normal:
        default:
            return "DejaVuSans.ttf";
    }
}

// Style, size and code point occupy separate bits, so keys cannot collide: Bold at 16 pixels for
// code point 0x41 gives 0x0100001000000041.
uint64_t GlyphKey(FontStyle style, int size, char32_t cp) {
    return (uint64_t(static_cast<int>(style)) << 56) | (uint64_t(uint32_t(size) & 0xFFFFFF) << 32) |
           uint64_t(cp);
}
// The pixel size is left out because the cached value is in font units and serves all sizes. The
// order of the pair matters: left and right have their own 24 bits.
uint64_t KernKey(FontStyle style, uint32_t l, uint32_t r) {
    return (uint64_t(static_cast<int>(style)) << 48) | (uint64_t(l & 0xFFFFFF) << 24) |
           uint64_t(r & 0xFFFFFF);
}
}  // namespace

struct FontLibrary::Impl {
    FT_Library library = nullptr;
    bool libraryFailed = false;
    struct Face {
        FT_Face face = nullptr;
        // Set before loading, so a missing font is tried and logged once, not for every letter.
        bool tried = false;
        int currentSize = 0;
    };
    // Indexed by the numeric value of FontStyle, so a fifth style needs a fifth slot.
    Face faces[4];
    std::unordered_map<uint64_t, GlyphInfo> glyphs;
    // Advances and indices only; without atlas positions these entries stay valid when the atlas
    // starts afresh.
    std::unordered_map<uint64_t, GlyphInfo> measured;
    std::unordered_map<uint64_t, float> kerning;  // font units
    FontAtlasImage atlas;
    // Grows only when atlas positions become invalid, whereas `atlas.version` also grows when
    // pixels are added or the atlas gets taller.
    uint64_t generation = 0;
    // The next free column, the first row of the current shelf, and the height of its tallest
    // bitmap with padding.
    int shelfX = 0, shelfY = 0, shelfHeight = 0;

    Impl() {
        atlas.width = kAtlasWidth;
        atlas.height = kAtlasStartHeight;
        atlas.coverage.assign(size_t(atlas.width) * atlas.height, 0);
        atlas.version = 1;
    }
    ~Impl() {
        // Faces go first: FT_Done_FreeType destroys the faces still open, so releasing them
        // afterwards would free them twice.
        for (auto& f : faces) {
            if (f.face) FT_Done_Face(f.face);
        }
        if (library) FT_Done_FreeType(library);
    }

    // Gives the style's face set to `pixelSize`, or null when FreeType or the font file failed.
    // The size stays set on the shared face until another call changes it.
    FT_Face FaceFor(FontStyle style, int pixelSize) {
        Face& f = faces[static_cast<int>(style)];
        if (!f.tried) {
            f.tried = true;
            if (!library && !libraryFailed) {
                if (FT_Init_FreeType(&library) != 0) {
                    libraryFailed = true;
                    library = nullptr;
                    Log::Error("FreeType could not start; texts are laid out without letters");
                }
            }
            if (library) {
                std::string path = FontLibrary::FontPath(style);
                if (FT_New_Face(library, path.c_str(), 0, &f.face) != 0) {
                    f.face = nullptr;
                    Log::Error("Font file could not be read: " + path);
                }
            }
        }
        if (f.face && f.currentSize != pixelSize) {
            // A width of 0 tells FreeType to use the height for both.
            FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(pixelSize));
            f.currentSize = pixelSize;
        }
        return f.face;
    }

    // Clears the cached glyphs together with the pixels they point to, which also ends every
    // reference Glyph has handed out from that cache.
    void ResetAtlas() {
        glyphs.clear();
        generation++;
        atlas.height = kAtlasStartHeight;
        atlas.coverage.assign(size_t(atlas.width) * atlas.height, 0);
        atlas.version++;
        shelfX = shelfY = shelfHeight = 0;
    }

    // Finds room for a w x h bitmap; false when even a fresh atlas cannot hold it.
    bool Place(int w, int h, int& x, int& y) {
        if (w + kPadding > atlas.width || h + kPadding > kAtlasMaxHeight) return false;
        // Starts a new shelf when the row is full: at column 1000 a bitmap 30 wide would need 1031
        // of 1024 columns. The step down is the tallest bitmap of the old shelf.
        if (shelfX + w + kPadding > atlas.width) {
            shelfY += shelfHeight;
            shelfX = 0;
            shelfHeight = 0;
        }
        // Doubles the height from 512 up to 4096. The width never changes, so the new rows are
        // appended and pixels already placed keep their positions.
        while (shelfY + h + kPadding > atlas.height) {
            if (atlas.height >= kAtlasMaxHeight) return false;
            atlas.height *= 2;
            atlas.coverage.resize(size_t(atlas.width) * atlas.height, 0);
            atlas.version++;
        }
        x = shelfX;
        y = shelfY;
        shelfX += w + kPadding;
        shelfHeight = std::max(shelfHeight, h + kPadding);
        return true;
    }

    GlyphInfo Render(FontStyle style, int pixelSize, char32_t cp) {
        GlyphInfo g;
        FT_Face face = FaceFor(style, pixelSize);
        if (!face) {
            // Without a face a letter still takes 0.55 of its size, so text keeps a plausible
            // width.
            g.advance = pixelSize * 0.55f;
            return g;
        }
        g.index = FT_Get_Char_Index(face, cp);
        g.present = g.index != 0;
        if (FT_Load_Glyph(face, g.index, FT_LOAD_RENDER) != 0) {
            g.advance = pixelSize * 0.55f;
            return g;
        }
        FT_GlyphSlot slot = face->glyph;
        // FreeType gives advances in 1/64 pixel: 640 means 10 pixels.
        g.advance = slot->advance.x / 64.0f;
        const FT_Bitmap& bm = slot->bitmap;
        g.bearing = {float(slot->bitmap_left), float(slot->bitmap_top)};
        g.size = {float(bm.width), float(bm.rows)};
        // A space ends here with its advance and no bitmap, taking no room in the atlas.
        if (bm.width == 0 || bm.rows == 0 || bm.pixel_mode != FT_PIXEL_MODE_GRAY) {
            g.size = {0, 0};
            return g;
        }
        int x = 0, y = 0;
        if (!Place(int(bm.width), int(bm.rows), x, y)) {
            // The atlas is full, so everything is dropped and the letter is tried once more on an
            // empty one. Letters drawn earlier are rendered again when next asked for.
            ResetAtlas();
            if (!Place(int(bm.width), int(bm.rows), x, y)) {
                g.size = {0, 0};
                return g;
            }
        }
        for (unsigned row = 0; row < bm.rows; ++row) {
            // Rows are stepped by the pitch, which may exceed the width; only the width is copied.
            const unsigned char* src = bm.buffer + ptrdiff_t(row) * bm.pitch;
            std::memcpy(&atlas.coverage[size_t(y + int(row)) * atlas.width + x], src, bm.width);
        }
        atlas.version++;
        g.atlasX = x;
        g.atlasY = y;
        return g;
    }
};

FontLibrary::FontLibrary() : _impl(std::make_unique<Impl>()) {}
FontLibrary::~FontLibrary() = default;

// A directory that is set but lacks the file falls through to the next one. The last path is
// returned unchecked, and a missing file shows up when the face is opened.
std::string FontLibrary::FontPath(FontStyle style) {
    namespace fs = std::filesystem;
    const char* file = FileName(style);
    std::error_code ec;
    if (const char* dir = std::getenv("BOWLINE_FONT_DIR")) {
        fs::path p = fs::path(dir) / file;
        if (fs::exists(p, ec)) return p.string();
    }
    if (const char* assets = std::getenv("BOWLINE_ASSETS")) {
        fs::path p = fs::path(assets) / "fonts" / file;
        if (fs::exists(p, ec)) return p.string();
    }
    return (fs::path("/usr/share/fonts/truetype/dejavu") / file).string();
}

const GlyphInfo& FontLibrary::Glyph(FontStyle style, int pixelSize, char32_t codepoint) {
    // Sizes outside the range share an entry with the nearest limit: 0 is drawn at 1 and 3000 at
    // 1024.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    uint64_t key = GlyphKey(style, pixelSize, codepoint);
    auto it = _impl->glyphs.find(key);
    if (it != _impl->glyphs.end()) return it->second;
    // Render may clear the glyph map, so the new entry is inserted only after it returns.
    GlyphInfo g = _impl->Render(style, pixelSize, codepoint);
    return _impl->glyphs.emplace(key, g).first->second;
}

const GlyphInfo& FontLibrary::Measure(FontStyle style, int pixelSize, char32_t codepoint) {
    pixelSize = std::clamp(pixelSize, 1, 1024);
    uint64_t key = GlyphKey(style, pixelSize, codepoint);
    // A letter already drawn has the same advance, so its entry is reused instead of loading the
    // glyph again.
    if (auto drawn = _impl->glyphs.find(key); drawn != _impl->glyphs.end()) return drawn->second;
    if (auto it = _impl->measured.find(key); it != _impl->measured.end()) return it->second;
    GlyphInfo g;
    g.advance = pixelSize * 0.55f;
    if (FT_Face face = _impl->FaceFor(style, pixelSize)) {
        g.index = FT_Get_Char_Index(face, codepoint);
        g.present = g.index != 0;
        if (FT_Load_Glyph(face, g.index, FT_LOAD_DEFAULT) == 0) g.advance = face->glyph->advance.x / 64.0f;
    }
    return _impl->measured.emplace(key, g).first->second;
}

float FontLibrary::Kerning(FontStyle style, int pixelSize, uint32_t leftIndex, uint32_t rightIndex) {
    // Index 0 is the missing-letter glyph, which has no pairs.
    if (leftIndex == 0 || rightIndex == 0) return 0;
    FT_Face face = _impl->FaceFor(style, std::clamp(pixelSize, 1, 1024));
    if (!face || !FT_HAS_KERNING(face)) return 0;
    uint64_t key = KernKey(style, leftIndex, rightIndex);
    auto it = _impl->kerning.find(key);
    float units;
    if (it != _impl->kerning.end()) {
        units = it->second;
    } else {
        FT_Vector k{0, 0};
        FT_Get_Kerning(face, leftIndex, rightIndex, FT_KERNING_UNSCALED, &k);
        units = float(k.x);
        _impl->kerning.emplace(key, units);
    }
    // Scales font units to pixels: -150 units at 20 pixels in a font of 2048 units per em gives
    // about -1.46.
    return units * pixelSize / float(face->units_per_EM);
}

FontMetrics FontLibrary::Metrics(FontStyle style, int pixelSize) {
    FontMetrics m;
    FT_Face face = _impl->FaceFor(style, std::clamp(pixelSize, 1, 1024));
    if (!face) {
        m.ascender = pixelSize * 0.8f;
        m.descender = -pixelSize * 0.2f;
        m.lineHeight = pixelSize * 1.15f;
        return m;
    }
    m.ascender = face->size->metrics.ascender / 64.0f;
    m.descender = face->size->metrics.descender / 64.0f;
    m.lineHeight = face->size->metrics.height / 64.0f;
    return m;
}

// Opens the face if that has not been tried yet; the size passed does not affect the answer.
bool FontLibrary::HasFont(FontStyle style) {
    return _impl->FaceFor(style, 16) != nullptr;
}

const FontAtlasImage& FontLibrary::atlas() const {
    return _impl->atlas;
}
uint64_t FontLibrary::generation() const {
    return _impl->generation;
}

}  // namespace engine
