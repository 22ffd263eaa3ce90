#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

namespace detail {
struct BodyState;
struct PhysicsAccess;
}  // namespace detail

// A body the physics world moves: its solid colliders (on its object and on children without a body of
// their own) form its shape. The world steps it once per physics step after every FixedUpdate:
// forces and gravity change its velocity, drag then scales the velocity by 1 / (1 + drag × step), contacts
// are resolved, and the new pose is written to the transform. Setting the transform (or `SetPosition`)
// moves the body there at the next step and keeps its velocity.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return _mass; }
    void SetMass(float mass);  // kilograms, above 0
    float drag() const { return _drag; }
    void SetDrag(float drag);  // 0 or more
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool use) { _useGravity = use; }
    // A kinematic body is moved only by the game (MovePosition or its transform), pushes dynamic bodies
    // aside and is pushed by nothing. Switching to kinematic stops the body: its velocities become zero.
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints);
    // Radians per second; the body never turns faster.
    float maxAngularVelocity() const { return _maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    // Kinetic energy per kilogram below which a resting body goes to sleep; 0 keeps it awake.
    float sleepThreshold() const { return _sleepThreshold; }
    void SetSleepThreshold(float threshold);

    Vector3 velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 angularVelocity() const;  // radians per second about world axes
    void SetAngularVelocity(Vector3 angularVelocity);

    // In the object's local space (as Transform::InverseTransformPoint gives it). Worked out from the
    // colliders' volumes until set; ResetCenterOfMass goes back to that.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(Vector3 local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    // Diagonal inertia about the centre of mass in the body's axes, kg m².
    Vector3 inertiaTensor() const;

    Vector3 position() const;
    void SetPosition(Vector3 position);
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);
    // Where the body should be at the end of the next physics step. A kinematic body travels there and
    // pushes what is in its way; a dynamic one is placed there.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 localTorque, ForceMode mode = ForceMode::Force);
    // A force at a world point: pushes the body and turns it about its centre of mass.
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    // Velocity of a world point moving with the body.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;
    Vector3 GetRelativePointVelocity(Vector3 localPoint) const;

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void Inspect(Inspector& inspector) const override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct detail::PhysicsAccess;
    bool ValidNumber(float value, const char* what) const;
    void Changed();
    // Pushes the settings Bullet keeps itself (locked axes, sleeping) to the body.
    void ApplySettings();
    Vector3 comOffset() const;  // centre of mass from the origin, in the body's axes, scaled

    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    float _maxAngularVelocity = 7;
    float _sleepThreshold = 0.005f;
    std::unique_ptr<detail::BodyState> _state;
};

}  // namespace engine
