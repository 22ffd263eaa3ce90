/*
 * Supplies a box's collision shape, ray test, bounds and mass properties, all derived from one
 * local size multiplied by the scale passed in. The setters refuse non-finite input and keep the
 * old value, and report a change only after storing the new one. The geometry is centred on zero;
 * the offset is given separately by localCenter().
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/ShapeChecks.h"

namespace engine {

namespace {
// Bullet keeps a box's rounding margin inside the box; thin boxes (path segments, sails) get a thinner one.
constexpr float kBoxMargin = 0.04f;
constexpr float kSmallest = 1e-4f;
}  // namespace

void BoxCollider::SetCenter(Vector3 center) {
    if (!detail::CheckFinite(*this, "center", center)) return;
    _center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    if (!detail::CheckFinite(*this, "size", size)) return;
    _size = detail::NonNegative(*this, "size", size);
    ShapeChanged();
}

std::shared_ptr<btCollisionShape> BoxCollider::CreateShape(const detail::ShapeRequest& request) const {
    // A box flat along one axis still gets a half extent of 1e-4 there, while the ray test and
    // bounds use the unraised extents.
    const Vector3 half = glm::max(HalfExtents(request.scale), Vector3(kSmallest));
    auto shape = std::shared_ptr<btBoxShape>(new btBoxShape(detail::ToBt(half)));
    // The 0.2 factor takes over once the thinnest half extent is under 0.2: at 0.05 the margin is
    // 0.01 instead of 0.04.
    shape->setMargin(std::min(kBoxMargin, 0.2f * detail::MinComponent(half)));
    return shape;
}

std::optional<detail::ShapeHit> BoxCollider::RaycastShape(Vector3 origin, Vector3 direction,
                                                          float maxDistance, Vector3 scale) const {
    return detail::RayBox(origin, direction, maxDistance, HalfExtents(scale));
}

Bounds BoxCollider::ShapeBounds(Vector3 scale) const {
    return {Vector3(0), HalfExtents(scale)};
}

float BoxCollider::Volume(Vector3 scale) const {
    const Vector3 s = _size * scale;
    return s.x * s.y * s.z;
}

Vector3 BoxCollider::UnitInertia(Vector3 scale) const {
    const Vector3 s = _size * scale;
    const Vector3 q = s * s;
    // Solid box for unit mass: size (1, 2, 3) gives (13, 10, 5) / 12.
    return Vector3(q.y + q.z, q.x + q.z, q.x + q.y) / 12.0f;
}

}  // namespace engine
