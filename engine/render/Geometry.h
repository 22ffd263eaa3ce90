#pragma once

// Rays and boxes the cameras and meshes hand to the game (a tap on the screen becomes a ray into the
// harbour). The box is the engine's one axis-aligned box type (engine/core/Bounds.h).

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};  // unit length

    Ray() = default;
    Ray(Vector3 o, Vector3 d) : origin(o), direction(Vec::Normalized(d)) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The box around `local` carried by `m`, all eight corners taken into account.
inline Bounds TransformBounds(const Bounds& local, const Matrix4& m) {
    Bounds out;
    out.center = Vector3(m * Vector4(local.center, 1.0f));
    out.extents = Vector3(0);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) out.extents[row] += std::abs(m[col][row]) * local.extents[col];
    }
    return out;
}

// The box around a set of points; an empty box at the origin for none.
template <class Points, class Position>
Bounds BoundsAround(const Points& points, Position position) {
    if (points.empty()) return Bounds{};
    Vector3 lo = position(*points.begin());
    Vector3 hi = lo;
    for (const auto& p : points) {
        lo = glm::min(lo, position(p));
        hi = glm::max(hi, position(p));
    }
    return Bounds::FromMinMax(lo, hi);
}

}  // namespace engine
