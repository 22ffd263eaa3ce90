#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two colliders touch, as seen from the collider that receives the call.
struct ContactPoint {
    Vector3 point{0};
    Vector3 normal{0};     // out of the other collider's surface, toward this one
    float separation = 0;  // negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter and OnCollisionExit receive. The pointers are valid during the call only; keep a
// Ref when a behaviour needs the other object later.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;    // the other collider's body; none for a static collider
    Collider* thisCollider = nullptr;  // the receiving side's own collider
    // Velocity of the other body relative to this one (other minus this), taken before the step resolved
    // the contact, so a boat driven into a quay at 6 m/s reports a magnitude of 6. At exit, the velocities
    // after the step.
    Vector3 relativeVelocity{0};
    std::vector<ContactPoint> contacts;  // empty at exit

    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
