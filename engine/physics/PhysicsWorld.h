#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"

namespace engine {

class Collider;
class Rigidbody;

// The engine module that owns the Bullet world. Each physics step (after every FixedUpdate) it
//   1. brings Bullet up to date: new, changed and removed colliders and bodies, and transforms the game
//      set since the last step (bodies are placed there and keep their velocity);
//   2. applies gravity, forces and drag to the velocities and steps Bullet exactly one fixed step;
//   3. writes the bodies' new poses to their transforms;
//   4. calls OnTriggerExit and OnCollisionExit, then OnTriggerEnter and OnCollisionEnter, once per change
//      of a pair of colliders, in the order the colliders joined the world, on the behaviours of both
//      sides' objects — and, for a collider below a rigid body, also on the body's object. The calls reach
//      every behaviour of an active object, enabled or not, so that a switched-off judge can switch itself
//      on.
// A trigger reports while the two shapes overlap, and only when one side belongs to a rigid body
// (kinematic ones included); two static colliders never report. A solid contact needs a dynamic body on
// one side; it starts when Bullet first keeps a contact point (up to about a centimetre before the
// surfaces meet, when the solver begins to act, so the approach speed is still there) and ends when the
// last point is dropped. Colliders that leave the world are forgotten without exit calls (see Collider).
// The same inputs give the same motion: everything is added to Bullet, stepped and reported in an order
// that follows the scene, never memory addresses.
class PhysicsWorld : public EngineModule {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The running engine's world, made on first use.
    static PhysicsWorld& Get();

    FramePhase phase() const override { return FramePhase::PhysicsSteps; }
    // One physics step of `fixedDeltaTime` seconds, after every FixedUpdate of the step.
    void Run(float fixedDeltaTime) override;

    Vector3 gravity() const;
    void SetGravity(Vector3 gravity);
    bool queriesHitTriggers() const;
    void SetQueriesHitTriggers(bool hit);
    void SyncTransforms();

    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                      QueryTriggerInteraction queryTriggers);
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                       QueryTriggerInteraction queryTriggers);

    const std::string& LayerName(int layer) const;
    void SetLayerName(int layer, std::string name);

    // Counts for tests and tools: bodies and colliders taking part, and touching pairs.
    int bodyCount() const;
    int colliderCount() const;
    int touchingPairCount() const;

    // Called by the components as they join, change and leave.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void ShapeChanged(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void BodyChanged(Rigidbody& body);
    void Wake(Rigidbody& body);

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
