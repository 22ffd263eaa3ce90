/*
 * Finds where a ray enters a box, sphere, capsule or convex solid, giving the distance and the
 * outward normal there. Rays and shapes share the shape's own space, with the box, sphere and
 * capsule centred on the origin. A miss, an entry beyond the maximum distance and a start inside
 * or on the surface give no hit. The direction must have unit length, since the sphere test, which
 * the capsule test reuses, leaves its length out.
 */
#include <cmath>

#include "engine/physics/PhysicsInternal.h"

namespace engine::detail {

// Intersects the spans of t in which the ray lies between each pair of faces. From (-3, 0, 0)
// along +x with half extents of 1, x gives 2 to 4 and y and z set no limit: distance 2, normal -x.
std::optional<ShapeHit> RayBox(Vector3 origin, Vector3 direction, float maxDistance, Vector3 halfExtents) {
    float tEnter = -Mathf::Infinity;
    float tExit = Mathf::Infinity;
    int enterAxis = -1;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const float o = origin[i], d = direction[i], h = halfExtents[i];
        if (std::abs(o) > h) inside = false;
        // A ray parallel to these faces either misses outright or is not limited by them; dividing
        // would give 0/0 for an origin on a face.
        if (d == 0) {
            if (std::abs(o) > h) return std::nullopt;
            continue;
        }
        float t0 = (-h - o) / d;
        float t1 = (h - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > tEnter) {
            tEnter = t0;
            enterAxis = i;
        }
        tExit = std::min(tExit, t1);
    }
    if (inside || enterAxis < 0 || tEnter > tExit || tEnter < 0 || tEnter > maxDistance) return std::nullopt;
    ShapeHit hit;
    hit.distance = tEnter;
    hit.normal[enterAxis] = direction[enterAxis] > 0 ? -1.0f : 1.0f;
    return hit;
}

std::optional<ShapeHit> RaySphere(Vector3 origin, Vector3 direction, float maxDistance, float radius) {
    const float c = glm::dot(origin, origin) - radius * radius;
    if (c <= 0) return std::nullopt;  // starts inside
    const float b = glm::dot(origin, direction);
    // From outside, the distance to the centre can then only grow. Past this check -b is positive,
    // and so is t.
    if (b >= 0) return std::nullopt;  // points away
    const float discriminant = b * b - c;
    if (discriminant < 0) return std::nullopt;
    const float t = -b - std::sqrt(discriminant);
    if (t > maxDistance) return std::nullopt;
    return ShapeHit{t, glm::normalize(origin + direction * t)};
}

namespace {

Vector3 ClosestOnSegment(Vector3 point, int axis, float halfSegment) {
    Vector3 closest(0);
    closest[axis] = Mathf::Clamp(point[axis], -halfSegment, halfSegment);
    return closest;
}

}  // namespace

// The start is tested against the whole capsule first; otherwise a ray starting in the middle
// could report the far end's sphere.
std::optional<ShapeHit> RayCapsule(Vector3 origin, Vector3 direction, float maxDistance, int axis,
                                   float halfSegment, float radius) {
    if (Vec::SqrMagnitude(origin - ClosestOnSegment(origin, axis, halfSegment)) <= radius * radius) {
        return std::nullopt;
    }
    float best = Mathf::Infinity;
    // The straight part: a cylinder about the axis, kept where the hit lies between the two ends.
    Vector3 o = origin, d = direction;
    o[axis] = 0;
    d[axis] = 0;
    const float a = glm::dot(d, d);
    if (a > 1e-12f) {
        const float b = glm::dot(o, d);
        const float c = glm::dot(o, o) - radius * radius;
        const float discriminant = b * b - a * c;
        if (discriminant >= 0) {
            const float t = (-b - std::sqrt(discriminant)) / a;
            const float along = origin[axis] + direction[axis] * t;
            // Past the ends the side does not exist, and the spheres decide instead.
            if (t >= 0 && std::abs(along) <= halfSegment) best = t;
        }
    }
    // The round ends.
    for (float end : {-halfSegment, halfSegment}) {
        Vector3 centre(0);
        centre[axis] = end;
        if (auto hit = RaySphere(origin - centre, direction, maxDistance, radius))
            best = std::min(best, hit->distance);
    }
    if (best > maxDistance) return std::nullopt;
    Vector3 point = origin + direction * best;
    return ShapeHit{best, Vec::Normalized(point - ClosestOnSegment(point, axis, halfSegment))};
}

std::optional<ShapeHit> RayConvex(Vector3 origin, Vector3 direction, float maxDistance,
                                  const std::vector<Plane>& planes) {
    if (planes.empty()) return std::nullopt;
    float tEnter = -Mathf::Infinity;
    float tExit = Mathf::Infinity;
    const Plane* enterPlane = nullptr;
    bool inside = true;
    for (const Plane& plane : planes) {
        const float gap = plane.offset - glm::dot(plane.normal, origin);  // positive on the inner side
        const float approach = glm::dot(plane.normal, direction);
        if (gap < 0) inside = false;
        if (std::abs(approach) < 1e-12f) {
            if (gap < 0) return std::nullopt;
            continue;
        }
        const float t = gap / approach;
        // Moving against an outward normal enters that half-space, otherwise it leaves. The solid
        // begins at the last entry and ends at the first exit.
        if (approach < 0) {
            if (t > tEnter) {
                tEnter = t;
                enterPlane = &plane;
            }
        } else {
            tExit = std::min(tExit, t);
        }
    }
    // The small slack keeps hits on an edge, where rounding can put the exit just before the
    // entry.
    if (inside || !enterPlane || tEnter > tExit + 1e-6f || tEnter < 0 || tEnter > maxDistance)
        return std::nullopt;
    return ShapeHit{tEnter, enterPlane->normal};
}

}  // namespace engine::detail
