#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, both in the object's local space.
class BoxCollider : public Collider {
public:
    Vector3 center() const { return _center; }
    void SetCenter(Vector3 center);
    Vector3 size() const { return _size; }
    void SetSize(Vector3 size);  // negative sizes are taken as their magnitude, with a warning

private:
    Vector3 localCenter() const override { return _center; }
    std::shared_ptr<btCollisionShape> CreateShape(const detail::ShapeRequest& request) const override;
    std::optional<detail::ShapeHit> RaycastShape(Vector3 origin, Vector3 direction, float maxDistance,
                                                 Vector3 scale) const override;
    Bounds ShapeBounds(Vector3 scale) const override;
    float Volume(Vector3 scale) const override;
    Vector3 UnitInertia(Vector3 scale) const override;
    Vector3 HalfExtents(Vector3 scale) const { return _size * scale * 0.5f; }

    Vector3 _center{0};
    Vector3 _size{1};
};

}  // namespace engine
