#pragma once

// The physics layer's private parts, shared by its own source files. Game code never includes this: it
// is the only place Bullet's headers appear.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
class Transform;
}

namespace engine::detail {

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBt(Vector3 position, Quaternion rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}
inline Vector3 ToVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion ToQuat(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

inline Vector3 Abs(Vector3 v) {
    return glm::abs(v);
}
// Bullet multiplies the two sides' frictions; each side gets the square root so that two surfaces grip
// like the usual 0.6.
inline const float kFrictionPerSide = std::sqrt(0.6f);
inline float MaxComponent(Vector3 v) {
    return std::max(v.x, std::max(v.y, v.z));
}
inline float MinComponent(Vector3 v) {
    return std::min(v.x, std::min(v.y, v.z));
}

// A ray's hit in a shape's own frame.
struct ShapeHit {
    float distance = 0;
    Vector3 normal{0};
};

// What a collider's Bullet shape is for.
struct ShapeRequest {
    Vector3 scale{1};         // absolute world scale of the collider's object
    bool convexOnly = false;  // a dynamic body's part or a trigger: concave meshes take their hull
};

// Where a collider's shape stands in the world: its centre, its object's rotation and absolute scale.
struct ShapeFrame {
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1};
};

// What a Bullet collision object stands for; its user pointer points here. The pair filter reads it.
struct PhysicsObject {
    Rigidbody* body = nullptr;     // the body this object is, or (for a trigger) belongs to
    Collider* collider = nullptr;  // the collider of a static collider's or a trigger's own object
    bool trigger = false;
    bool dynamic = false;  // a simulated (not kinematic) body's own object
    bool solid = false;    // has something to collide with
};

struct ColliderState {
    std::uint64_t serial = 0;  // registration number: orders pairs and calls
    bool registered = false;
    bool pending = false;           // waits to be bound at the next sync
    bool bound = false;             // in Bullet: part of a body's shape or with its own object
    bool trigger = false;           // as bound
    Rigidbody* body = nullptr;      // holds it as part of its shape
    Rigidbody* attached = nullptr;  // the body it moves with, also for a trigger
    std::shared_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // static collider or trigger
    PhysicsObject tag;
    // What the binding was made from, to notice changes.
    Transform* parent = nullptr;
    Vector3 scale{1};
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
    Matrix4 world{1};                                 // the object's world matrix (objects below a parent)
    const Transform* transform = nullptr;             // the collider's own
    std::uint32_t poseVersion = 0;                    // the transform's when last looked at
    btTransform inBody = btTransform::getIdentity();  // pose within the body's frame (part of a body)
};

struct BodyState {
    BodyState();
    btEmptyShape empty;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    PhysicsObject tag;
    bool registered = false;
    bool inWorld = false;
    bool dirty = true;    // shape or settings must be rebuilt before the next step
    bool direct = false;  // the single solid's shape is the body's shape
    bool hasConcave = false;
    bool activeBeforeStep = false;
    std::vector<Collider*> solids;  // bound to it, in serial order
    std::vector<Collider*> parts;   // those with a shape: child i of the compound
    // The transform pose last synced, and the scale the shape was built for.
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1};
    // Mass properties as last built (or worked out on request).
    bool massKnown = false;
    bool customCenter = false;
    Vector3 customCenterLocal{0};
    Vector3 autoCenterLocal{0};
    Vector3 inertia{1.0f / 6.0f};  // per kilogram
    Vector3 comOffset{0};          // centre of mass from the transform's origin, body axes, scaled
    // Forces gathered since the last step, in world axes.
    Vector3 force{0}, acceleration{0}, impulse{0}, velocityChange{0};
    Vector3 torque{0}, angularAcceleration{0}, angularImpulse{0}, angularVelocityChange{0};
    bool hasInput = false;
    std::optional<Vector3> movePosition;
    std::optional<Quaternion> moveRotation;
    bool movedKinematically = false;
    Vector3 preSolveVelocity{0};
};

// Mass properties of a body made of solid colliders.
struct MassProperties {
    Vector3 centerLocal{0};  // in the object's local space
    Vector3 inertiaPerKg{1.0f / 6.0f};
    bool hasConcave = false;
};

// The physics layer's way into the components' private parts.
struct PhysicsAccess {
    static ColliderState& State(const Collider& collider) { return *collider._state; }
    static BodyState& State(const Rigidbody& body) { return *body._state; }
    static Vector3 LocalCenter(const Collider& collider) { return collider.localCenter(); }
    static std::shared_ptr<btCollisionShape> CreateShape(const Collider& collider,
                                                         const ShapeRequest& request) {
        return collider.CreateShape(request);
    }
    static float Volume(const Collider& collider, Vector3 scale) { return collider.Volume(scale); }
    static Vector3 Centroid(const Collider& collider, Vector3 scale) { return collider.Centroid(scale); }
    static Vector3 UnitInertia(const Collider& collider, Vector3 scale) {
        return collider.UnitInertia(scale);
    }
    static Vector3 ComOffset(const Rigidbody& body) { return body.comOffset(); }
    static void ApplySettings(Rigidbody& body) { body.ApplySettings(); }

    static ShapeFrame FrameOf(const Collider& collider);
    // Pose of a collider's shape relative to its body's transform (unscaled, in the body's axes).
    static btTransform ShapeInBody(const Collider& collider, const Rigidbody& body);
    // The nearest body above the collider (on its own object first); only bodies taking part in the
    // world when `registeredOnly`.
    static Rigidbody* FindBody(const Collider& collider, bool registeredOnly);
    // The solid colliders that form the body's shape now (enabled, active, not under another body).
    static std::vector<Collider*> CollectSolids(const Rigidbody& body);
    static MassProperties ComputeMassProperties(const Rigidbody& body, const std::vector<Collider*>& solids);
};

// Exact ray tests in a shape's own frame; `direction` is a unit vector. None when the ray starts inside.
std::optional<ShapeHit> RayBox(Vector3 origin, Vector3 direction, float maxDistance, Vector3 halfExtents);
std::optional<ShapeHit> RaySphere(Vector3 origin, Vector3 direction, float maxDistance, float radius);
// A capsule along `axis` whose straight part runs from -halfSegment to +halfSegment.
std::optional<ShapeHit> RayCapsule(Vector3 origin, Vector3 direction, float maxDistance, int axis,
                                   float halfSegment, float radius);
struct Plane {
    Vector3 normal;  // outward, unit length
    float offset;    // normal · x = offset on the plane; inside where normal · x < offset
};
std::optional<ShapeHit> RayConvex(Vector3 origin, Vector3 direction, float maxDistance,
                                  const std::vector<Plane>& planes);

}  // namespace engine::detail
