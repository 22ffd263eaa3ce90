#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A ball of `radius` around `center`. Under an uneven scale the largest axis sets the radius.
class SphereCollider : public Collider {
public:
    Vector3 center() const { return _center; }
    void SetCenter(Vector3 center);
    float radius() const { return _radius; }
    void SetRadius(float radius);

private:
    Vector3 localCenter() const override { return _center; }
    std::shared_ptr<btCollisionShape> CreateShape(const detail::ShapeRequest& request) const override;
    std::optional<detail::ShapeHit> RaycastShape(Vector3 origin, Vector3 direction, float maxDistance,
                                                 Vector3 scale) const override;
    Bounds ShapeBounds(Vector3 scale) const override;
    float Volume(Vector3 scale) const override;
    Vector3 UnitInertia(Vector3 scale) const override;
    float ScaledRadius(Vector3 scale) const;

    Vector3 _center{0};
    float _radius = 0.5f;
};

}  // namespace engine
