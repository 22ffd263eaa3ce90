/*
 * Turns a sprite's shape into convex polygons in a unit square, cuts them to the filled part and
 * emits them stretched over the graphic's rectangle. Populate fits the rectangle to the sprite's
 * aspect, asks FilledPieces for the polygons and maps each point to a position and a texture
 * coordinate. Pieces have to stay convex throughout, since they are both clipped and drawn as
 * convex polygons.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/Inspector.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

using Polygon = std::vector<Vector2>;

// Turns a point about the middle of the unit square, from a shape that points up. The tip (0.5, 1)
// goes to (1, 0.5) for Right and (0, 0.5) for Left; these are rotations, so the winding is kept.
Vector2 Orient(Vector2 p, Sprite::Direction d) {
    switch (d) {
        case Sprite::Direction::Right:
            return {p.y, 1 - p.x};
        case Sprite::Direction::Left:
            return {1 - p.y, p.x};
        case Sprite::Direction::Down:
            return {1 - p.x, 1 - p.y};
        case Sprite::Direction::Up:
        default:
            return p;
    }
}

// `size` matters for rounded corners and circle detail; the points themselves are fractions of the
// rectangle. Without a sprite the piece is the full square.
std::vector<Polygon> ShapePieces(const Sprite* s, Vector2 size) {
    const Polygon unit = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (!s) return {unit};
    switch (s->shape) {
        case Sprite::Shape::Rectangle:
            return {unit};
        case Sprite::Shape::RoundedRectangle: {
            // Limits the radius to half the shorter side so corners cannot overlap: 30 on a 100 x
            // 40 rectangle becomes 20.
            float r = std::min(s->cornerRadius, 0.5f * std::min(size.x, size.y));
            if (r <= 0 || size.x <= 0 || size.y <= 0) return {unit};
            // Divided by each side separately, so corners are round again once stretched: radius
            // 20 on 100 x 40 gives (0.2, 0.5).
            Vector2 rn(r / size.x, r / size.y);
            const Vector2 centres[4] = {
                {rn.x, rn.y}, {1 - rn.x, rn.y}, {1 - rn.x, 1 - rn.y}, {rn.x, 1 - rn.y}};
            const int segments = 8;
            Polygon p;
            for (int corner = 0; corner < 4; ++corner) {
                // Goes counterclockwise from the lower left corner, whose arc runs from 180 to 270
                // degrees. Nine points per corner make 36, and the straight edges arise between
                // the arcs.
                float start = 180.0f + 90.0f * corner;
                for (int i = 0; i <= segments; ++i) {
                    float a = (start + 90.0f * i / segments) * Mathf::Deg2Rad;
                    p.push_back(centres[corner] + Vector2(std::cos(a) * rn.x, std::sin(a) * rn.y));
                }
            }
            return {p};
        }
        case Sprite::Shape::Circle: {
            float extent = std::max(size.x, size.y);
            // Larger circles get more corners so that their edge still looks smooth.
            int n = extent > 64 ? 64 : 32;
            Polygon p;
            for (int i = 0; i < n; ++i) {
                float a = 2 * Mathf::PI * i / n;
                p.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
            }
            return {p};
        }
        case Sprite::Shape::Triangle: {
            Polygon p = {{0, 0}, {1, 0}, {0.5f, 1}};
            for (auto& v : p) v = Orient(v, s->direction);
            return {p};
        }
        case Sprite::Shape::Arrow: {
            // An arrow is not convex as a whole, so head and shaft are separate pieces that meet
            // at 0.45.
            Polygon head = {{0, 0.45f}, {1, 0.45f}, {0.5f, 1}};
            Polygon shaft = {{0.35f, 0}, {0.65f, 0}, {0.65f, 0.45f}, {0.35f, 0.45f}};
            for (auto& v : head) v = Orient(v, s->direction);
            for (auto& v : shaft) v = Orient(v, s->direction);
            return {shaft, head};
        }
        case Sprite::Shape::Polygons:
            // Handed on as they are, so a sprite's own polygons must each be convex and lie in the
            // unit square.
            return s->polygons;
    }
    return {unit};
}

// The regions a fill keeps, as convex polygons in the unit square.
std::vector<Polygon> FillRegions(Image::FillMethod method, int origin, bool clockwise, float amount) {
    switch (method) {
        case Image::FillMethod::Horizontal: {
            // Origin 1 fills from the far side: an amount of 0.25 keeps 0.75 to 1, while other
            // origins keep 0 to 0.25.
            float a = origin == 1 ? 1 - amount : 0;
            float b = origin == 1 ? 1 : amount;
            return {{{a, 0}, {b, 0}, {b, 1}, {a, 1}}};
        }
        case Image::FillMethod::Vertical: {
            float a = origin == 1 ? 1 - amount : 0;
            float b = origin == 1 ? 1 : amount;
            return {{{0, a}, {1, a}, {1, b}, {0, b}}};
        }
        case Image::FillMethod::Radial360:
        default: {
            static const float startAngles[4] = {-90, 0, 90, 180};  // bottom, right, top, left
            // The double remainder brings negative origins into range too: -1 becomes 3.
            float start = startAngles[((origin % 4) + 4) % 4];
            float sweep = amount * 360.0f * (clockwise ? -1.0f : 1.0f);
            // An amount of 0.3 sweeps 108 degrees and needs two wedges of 54. The small
            // subtraction stops a rounding error from splitting an exact 90 degrees in two.
            int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / 90.0f - 1e-4f)));
            // Wedges of at most 90 degrees reaching far beyond the square, so that each is convex and its
            // outer edge never cuts the square.
            const float reach = 4.0f;
            const Vector2 c(0.5f, 0.5f);
            std::vector<Polygon> wedges;
            for (int i = 0; i < pieces; ++i) {
                float a0 = (start + sweep * i / pieces) * Mathf::Deg2Rad;
                float a1 = (start + sweep * (i + 1) / pieces) * Mathf::Deg2Rad;
                wedges.push_back({c, c + reach * Vector2(std::cos(a0), std::sin(a0)),
                                  c + reach * Vector2(std::cos(a1), std::sin(a1))});
            }
            return wedges;
        }
    }
}

}  // namespace

std::vector<std::vector<Vector2>> Image::FilledPieces(Vector2 size) const {
    auto shapes = ShapePieces(sprite.get(), size);
    // Partial amounts matter only for the Filled type; a full one skips clipping.
    if (type != Type::Filled || _fillAmount >= 1) return shapes;
    if (_fillAmount <= 0) return {};
    std::vector<Polygon> out;
    for (auto& region : FillRegions(fillMethod, fillOrigin, fillClockwise, _fillAmount)) {
        for (auto& shape : shapes) {
            // Two convex polygons intersect in a convex one, so the result can be drawn as a fan.
            // Each shape is cut by each region, and those that do not meet give nothing.
            auto piece = PolygonOps::ClipConvex(shape, region);
            if (!piece.empty()) out.push_back(std::move(piece));
        }
    }
    return out;
}

void Image::SetNativeSize() {
    // A sprite without a positive native size leaves the layout untouched.
    if (!sprite || sprite->nativeSize.x <= 0 || sprite->nativeSize.y <= 0) return;
    auto& rt = rectTransform();
    // Both anchors end up at the old minimum, so an image stretched between them no longer is.
    rt.SetAnchorMax(rt.anchorMin());
    rt.SetSizeDelta(sprite->nativeSize);
}

void Image::Populate(UiGeometry& geometry) const {
    UiRect r = rectTransform().rect();
    if (preserveAspect && sprite && sprite->nativeSize.x > 0 && sprite->nativeSize.y > 0 && r.width > 0 &&
        r.height > 0) {
        float spriteAspect = sprite->nativeSize.x / sprite->nativeSize.y;
        float rectAspect = r.width / r.height;
        // The sprite is wider than the rectangle, so the height shrinks: aspect 2 in 100 x 100
        // gives a height of 50.
        if (spriteAspect > rectAspect) {
            float h = r.width / spriteAspect;
            // The pivot shares out the spare height: 0 keeps the image at the bottom, 0.5 centres
            // it, 1 puts it at the top.
            r.y += (r.height - h) * rectTransform().pivot().y;
            r.height = h;
        } else {
            float w = r.height * spriteAspect;
            r.x += (r.width - w) * rectTransform().pivot().x;
            r.width = w;
        }
    }
    if (r.width <= 0 || r.height <= 0) return;
    bool textured = sprite && sprite->imageId != 0;
    geometry.SetTexture(textured ? DrawCommand2D::Texture::Image : DrawCommand2D::Texture::None,
                        textured ? sprite->imageId : 0);
    Color c = drawColor();
    Vector4 uvRect = sprite ? sprite->uvRect : Vector4(0, 0, 1, 1);
    std::vector<Vector2> points, uvs;
    // Uses the size after the aspect fit, so corner radii suit the rectangle actually drawn.
    for (auto& piece : FilledPieces(r.size())) {
        points.clear();
        uvs.clear();
        for (Vector2 n : piece) {
            points.push_back(r.position() + n * r.size());
            // The vertical coordinate is flipped: the top of the unit square, y = 1, maps to the
            // start of the sprite's uv rectangle and y = 0 to its end.
            uvs.push_back({uvRect.x + n.x * uvRect.z, uvRect.y + (1 - n.y) * uvRect.w});
        }
        geometry.AddConvex(points.data(), uvs.data(), static_cast<int>(points.size()), c);
    }
}

void Image::Inspect(Inspector& inspector) const {
    inspector.Field("color", color);
    if (type == Type::Filled) {
        inspector.Field("fillMethod", fillMethod);
        inspector.Field("fillAmount", _fillAmount);
    }
}

}  // namespace engine
