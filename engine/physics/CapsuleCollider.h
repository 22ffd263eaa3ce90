#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A cylinder with round ends along one local axis (`direction` 0 = X, 1 = Y, 2 = Z). `height` is the whole
// length, ends included; a height below twice the radius makes a ball.
class CapsuleCollider : public Collider {
public:
    Vector3 center() const { return _center; }
    void SetCenter(Vector3 center);
    float radius() const { return _radius; }
    void SetRadius(float radius);
    float height() const { return _height; }
    void SetHeight(float height);
    int direction() const { return _direction; }
    void SetDirection(int axis);  // 0, 1 or 2; anything else is refused with an error

private:
    Vector3 localCenter() const override { return _center; }
    std::shared_ptr<btCollisionShape> CreateShape(const detail::ShapeRequest& request) const override;
    std::optional<detail::ShapeHit> RaycastShape(Vector3 origin, Vector3 direction, float maxDistance,
                                                 Vector3 scale) const override;
    Bounds ShapeBounds(Vector3 scale) const override;
    float Volume(Vector3 scale) const override;
    Vector3 UnitInertia(Vector3 scale) const override;
    // Radius and half the straight part's length, in world units.
    float ScaledRadius(Vector3 scale) const;
    float ScaledHalfSegment(Vector3 scale) const;

    Vector3 _center{0};
    float _radius = 0.5f;
    float _height = 2;
    int _direction = 1;
};

}  // namespace engine
