/*
 * Turns a stored radius and a given scale into a Bullet shape, a ray test, bounds, volume and
 * inertia. All five go through ScaledRadius, so they agree on one size under an uneven scale. The
 * setters check first, store second and call ShapeChanged last, so a refused value changes
 * nothing.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/ShapeChecks.h"

namespace engine {

void SphereCollider::SetCenter(Vector3 center) {
    if (!detail::CheckFinite(*this, "center", center)) return;
    _center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    if (!detail::CheckFinite(*this, "radius", radius)) return;
    _radius = detail::NonNegative(*this, "radius", radius);
    ShapeChanged();
}

float SphereCollider::ScaledRadius(Vector3 scale) const {
    return _radius * detail::MaxComponent(scale);
}

std::shared_ptr<btCollisionShape> SphereCollider::CreateShape(const detail::ShapeRequest& request) const {
    // A zero radius still gives Bullet a sphere of 0.0001; the ray test and the volume use the
    // unclamped radius.
    return std::shared_ptr<btSphereShape>(new btSphereShape(std::max(ScaledRadius(request.scale), 1e-4f)));
}

std::optional<detail::ShapeHit> SphereCollider::RaycastShape(Vector3 origin, Vector3 direction,
                                                             float maxDistance, Vector3 scale) const {
    return detail::RaySphere(origin, direction, maxDistance, ScaledRadius(scale));
}

Bounds SphereCollider::ShapeBounds(Vector3 scale) const {
    return {Vector3(0), Vector3(ScaledRadius(scale))};
}

float SphereCollider::Volume(Vector3 scale) const {
    const float r = ScaledRadius(scale);
    return 4.0f / 3.0f * Mathf::PI * r * r * r;
}

Vector3 SphereCollider::UnitInertia(Vector3 scale) const {
    const float r = ScaledRadius(scale);
    // A solid sphere has 2/5 r² per unit of mass about each axis: r = 0.5 gives 0.1.
    return Vector3(0.4f * r * r);
}

}  // namespace engine
