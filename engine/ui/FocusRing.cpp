/*
 * Draws two nested frames outside the graphic's rectangle, the inner one touching it and the outer
 * one around the first. Both are untextured and fade with the graphic's draw alpha, while its red,
 * green and blue are ignored.
 */
#include "engine/ui/FocusRing.h"

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// A frame between the rectangle `r` and the same rectangle grown by `width`.
void AddFrame(UiGeometry& geometry, const UiRect& r, float width, Color color) {
    const Vector2 uv{0, 0};
    const float x0 = r.xMin() - width, x1 = r.xMax() + width, y0 = r.yMin() - width, y1 = r.yMax() + width;
    geometry.AddRect({x0, y0}, {x1, r.yMin()}, uv, uv, color);              // bottom
    geometry.AddRect({x0, r.yMax()}, {x1, y1}, uv, uv, color);              // top
    // The sides stop where the bottom and top strips begin, so corners are not blended twice when
    // the ring is translucent.
    geometry.AddRect({x0, r.yMin()}, {r.xMin(), r.yMax()}, uv, uv, color);  // left
    geometry.AddRect({r.xMax(), r.yMin()}, {x1, r.yMax()}, uv, uv, color);  // right
}

}  // namespace

void FocusRing::Populate(UiGeometry& geometry) const {
    geometry.SetTexture(DrawCommand2D::Texture::None);
    const UiRect r = rectTransform().rect();
    Color inner = kInner, outer = kOuter;
    inner.a *= drawColor().a;
    outer.a *= drawColor().a;
    AddFrame(geometry, r, band, inner);
    // With a band of 3, a 100 x 40 rectangle grows to 106 x 46, and the outer frame ends 6 units
    // out.
    const UiRect grown(r.x - band, r.y - band, r.width + 2 * band, r.height + 2 * band);
    AddFrame(geometry, grown, band, outer);
}

}  // namespace engine
