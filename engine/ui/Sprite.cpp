/*
 * Builds sprites of each kind and clips polygons against convex ones. The factories share Make,
 * fill in the fields their shape needs while the object is still writable, and return it as a
 * pointer to const, so holders can share one sprite without changing it. The polygon helpers keep
 * no state.
 */
#include "engine/ui/Sprite.h"

#include <cmath>

namespace engine {

namespace {
std::shared_ptr<Sprite> Make(std::string name, Sprite::Shape shape) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->shape = shape;
    return s;
}
}  // namespace

SpritePtr Sprite::RoundedRect(float radius, std::string name) {
    auto s = Make(std::move(name), Shape::RoundedRectangle);
    s->cornerRadius = radius;
    return s;
}
SpritePtr Sprite::Circle(std::string name) {
    return Make(std::move(name), Shape::Circle);
}
SpritePtr Sprite::Triangle(Direction direction, std::string name) {
    auto s = Make(std::move(name), Shape::Triangle);
    s->direction = direction;
    return s;
}
SpritePtr Sprite::Arrow(Direction direction, std::string name) {
    auto s = Make(std::move(name), Shape::Arrow);
    s->direction = direction;
    return s;
}
SpritePtr Sprite::FromPolygons(std::string name, std::vector<std::vector<Vector2>> polygons) {
    auto s = Make(std::move(name), Shape::Polygons);
    s->polygons = std::move(polygons);
    return s;
}
// The shape is a plain rectangle; it is the image id that makes it a picture.
SpritePtr Sprite::FromImage(std::string name, uint32_t imageId, Vector2 nativeSize, Vector4 uvRect) {
    auto s = Make(std::move(name), Shape::Rectangle);
    s->imageId = imageId;
    s->nativeSize = nativeSize;
    s->uvRect = uvRect;
    return s;
}

namespace PolygonOps {

// The shoelace sum, with the last point joined to the first. The unit square taken
// counter-clockwise gives 2.
float SignedArea2(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vector2& u = p[i];
        const Vector2& v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a;
}

float Area(const std::vector<Vector2>& p) {
    return std::abs(SignedArea2(p)) * 0.5f;
}

// Cuts the subject by one clip edge after another (Sutherland-Hodgman), each pass working on what
// the previous one left.
std::vector<Vector2> ClipConvex(const std::vector<Vector2>& subject, const std::vector<Vector2>& clip) {
    if (subject.size() < 3 || clip.size() < 3) return {};
    // Flips the side test for a clockwise clip, so that inside is positive for both windings.
    float orientation = SignedArea2(clip) >= 0 ? 1.0f : -1.0f;
    std::vector<Vector2> out = subject;
    std::vector<Vector2> in;
    for (size_t e = 0, n = clip.size(); e < n && !out.empty(); ++e) {
        Vector2 a = clip[e];
        Vector2 b = clip[(e + 1) % n];
        Vector2 edge = b - a;
        auto side = [&](Vector2 p) { return orientation * (edge.x * (p.y - a.y) - edge.y * (p.x - a.x)); };
        in.swap(out);
        out.clear();
        for (size_t i = 0, m = in.size(); i < m; ++i) {
            Vector2 p = in[i];
            Vector2 q = in[(i + 1) % m];
            float sp = side(p);
            float sq = side(q);
            if (sp >= 0) out.push_back(p);
            if ((sp >= 0) != (sq >= 0)) {
                // The two signs differ, so the divisor is never zero. Sides of 3 and -1 put the
                // crossing at 3 / 4 of the way from p to q.
                float t = sp / (sp - sq);
                out.push_back(p + (q - p) * t);
            }
        }
    }
    // Fewer than three points enclose no area, so callers get an empty result.
    if (out.size() < 3) out.clear();
    return out;
}

}  // namespace PolygonOps

}  // namespace engine
