/*
 * Lays out a string, measures it, finds caret positions and emits glyph rectangles. MakeKey
 * gathers the inputs of a layout and Cached runs LayoutText again only when they differ from the
 * last ones. There are three caches, for the real box, the preferred width and the preferred
 * height, so that measuring does not throw away the layout that is drawn. Layout coordinates run
 * down from the top left of the box, and the caret, hit test and drawing code turn them into the
 * rectangle's upward y.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Inspector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Text::Text() {
    color = Color(0.196f, 0.196f, 0.196f, 1);
}

float Text::PixelScale() const {
    Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

// Whatever can change the layout has to be in the key, or Cached would go on returning an old
// result.
Text::Key Text::MakeKey(Vector2 extents, HorizontalWrapMode horizontal, VerticalWrapMode vertical,
                        bool bestFit) const {
    int size = fontSize, minSize = resizeTextMinSize, maxSize = resizeTextMaxSize;
    // A larger text size grows each text as far as its box allows: a fixed size becomes a fit between it
    // and the larger size, a fitted one may grow to its larger maximum.
    const float scale = UiSystem::textScale();
    const bool sized = extents.x > 0 && extents.y > 0;  // best fit needs a box to fit in
    if (scale > 1 && sized) {
        if (!bestFit) {
            minSize = fontSize;
            // At a text scale of 1.5 a fixed size of 14 becomes a best fit between 14 and 21, so a
            // tight box can still keep the original size.
            maxSize = static_cast<int>(std::lround(static_cast<float>(fontSize) * scale));
            bestFit = true;
        } else {
            maxSize = static_cast<int>(std::lround(static_cast<float>(resizeTextMaxSize) * scale));
        }
        size = maxSize;
    } else if (scale > 1 && !bestFit) {
        // Without a box to fit in, as when measuring the preferred size, the text takes the full
        // larger size.
        size = static_cast<int>(std::lround(static_cast<float>(fontSize) * scale));
    }
    return Key{text,         supportRichText,
               fontStyle,    size,
               PixelScale(), extents,
               alignment,    horizontal,
               vertical,     lineSpacing,
               bestFit,      minSize,
               maxSize,      UiSystem::fonts().generation()};
}

// The returned reference points into the cache, so a later call that misses overwrites what it
// refers to.
const TextLayoutResult& Text::Cached(const Key& key, Key& cachedKey, TextLayoutResult& cache,
                                     bool& valid) const {
    if (valid && cachedKey == key) return cache;
    TextSettings s;
    s.text = key.text;
    s.richText = key.richText;
    s.style = key.style;
    s.fontSize = key.fontSize;
    s.pixelScale = key.pixelScale;
    s.extents = key.extents;
    s.alignment = key.alignment;
    s.horizontalOverflow = key.horizontal;
    s.verticalOverflow = key.vertical;
    s.lineSpacing = key.lineSpacing;
    s.bestFit = key.bestFit;
    s.bestFitMinSize = key.minSize;
    s.bestFitMaxSize = key.maxSize;
    cache = LayoutText(UiSystem::fonts(), s);
    cachedKey = key;
    // Stored with the generation the layout reports, not the one read before it ran. If laying out
    // moved the atlas on, the next lookup still matches; a later change makes it miss, and the
    // glyphs' atlas positions are worked out afresh.
    cachedKey.generation = cache.atlasGeneration;
    valid = true;
    return cache;
}

const TextLayoutResult& Text::layout() const {
    Vector2 extents = rectTransform().size();
    return Cached(MakeKey(extents, horizontalOverflow, verticalOverflow, resizeTextForBestFit), _layoutKey,
                  _layout, _layoutValid);
}

// Measured with no box and no wrapping, so the result does not depend on the current rectangle.
float Text::preferredWidth() const {
    return Cached(MakeKey({0, 0}, HorizontalWrapMode::Overflow, VerticalWrapMode::Overflow, false), _widthKey,
                  _widthLayout, _widthValid)
        .width;
}

float Text::preferredHeight() const {
    // The width stays because it decides where lines wrap; the height is left open because it is
    // the answer sought.
    Vector2 extents(rectTransform().size().x, 0);
    return Cached(MakeKey(extents, horizontalOverflow, VerticalWrapMode::Overflow, false), _heightKey,
                  _heightLayout, _heightValid)
        .height;
}

Vector2 Text::CaretLocalPosition(int index, float* lineHeight) const {
    const auto& l = layout();
    UiRect r = rectTransform().rect();
    index = std::clamp(index, 0, static_cast<int>(l.charX.size()) - 1);
    int line = l.charLine.empty() ? 0 : l.charLine[index];
    float top = 0, height = fontSize * 1.15f;
    if (!l.lines.empty()) {
        line = std::clamp(line, 0, static_cast<int>(l.lines.size()) - 1);
        top = l.lines[line].top;
        height = l.lines[line].height;
    } else {
        // An empty text still shows its caret where the first line would start.
        int column = static_cast<int>(alignment) % 3;
        // Column and row count in halves of the free space. In a box 100 wide and 40 high with a
        // line height of 16, column 1 and row 1 give x = 50 and top = 12.
        float x = r.width * column * 0.5f;
        int row = static_cast<int>(alignment) / 3;
        top = (r.height - height) * row * 0.5f;
        if (lineHeight) *lineHeight = height;
        return {r.xMin() + x, r.yMax() - top};
    }
    if (lineHeight) *lineHeight = height;
    float x = l.charX.empty() ? l.lines[line].x : l.charX[index];
    return {r.xMin() + x, r.yMax() - top};
}

int Text::CharIndexAtLocalPoint(Vector2 localPoint) const {
    const auto& l = layout();
    if (l.lines.empty()) return 0;
    UiRect r = rectTransform().rect();
    float y = r.yMax() - localPoint.y;
    int line = 0;
    // The last line whose top is at or above the point wins, so a point above the text falls to
    // the first line and one below it to the last.
    for (int i = 0; i < static_cast<int>(l.lines.size()); ++i) {
        if (y >= l.lines[i].top) line = i;
    }
    const auto& ln = l.lines[line];
    float x = localPoint.x - r.xMin();
    int best = ln.firstChar;
    float bestDistance = Mathf::Infinity;
    // The end index is included, so a click past the last character can put the caret behind it.
    // With positions 0, 10 and 20, x = 6 picks the second; a tie keeps the earlier one.
    for (int k = ln.firstChar; k <= ln.endChar && k < static_cast<int>(l.charX.size()); ++k) {
        float d = std::abs(l.charX[k] - x);
        if (d < bestDistance) {
            bestDistance = d;
            best = k;
        }
    }
    return best;
}

void Text::Populate(UiGeometry& geometry) const {
    const auto& l = layout();
    if (l.glyphs.empty()) return;
    // Read after the layout, so the size that divides the texture coordinates is the one in force
    // once the layout is done.
    const FontAtlasImage& atlas = UiSystem::fontAtlas();
    if (atlas.width <= 0 || atlas.height <= 0) return;
    geometry.SetTexture(DrawCommand2D::Texture::FontAtlas);
    UiRect r = rectTransform().rect();
    Color base = drawColor();
    Color tint = tintColor();
    const Vector2 atlasSize(atlas.width, atlas.height);
    for (const auto& g : l.glyphs) {
        Color c = base;
        if (g.hasColor) {
            // A glyph with its own colour replaces the text's colour but still takes the tint.
            // Alpha is multiplied separately, so fading the text fades these glyphs too.
            c = g.color * Color(Vector3(tint), 1);
            c.a = g.color.a * base.a;
        }
        // Layout y grows downward, so the glyph's max.y is its lower edge: with yMax at 20, a
        // glyph from 2 to 12 covers 8 to 18.
        Vector2 min(r.xMin() + g.min.x, r.yMax() - g.max.y);
        Vector2 max(r.xMin() + g.max.x, r.yMax() - g.min.y);
        // Atlas rows also run downward, so the lower corner takes the glyph's last row; swapping
        // the two would draw the letters upside down.
        Vector2 uvMin = Vector2(g.atlasX, g.atlasY + g.atlasHeight) / atlasSize;
        Vector2 uvMax = Vector2(g.atlasX + g.atlasWidth, g.atlasY) / atlasSize;
        geometry.AddRect(min, max, uvMin, uvMax, c);
    }
}

void Text::Inspect(Inspector& inspector) const {
    inspector.Field("text", text);
}

}  // namespace engine
