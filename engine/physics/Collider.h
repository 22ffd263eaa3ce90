#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
struct RaycastHit;

namespace detail {
struct ColliderState;
struct PhysicsAccess;
struct ShapeHit;
struct ShapeRequest;
}  // namespace detail

// Base of the shapes a scene object collides with. A solid collider on a rigid body, or below one, moves
// with that body as part of its shape; a solid collider without a body is static. A trigger collider
// reports what enters and leaves it (OnTriggerEnter / OnTriggerExit on the behaviours of both sides)
// and pushes nothing. Sizes are in the object's local space and follow its world scale.
//
// A collider takes part while its object is active and the collider is enabled. Leaving the world
// (deactivated, disabled or destroyed) sends no exit calls to the triggers and bodies it touched, so
// that a pooled arrow switched off inside a volume, or a boat swapped for another, does not look like
// something that left; coming back sends fresh enter calls.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    void Inspect(Inspector& inspector) const override;

    // The body this collider moves with (a rigid body on its object or the nearest parent), or none.
    Rigidbody* attachedRigidbody() const;
    // The world-space box around the collider as its transform stands now.
    Bounds bounds() const;
    // The ray against this collider alone, whether or not it takes part in the world. A ray that starts
    // inside a box, sphere, capsule or convex mesh does not hit it.
    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Derived setters call this when the shape's size or form changed.
    void ShapeChanged();

private:
    friend struct detail::PhysicsAccess;

    // The shape's own frame has its origin at the collider's centre, the object's world rotation, and the
    // object's world scale baked into the sizes (`scale` is the absolute world scale).
    virtual Vector3 localCenter() const = 0;
    virtual std::shared_ptr<btCollisionShape> CreateShape(const detail::ShapeRequest& request) const = 0;
    virtual std::optional<detail::ShapeHit> RaycastShape(Vector3 origin, Vector3 direction, float maxDistance,
                                                         Vector3 scale) const = 0;
    // Box around the shape in its own frame.
    virtual Bounds ShapeBounds(Vector3 scale) const = 0;
    virtual float Volume(Vector3 scale) const = 0;
    // Point the shape's mass gathers at, in its own frame.
    virtual Vector3 Centroid(Vector3 scale) const {
        (void)scale;
        return Vector3(0);
    }
    // Diagonal inertia per kilogram about the centroid, in the shape's axes.
    virtual Vector3 UnitInertia(Vector3 scale) const = 0;

    bool _isTrigger = false;
    std::unique_ptr<detail::ColliderState> _state;
};

}  // namespace engine
