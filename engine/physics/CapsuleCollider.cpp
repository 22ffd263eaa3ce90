/*
 * Supplies a capsule's collision shape, ray test, bounds and mass properties. Each of them works
 * from the same two scaled measures, the radius and half the straight part, so they agree on one
 * geometry under uneven scale. The setters keep the old value when they refuse input and report a
 * change only after storing.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/ShapeChecks.h"

namespace engine {

void CapsuleCollider::SetCenter(Vector3 center) {
    if (!detail::CheckFinite(*this, "center", center)) return;
    _center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    if (!detail::CheckFinite(*this, "radius", radius)) return;
    _radius = detail::NonNegative(*this, "radius", radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!detail::CheckFinite(*this, "height", height)) return;
    _height = detail::NonNegative(*this, "height", height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Error("CapsuleCollider on '" + gameObject().name + "' refused direction " +
                   std::to_string(axis) + "; it must be 0 (X), 1 (Y) or 2 (Z)");
        return;
    }
    _direction = axis;
    ShapeChanged();
}

float CapsuleCollider::ScaledRadius(Vector3 scale) const {
    // The two axes across the capsule; for direction 1 they are 2 and 0. A round section cannot
    // stretch unevenly, so the larger scale wins.
    const int a = (_direction + 1) % 3, b = (_direction + 2) % 3;
    return _radius * std::max(scale[a], scale[b]);
}

float CapsuleCollider::ScaledHalfSegment(Vector3 scale) const {
    // Radius 0.5 and height 2 at scale 1 give 1 - 0.5 = 0.5. Scaling X by 2 makes the radius 1 and
    // leaves 0, a ball.
    return std::max(0.0f, 0.5f * _height * scale[_direction] - ScaledRadius(scale));
}

std::shared_ptr<btCollisionShape> CapsuleCollider::CreateShape(const detail::ShapeRequest& request) const {
    const float r = std::max(ScaledRadius(request.scale), 1e-4f);
    // Bullet's capsule height is the distance between the centres of the end balls, not the whole
    // length, so the ends are left out: radius 0.5 and height 2 pass 1.
    const float straight = 2.0f * ScaledHalfSegment(request.scale);
    switch (_direction) {
        case 0:
            return std::shared_ptr<btCapsuleShapeX>(new btCapsuleShapeX(r, straight));
        case 2:
            return std::shared_ptr<btCapsuleShapeZ>(new btCapsuleShapeZ(r, straight));
        default:
            return std::shared_ptr<btCapsuleShape>(new btCapsuleShape(r, straight));
    }
}

std::optional<detail::ShapeHit> CapsuleCollider::RaycastShape(Vector3 origin, Vector3 direction,
                                                              float maxDistance, Vector3 scale) const {
    return detail::RayCapsule(origin, direction, maxDistance, _direction, ScaledHalfSegment(scale),
                              ScaledRadius(scale));
}

Bounds CapsuleCollider::ShapeBounds(Vector3 scale) const {
    Vector3 extents(ScaledRadius(scale));
    // The radius is already in every component, so adding the half segment along the axis reaches
    // the tip: (0.5, 1, 0.5) for radius 0.5 and height 2 along Y.
    extents[_direction] += ScaledHalfSegment(scale);
    return {Vector3(0), extents};
}

float CapsuleCollider::Volume(Vector3 scale) const {
    const float r = ScaledRadius(scale), h = 2.0f * ScaledHalfSegment(scale);
    return Mathf::PI * r * r * h + 4.0f / 3.0f * Mathf::PI * r * r * r;
}

Vector3 CapsuleCollider::UnitInertia(Vector3 scale) const {
    // A solid cylinder and two half balls, sharing the mass by volume.
    const float r = ScaledRadius(scale), h = 2.0f * ScaledHalfSegment(scale);
    const float cylinder = Mathf::PI * r * r * h, balls = 4.0f / 3.0f * Mathf::PI * r * r * r;
    const float total = cylinder + balls;
    // Fractions of a unit mass; with r = 0.5 and h = 1 the cylinder holds 0.6 and the ends 0.4.
    const float mc = cylinder / total, mb = balls / total;
    const float alongAxis = mc * 0.5f * r * r + mb * 0.4f * r * r;
    // The h terms of the second part move the half balls out to the cylinder's ends, and at h = 0
    // only a ball's 0.4 r² remains. For r = 0.5 and h = 1 this gives 0.0875 + 0.215 = 0.3025,
    // against 0.115 along the axis.
    const float across =
        mc * (0.25f * r * r + h * h / 12.0f) + mb * (0.4f * r * r + 0.25f * h * h + 0.375f * h * r);
    Vector3 inertia(across);
    inertia[_direction] = alongAxis;
    return inertia;
}

}  // namespace engine
