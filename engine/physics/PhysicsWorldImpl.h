#pragma once

// The physics world's private state, shared by PhysicsWorld.cpp (bookkeeping and stepping),
// PhysicsContacts.cpp (trigger and collision calls) and PhysicsQueries.cpp (ray casts).

#include <array>
#include <compare>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace detail {

// Decides which pairs of overlapping boxes Bullet examines closely (see PhysicsWorld for the rules).
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

enum class PairKind : std::uint8_t { Trigger = 0, Contact = 1 };

// Two colliders by their registration serials, the smaller first.
struct PairKey {
    PairKind kind;
    std::uint64_t low;
    std::uint64_t high;
    auto operator<=>(const PairKey&) const = default;
};

struct TouchingPair {
    PairKey key;
    Collider* low;
    Collider* high;
};

// A pair of colliders seen in one of Bullet's contact manifolds after a step.
struct PairCandidate {
    PairKey key;
    int order;  // the manifold's place in Bullet's list, which is repeatable
    Collider* low;
    Collider* high;
    float closest;
    const btPersistentManifold* manifold;
    bool lowIsBody0;
};

// A change of one pair, kept until its calls are made. The colliders are held by reference and by
// serial, so that a collider that left (or left and came back) during earlier calls is skipped.
struct PairEvent {
    PairKey key;
    bool enter = false;
    Ref<Collider> low;
    Ref<Collider> high;
    Vector3 lowVelocity{0};
    Vector3 highVelocity{0};
    std::vector<ContactPoint> contacts;  // as the low side sees them
};

}  // namespace detail

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    detail::PairFilter filter;

    Vector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;
    std::array<std::string, 32> layerNames;

    std::vector<Collider*> colliders;  // registered, in registration order
    std::vector<Rigidbody*> bodies;    // registered, in registration order
    std::vector<Collider*> pending;    // registered and waiting to be bound
    std::uint64_t nextSerial = 1;
    std::vector<detail::TouchingPair> pairs;  // sorted by key
    // Kept between steps so that a step allocates nothing when nothing changes.
    std::vector<detail::PairCandidate> candidates;
    std::vector<detail::TouchingPair> touching;
    std::vector<detail::PairEvent> events;
    bool aabbsStale = false;

    // Bookkeeping (PhysicsWorld.cpp).
    void Sync();
    void NoticeChanges();
    void Bind(Collider& collider);
    void Unbind(Collider& collider);
    void MarkPending(Collider& collider);
    void TakeOutOfWorld(Rigidbody& body);
    void RebuildBody(Rigidbody& body);
    void SyncBodyPoses();
    void Integrate(float dt);
    void WriteBack();
    void ForgetPairs(const Collider& collider);

    // Calls (PhysicsContacts.cpp).
    void Report();
    void Deliver(const detail::PairEvent& event);
    Collider* Resolve(const detail::PhysicsObject& tag, int partId, int index, const btVector3& point) const;

    // Queries (PhysicsQueries.cpp).
    void PrepareQuery();
};

}  // namespace engine
