/*
 * Keeps a Bullet world in step with the game's colliders and bodies and advances it by fixed
 * steps. Components join and leave at once, but their Bullet shapes are built later: a new or
 * changed collider goes on the pending list, a changed body is marked dirty, and Sync works off
 * both before a step or a query. Run then turns gathered forces into velocities, lets Bullet step,
 * writes the poses back to the transforms and calls Report. Bullet holds raw pointers into the
 * components' state, so an object must leave the world before its shape or state goes away.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using detail::PhysicsAccess;
using detail::ToBt;
using detail::ToQuat;
using detail::ToVec;

namespace {

// Gives null for a proxy without an object or an object without a tag; the pair filter refuses
// both.
const detail::PhysicsObject* TagOf(const btBroadphaseProxy* proxy) {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object ? static_cast<const detail::PhysicsObject*>(object->getUserPointer()) : nullptr;
}

// Puts a body somewhere without giving it a velocity for the jump.
void Place(btRigidBody& body, const btTransform& pose) {
    body.setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between these two poses, so both are
    // set. The world inertia depends on the rotation and has to follow it.
    body.setInterpolationWorldTransform(pose);
    body.updateInertiaTensor();
}

// Leaves movePosition and moveRotation alone: SyncBodyPoses uses those up, while these sums are
// for Integrate.
void ClearInput(detail::BodyState& b) {
    b.force = b.acceleration = b.impulse = b.velocityChange = Vector3(0);
    b.torque = b.angularAcceleration = b.angularImpulse = b.angularVelocityChange = Vector3(0);
    b.hasInput = false;
}

}  // namespace

// Decides which pairs Bullet looks at. A trigger pairs when at least one side has a body, so a
// trigger without a body ignores scenery but notices a kinematic body. Two solids pair only if one
// is dynamic: kinematic against static or kinematic gives nothing.
bool detail::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const PhysicsObject* ta = TagOf(a);
    const PhysicsObject* tb = TagOf(b);
    if (!ta || !tb || !ta->solid || !tb->solid) return false;
    if (ta->body && ta->body == tb->body) return false;  // a body's own parts and triggers
    if (ta->trigger || tb->trigger) return ta->body || tb->body;
    return ta->dynamic || tb->dynamic;
}

PhysicsWorld::Impl::Impl() {
    world.setGravity(btVector3(0, 0, 0));  // gravity is applied per body, with its switch
    world.setForceUpdateAllAabbs(false);   // static colliders are updated when they move
    // With this callback set, Bullet asks it in place of its own group and mask test.
    world.getPairCache()->setOverlapFilterCallback(&filter);
    layerNames[0] = "Default";
    layerNames[1] = "TransparentFX";
    layerNames[2] = "Ignore Raycast";
    layerNames[4] = "Water";
    layerNames[5] = "UI";
}

PhysicsWorld::Impl::~Impl() {
    // The objects belong to the components' state, so they are taken out here, not deleted. Going
    // backwards keeps the remaining indices valid while the array shrinks.
    for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i) {
        world.removeCollisionObject(world.getCollisionObjectArray()[i]);
    }
}

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type, as the owning pointer's destructor needs.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() {
    return Engine::Get().Module<PhysicsWorld>();
}

Vector3 PhysicsWorld::gravity() const {
    return _impl->gravity;
}
void PhysicsWorld::SetGravity(Vector3 gravity) {
    // Integrate reads this at the next step. The change by itself wakes no sleeping body.
    _impl->gravity = gravity;
}
bool PhysicsWorld::queriesHitTriggers() const {
    return _impl->queriesHitTriggers;
}
void PhysicsWorld::SetQueriesHitTriggers(bool hit) {
    _impl->queriesHitTriggers = hit;
}
void PhysicsWorld::SyncTransforms() {
    _impl->Sync();
}
int PhysicsWorld::bodyCount() const {
    return static_cast<int>(_impl->bodies.size());
}
int PhysicsWorld::colliderCount() const {
    return static_cast<int>(_impl->colliders.size());
}
int PhysicsWorld::touchingPairCount() const {
    return static_cast<int>(_impl->pairs.size());
}

const std::string& PhysicsWorld::LayerName(int layer) const {
    // The function returns a reference, so an out-of-range layer needs a string that outlives the
    // call.
    static const std::string none;
    return layer >= 0 && layer < 32 ? _impl->layerNames[static_cast<size_t>(layer)] : none;
}

void PhysicsWorld::SetLayerName(int layer, std::string name) {
    if (layer < 8 || layer > 31) {
        Log::Error("Layer " + std::to_string(layer) + " cannot be named '" + name +
                   "'; the game names layers 8 to 31");
        return;
    }
    _impl->layerNames[static_cast<size_t>(layer)] = std::move(name);
}

// ---- joining and leaving ----

void PhysicsWorld::Add(Collider& collider) {
    auto& s = PhysicsAccess::State(collider);
    if (s.registered) return;
    s.registered = true;
    // Serials grow in order of registration. A collider that is removed and added again gets a new
    // one and so sorts behind those that stayed.
    s.serial = _impl->nextSerial++;
    _impl->colliders.push_back(&collider);
    _impl->MarkPending(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    auto& s = PhysicsAccess::State(collider);
    if (!s.registered) return;
    // Unbind comes first, while the state still says what holds the collider. The lists and pairs
    // keep raw pointers, so they must let go of it too.
    _impl->Unbind(collider);
    std::erase(_impl->colliders, &collider);
    std::erase(_impl->pending, &collider);
    _impl->ForgetPairs(collider);
    s.registered = false;
    s.pending = false;
    s.serial = 0;
}

void PhysicsWorld::ShapeChanged(Collider& collider) {
    if (!PhysicsAccess::State(collider).registered) return;
    // Several changes before the next sync cost one rebinding: the second Unbind finds nothing
    // bound and MarkPending finds the flag set.
    _impl->Unbind(collider);
    _impl->MarkPending(collider);
}

void PhysicsWorld::Add(Rigidbody& body) {
    auto& b = PhysicsAccess::State(body);
    if (b.registered) return;
    b.registered = true;
    b.dirty = true;
    b.massKnown = false;
    _impl->bodies.push_back(&body);
    // Colliders at and below it move with it from now on.
    for (Collider* collider : body.gameObject().GetComponentsInChildren<Collider>()) {
        if (!PhysicsAccess::State(*collider).registered) continue;
        // They may stand in the world as scenery or belong to a body higher up; Bind looks for the
        // nearest body afresh.
        _impl->Unbind(*collider);
        _impl->MarkPending(*collider);
    }
}

void PhysicsWorld::Remove(Rigidbody& body) {
    auto& b = PhysicsAccess::State(body);
    if (!b.registered) return;
    _impl->TakeOutOfWorld(body);
    // This does Unbind's work by hand, because Unbind would erase from `solids` during the walk.
    // The shapes can go now that TakeOutOfWorld has dropped the compound pointing at them.
    for (Collider* collider : b.solids) {
        auto& s = PhysicsAccess::State(*collider);
        s.bound = false;
        s.body = nullptr;
        s.attached = nullptr;
        s.shape.reset();
        _impl->MarkPending(*collider);
    }
    b.solids.clear();
    b.parts.clear();
    for (Collider* collider : _impl->colliders) {
        // What is left attached are the body's triggers. They are not among its solids, but their
        // tags point at the body, so they are bound anew as well.
        if (PhysicsAccess::State(*collider).attached == &body) {
            _impl->Unbind(*collider);
            _impl->MarkPending(*collider);
        }
    }
    // Forces and moves still waiting must not act if the body joins again later.
    ClearInput(b);
    b.movePosition.reset();
    b.moveRotation.reset();
    b.registered = false;
    std::erase(_impl->bodies, &body);
}

void PhysicsWorld::BodyChanged(Rigidbody& body) {
    auto& b = PhysicsAccess::State(body);
    b.dirty = true;
    b.massKnown = false;
}

void PhysicsWorld::Wake(Rigidbody& body) {
    auto& b = PhysicsAccess::State(body);
    // A body outside the world needs no waking, since RebuildBody puts a dynamic one back awake.
    if (b.inWorld) b.body->activate(true);
}

void PhysicsWorld::Impl::MarkPending(Collider& collider) {
    auto& s = PhysicsAccess::State(collider);
    // The flag keeps a collider from standing in the list twice.
    if (s.pending) return;
    s.pending = true;
    pending.push_back(&collider);
}

void PhysicsWorld::Impl::ForgetPairs(const Collider& collider) {
    std::erase_if(pairs,
                  [&](const detail::TouchingPair& p) { return p.low == &collider || p.high == &collider; });
}

void PhysicsWorld::Impl::TakeOutOfWorld(Rigidbody& body) {
    auto& b = PhysicsAccess::State(body);
    // The body leaves the world before its shape changes, since Bullet's cached pairs were made
    // with the old shape. It then points at the empty shape, so that dropping the compound leaves
    // no dangling pointer. Calling this for a body already out is harmless and still marks it
    // dirty.
    if (b.inWorld) world.removeRigidBody(b.body.get());
    b.inWorld = false;
    b.body->setCollisionShape(&b.empty);
    b.compound.reset();
    b.dirty = true;
    b.massKnown = false;
}

void PhysicsWorld::Impl::Unbind(Collider& collider) {
    auto& s = PhysicsAccess::State(collider);
    if (!s.bound) return;
    if (s.body) {
        auto& b = PhysicsAccess::State(*s.body);
        // Taking the body out also marks it dirty, so the next Sync rebuilds it from the solids
        // that remain.
        TakeOutOfWorld(*s.body);  // its compound points at this shape
        std::erase(b.solids, &collider);
        std::erase(b.parts, &collider);
    }
    if (s.object) {
        // The object leaves the world before it is destroyed, and its shape goes after it, because
        // the object points at the shape.
        world.removeCollisionObject(s.object.get());
        s.object.reset();
    }
    s.shape.reset();
    s.bound = false;
    s.body = nullptr;
    s.attached = nullptr;
}

// ---- bringing Bullet up to date ----

void PhysicsWorld::Impl::Sync() {
    // The order of the passes matters. Noticed changes fill the pending list and dirty flags,
    // binding hands solids to bodies and dirties them, and only then are bodies rebuilt. Poses
    // come last: a rebuild takes the current transform, so it is not mistaken for a jump.
    NoticeChanges();
    if (!pending.empty()) {
        auto binding = std::move(pending);
        pending.clear();
        // Binding follows registration order, whatever order the changes came in.
        std::sort(binding.begin(), binding.end(), [](const Collider* a, const Collider* b) {
            return PhysicsAccess::State(*a).serial < PhysicsAccess::State(*b).serial;
        });
        for (Collider* collider : binding) {
            auto& s = PhysicsAccess::State(*collider);
            s.pending = false;
            if (s.registered) Bind(*collider);
        }
    }
    for (Rigidbody* body : bodies) {
        if (PhysicsAccess::State(*body).dirty) RebuildBody(*body);
    }
    SyncBodyPoses();
}

void PhysicsWorld::Impl::NoticeChanges() {
    for (size_t i = 0; i < colliders.size(); ++i) {
        Collider& collider = *colliders[i];
        auto& s = PhysicsAccess::State(collider);
        // An unbound collider has nothing to compare; Bind records all of this afresh.
        if (!s.bound) continue;
        const Transform& t = *s.transform;
        // Nothing at or above the collider's transform has changed since the last look: nothing to do.
        if (!t.PoseChangedSince(s.poseVersion) && t.parent() == s.parent) continue;
        s.poseVersion = t.poseVersion();
        if (t.parent() != s.parent) {
            // Moved under another parent: it may belong to another body now.
            Unbind(collider);
            MarkPending(collider);
            continue;
        }
        if (s.object) {
            // Scenery and triggers: one look at the world matrix (or the local pose of a root) tells
            // whether anything moved, so that a course of hundreds of still volumes costs little.
            bool moved;
            if (!t.parent()) {
                moved = t.localPosition() != s.position || t.localRotation() != s.rotation ||
                        detail::Abs(t.localScale()) != s.scale;
            } else {
                const Matrix4 toWorld = t.localToWorldMatrix();
                moved = toWorld != s.world;
                s.world = toWorld;
            }
            if (!moved) continue;
            // The scale is built into the shape, so a new scale needs a new shape. Absolute values
            // are compared: going from 2 to -2 on an axis changes nothing here.
            if (detail::Abs(t.lossyScale()) != s.scale) {
                Unbind(collider);
                MarkPending(collider);
                continue;
            }
            s.position = t.position();
            s.rotation = t.rotation();
            s.object->setWorldTransform(
                ToBt(t.TransformPoint(PhysicsAccess::LocalCenter(collider)), s.rotation));
            // Scenery sleeps in Bullet and updateAabbs passes over sleeping objects, so a moved
            // one has its box refreshed here.
            world.updateSingleAabb(s.object.get());
        } else if (s.body) {
            if (detail::Abs(t.lossyScale()) != s.scale) {
                Unbind(collider);
                MarkPending(collider);
                continue;
            }
            auto& b = PhysicsAccess::State(*s.body);
            // A collider on the body's own object moves with it and is not checked. A dirty body
            // is skipped because its rebuild works out `inBody` again anyway.
            if (&collider.gameObject() != &s.body->gameObject() && !b.dirty &&
                !(PhysicsAccess::ShapeInBody(collider, *s.body) == s.inBody)) {
                TakeOutOfWorld(*s.body);  // a part moved within its body: the shape is built anew
            }
        }
    }
}

void PhysicsWorld::Impl::Bind(Collider& collider) {
    auto& s = PhysicsAccess::State(collider);
    const Transform& t = collider.transform();
    Rigidbody* body = PhysicsAccess::FindBody(collider, true);
    s.parent = t.parent();
    s.transform = &t;
    s.poseVersion = t.poseVersion();
    // What is recorded here is what NoticeChanges later compares against.
    s.scale = detail::Abs(t.lossyScale());
    s.trigger = collider.isTrigger();
    // A trigger remembers its body too, though it keeps its own object, so that Remove can find it
    // when the body leaves.
    s.attached = body;
    s.bound = true;
    if (body && !s.trigger) {
        // Part of the body's shape; the body builds the shape when it is rebuilt.
        auto& b = PhysicsAccess::State(*body);
        s.body = body;
        // Keeps the solids in serial order: with 2 and 7 present, a collider with serial 5 goes
        // between them.
        auto at = std::lower_bound(
            b.solids.begin(), b.solids.end(), s.serial,
            [](const Collider* c, std::uint64_t serial) { return PhysicsAccess::State(*c).serial < serial; });
        b.solids.insert(at, &collider);
        // This marks the body dirty and RebuildBody follows later in the same Sync, so ten
        // colliders joining one body cost one rebuild.
        TakeOutOfWorld(*body);
        return;
    }
    s.shape = PhysicsAccess::CreateShape(collider, {s.scale, s.trigger});
    if (!s.shape) return;  // watched for changes, but nothing to collide with
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(s.shape.get());
    s.tag = {body, &collider, s.trigger, false, true};
    object->setUserPointer(&s.tag);
    s.position = t.position();
    s.rotation = t.rotation();
    s.world = t.localToWorldMatrix();
    object->setWorldTransform(ToBt(t.TransformPoint(PhysicsAccess::LocalCenter(collider)), s.rotation));
    if (s.trigger) {
        // Overlaps are still found, but nothing is pushed. Bullet skips a pair when both sides
        // sleep, so the trigger stays awake to keep noticing a body asleep inside it.
        object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        object->setFriction(detail::kFrictionPerSide);
        object->forceActivationState(ISLAND_SLEEPING);
    }
    world.addCollisionObject(object.get());
    s.object = std::move(object);
}

void PhysicsWorld::Impl::RebuildBody(Rigidbody& body) {
    auto& b = PhysicsAccess::State(body);
    // The old compound has to go before the loop below replaces the shapes it points at. The
    // btRigidBody itself is kept and reused.
    TakeOutOfWorld(body);
    b.dirty = false;
    const Transform& t = body.transform();
    b.scale = detail::Abs(t.lossyScale());

    const detail::MassProperties mass = PhysicsAccess::ComputeMassProperties(body, b.solids);
    b.autoCenterLocal = mass.centerLocal;
    b.inertia = mass.inertiaPerKg;
    b.hasConcave = mass.hasConcave;
    b.massKnown = true;
    b.comOffset = PhysicsAccess::ComOffset(body);

    // The solids' shapes, placed about the centre of mass (Bullet turns a body about its origin).
    b.parts.clear();
    std::vector<btTransform> placements;
    for (Collider* collider : b.solids) {
        auto& s = PhysicsAccess::State(*collider);
        // Shapes are made here and not in Bind, because a concave mesh takes its hull on a dynamic
        // body, and switching to or from kinematic changes that.
        s.shape = PhysicsAccess::CreateShape(
            *collider, {detail::Abs(collider->transform().lossyScale()), !body.isKinematic()});
        s.inBody = PhysicsAccess::ShapeInBody(*collider, body);
        if (!s.shape) continue;
        b.parts.push_back(collider);
        btTransform placement = s.inBody;
        // Example: with the centre of mass at (0, 0.5, 0), a box centred at (0, 1, 0) in the body
        // is placed at (0, 0.5, 0).
        placement.setOrigin(s.inBody.getOrigin() - ToBt(b.comOffset));
        placements.push_back(placement);
    }
    btCollisionShape* shape = &b.empty;
    b.direct = false;
    // True for a shape within 0.00001 of the centre of mass and practically unturned. Such a
    // single shape can serve as the body's shape directly, without a compound around it.
    const auto untouched = [](const btTransform& placement) {
        const btQuaternion q = placement.getRotation();
        return placement.getOrigin().length2() < 1e-10f && std::abs(q.x()) < 1e-6f &&
               std::abs(q.y()) < 1e-6f && std::abs(q.z()) < 1e-6f;
    };
    if (b.parts.size() == 1 && untouched(placements[0])) {
        shape = PhysicsAccess::State(*b.parts[0]).shape.get();
        b.direct = true;
    } else if (!b.parts.empty()) {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.parts.size()));
        for (size_t i = 0; i < b.parts.size(); ++i) {
            // Children go in the order of `parts`, so a child index also finds its collider.
            b.compound->addChildShape(placements[i], PhysicsAccess::State(*b.parts[i]).shape.get());
        }
        shape = b.compound.get();
    }

    btRigidBody& rigid = *b.body;
    rigid.setCollisionShape(shape);
    const bool kinematic = body.isKinematic();
    if (kinematic) {
        // Bullet takes zero mass as immovable: pushes and forces do not shift the body, and its
        // pose comes from the game.
        rigid.setMassProps(0, btVector3(0, 0, 0));
        rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        // The stored inertia is per kilogram: 1/6 on an axis and a mass of 3 give 0.5.
        rigid.setMassProps(body.mass(), ToBt(b.inertia * body.mass()));
        rigid.setCollisionFlags(rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    PhysicsAccess::ApplySettings(body);
    // The pair filter reads the tag, so it is filled before the body joins the world. A body
    // without parts is not solid and pairs with nothing.
    b.tag = {&body, nullptr, false, !kinematic, !b.parts.empty()};

    b.position = t.position();
    b.rotation = t.rotation();
    // Bullet's pose is that of the centre of mass: a transform at (0, 2, 0), unturned, with an
    // offset of (0, 0.5, 0) puts the body at (0, 2.5, 0). WriteBack undoes this.
    Place(rigid, ToBt(b.position + b.rotation * b.comOffset, b.rotation));
    world.addRigidBody(&rigid);
    b.inWorld = true;
    if (kinematic) {
        // Set after addRigidBody, which puts a body of zero mass to sleep; Bullet works out no
        // velocity for a sleeping kinematic body.
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Forced, because a body that was kinematic before still carries DISABLE_DEACTIVATION,
        // which activate alone does not replace.
        rigid.forceActivationState(ACTIVE_TAG);
        rigid.activate(true);
    }
    aabbsStale = true;
}

void PhysicsWorld::Impl::SyncBodyPoses() {
    for (Rigidbody* body : bodies) {
        auto& b = PhysicsAccess::State(*body);
        if (!b.inWorld) continue;
        btRigidBody& rigid = *b.body;
        const Transform& t = body->transform();
        const Vector3 position = t.position();
        const Quaternion rotation = t.rotation();
        bool moved = false;
        // The comparison is exact. WriteBack stores the pose it wrote, so the simulation's own
        // moves do not show up here as moves by the game.
        if (position != b.position || rotation != b.rotation) {
            // The game placed the body: it jumps there and keeps its velocity.
            b.position = position;
            b.rotation = rotation;
            Place(rigid, ToBt(position + rotation * b.comOffset, rotation));
            moved = true;
        }
        if (b.movePosition || b.moveRotation) {
            // If only one half was asked for, the other keeps the transform's present value.
            const Vector3 p = b.movePosition.value_or(position);
            const Quaternion q = b.moveRotation.value_or(rotation);
            const btTransform target = ToBt(p + q * b.comOffset, q);
            if (body->isKinematic()) {
                // Bullet works out the velocity from the old pose to this one and pushes what is in the way.
                rigid.setWorldTransform(target);
                b.movedKinematically = true;
            } else {
                Place(rigid, target);
                b.position = p;
                b.rotation = q;
            }
            b.movePosition.reset();
            b.moveRotation.reset();
            moved = true;
        }
        if (moved) {
            // Integrate and WriteBack pass over a sleeping body, so a moved one is woken.
            rigid.activate(true);
            aabbsStale = true;
        }
    }
}

// ---- stepping ----

void PhysicsWorld::Run(float fixedDeltaTime) {
    Impl& impl = *_impl;
    // Sync must come first so that Integrate and Bullet see current shapes, masses and poses.
    impl.Sync();
    impl.Integrate(fixedDeltaTime);
    // With zero substeps Bullet advances once by exactly this time, without saving up or
    // interpolating.
    impl.world.stepSimulation(fixedDeltaTime, 0);
    // Bullet moves the bodies at the end of its step, after it has updated their boxes, so the
    // next query must refresh them.
    impl.aabbsStale = true;
    impl.WriteBack();
    impl.Report();
}

void PhysicsWorld::Impl::Integrate(float dt) {
    for (Rigidbody* body : bodies) {
        auto& b = PhysicsAccess::State(*body);
        // Marks who was awake going into the step; WriteBack skips the other dynamic bodies.
        b.activeBeforeStep = false;
        if (!b.inWorld || body->isKinematic()) {
            ClearInput(b);
            continue;
        }
        btRigidBody& rigid = *b.body;
        // A force wakes its body before the check below, which would otherwise skip it.
        if (b.hasInput) rigid.activate(true);
        if (!rigid.isActive()) {
            b.preSolveVelocity = Vector3(0);
            continue;
        }
        b.activeBeforeStep = true;
        const float mass = body->mass();
        Vector3 v = ToVec(rigid.getLinearVelocity());
        Vector3 w = ToVec(rigid.getAngularVelocity());
        const Vector3 acceleration =
            b.force / mass + b.acceleration + (body->useGravity() ? gravity : Vector3(0));
        // Forces act over the step, impulses at once. With mass 2 and dt 0.02, a force of 10 adds
        // 0.1 to the speed and an impulse of 10 adds 5.
        v += acceleration * dt + b.impulse / mass + b.velocityChange;
        const Vector3 angularMomentum = b.torque * dt + b.angularImpulse;
        if (angularMomentum != Vector3(0)) {
            // Torque turns into angular velocity through the inertia, taken about the body's own axes.
            const Quaternion q = ToQuat(rigid.getOrientation());
            // The momentum is turned into the body's axes, divided there by the inertia axis by
            // axis, and turned back. With mass 2 and 1/6 per kilogram, an angular impulse of 1
            // gives 3 radians per second.
            w += q * ((Quat::Inverse(q) * angularMomentum) / (b.inertia * mass));
        }
        w += b.angularAcceleration * dt + b.angularVelocityChange;
        // Drag: the game's formulas expect v / (1 + drag × dt) each step.
        v /= 1.0f + body->drag() * dt;
        // At an angular drag of 1 and dt 0.02, a spin of 10 becomes about 9.8. Dividing cannot
        // reverse the motion, however large the drag.
        w /= 1.0f + body->angularDrag() * dt;
        const float spin = Vec::Magnitude(w);
        // Shortens the spin but keeps its axis: 20 with a limit of 7 is scaled by 0.35.
        if (spin > body->maxAngularVelocity()) w *= body->maxAngularVelocity() / spin;
        // Applied last, so that a factor of 0 removes whatever gravity, forces or torque added on
        // that axis.
        v *= ToVec(rigid.getLinearFactor());
        w *= ToVec(rigid.getAngularFactor());
        rigid.setLinearVelocity(ToBt(v));
        rigid.setAngularVelocity(ToBt(w));
        // Kept before the step, since Bullet's solver changes the velocity at contacts.
        b.preSolveVelocity = v;
        ClearInput(b);
    }
}

void PhysicsWorld::Impl::WriteBack() {
    std::vector<Rigidbody*> written;
    for (Rigidbody* body : bodies) {
        auto& b = PhysicsAccess::State(*body);
        if (!b.inWorld) continue;
        const btRigidBody& rigid = *b.body;
        if (body->isKinematic()) {
            // Bullet works out this velocity during the step from the old and new pose, so it can
            // only be read afterwards.
            b.preSolveVelocity = ToVec(rigid.getLinearVelocity());
            // Without a requested move the transform already holds the pose, and there is nothing
            // to write.
            if (!b.movedKinematically) continue;
            b.movedKinematically = false;
        } else if (!b.activeBeforeStep) {
            continue;
        }
        const btTransform& pose = rigid.getWorldTransform();
        const Quaternion rotation = ToQuat(pose.getRotation());  // the transform normalises it
        // Takes the turned offset off again, from the centre of mass back to the transform's
        // origin.
        body->transform().SetPositionAndRotation(ToVec(pose.getOrigin()) - rotation * b.comOffset, rotation);
        written.push_back(body);
    }
    // Read back only once all are written: a body below another moves with its parent.
    for (Rigidbody* body : written) {
        auto& b = PhysicsAccess::State(*body);
        // Taken from the transform and not from the value written: SyncBodyPoses compares exactly,
        // and a rounding difference would look like a move by the game.
        b.position = body->transform().position();
        b.rotation = body->transform().rotation();
    }
}

}  // namespace engine
