/*
 * Keeps a body's settings and collects what the game asks of it between physics steps. Velocities
 * live in the Bullet body and change at once, the pose lives in the transform, and forces and move
 * targets wait in the shared state. Changes that affect the mass properties drop the cached values
 * and notify the world if the body is registered. Enabling registers the body; disabling or
 * destroying it takes it out.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Streams the number because std::to_string would pad it: 0.5 prints as 0.5, not 0.500000.
std::string Number(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}
}  // namespace

namespace detail {

// Starts with an empty shape, 1 kg and the inertia of a unit cube, 1/6 per axis, so velocities can
// be stored and read before the body joins a world.
BodyState::BodyState() {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &empty, btVector3(1, 1, 1) / 6.0f);
    info.m_friction = kFrictionPerSide;
    info.m_restitution = 0;
    info.m_linearDamping = 0;  // drag is applied by the world, the way the game expects it
    info.m_angularDamping = 0;
    body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(&tag);
    // Without this flag Bullet gives the body the world's gravity when it is added, on top of the
    // gravity the physics world applies itself.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
}

}  // namespace detail

// The tag leads from the Bullet body back to this component. Applying the settings replaces
// Bullet's own default sleeping thresholds with ours.
Rigidbody::Rigidbody() : _state(std::make_unique<detail::BodyState>()) {
    _state->tag.body = this;
    ApplySettings();
}

// A body still registered must leave before its memory goes, as the world keeps plain pointers.
// The engine or the module may already be gone at shutdown, and looking the module up does not
// create one.
Rigidbody::~Rigidbody() {
    if (_state->registered && Engine::Exists()) {
        if (auto* world = Engine::Get().FindModule<PhysicsWorld>()) world->Remove(*this);
    }
}

// Refuses NaN and infinity with a log entry. Callers pass the sum of a vector's components: one
// bad component spoils the sum, and opposite infinities add up to NaN, so one test covers them
// all.
bool Rigidbody::ValidNumber(float value, const char* what) const {
    if (std::isfinite(value)) return true;
    Log::Error("Rigidbody on '" + gameObject().name + "' refused a " + what + " that is not a number");
    return false;
}

// Until the mass is known again, the centre of mass and inertia getters work from the colliders
// instead of the cache.
void Rigidbody::Changed() {
    _state->massKnown = false;
    if (_state->registered) PhysicsWorld::Get().BodyChanged(*this);
}

// Bullet scales motion by these factors, 0 for a locked axis and 1 for a free one: freezing only
// position Y gives (1, 0, 1).
void Rigidbody::ApplySettings() {
    btRigidBody& body = *_state->body;
    auto free = [&](RigidbodyConstraints flag) { return HasFlags(_constraints, flag) ? 0.0f : 1.0f; };
    using C = RigidbodyConstraints;
    body.setLinearFactor(
        btVector3(free(C::FreezePositionX), free(C::FreezePositionY), free(C::FreezePositionZ)));
    body.setAngularFactor(
        btVector3(free(C::FreezeRotationX), free(C::FreezeRotationY), free(C::FreezeRotationZ)));
    // The threshold is kinetic energy per kilogram, ½v²: the speed below which the body may sleep.
    const float speed = std::sqrt(2.0f * _sleepThreshold);
    // The default threshold of 0.005 gives √0.01 = 0.1, used for both metres and radians per
    // second.
    body.setSleepingThresholds(speed, speed);
}

void Rigidbody::SetMass(float mass) {
    // Must come before the range test: NaN <= 0 is false, so NaN would pass it.
    if (!ValidNumber(mass, "mass")) return;
    if (mass <= 0) {
        Log::Error("Rigidbody on '" + gameObject().name + "' refused mass " + Number(mass) +
                   "; a mass must be above 0");
        return;
    }
    _mass = mass;
    Changed();
}

void Rigidbody::SetDrag(float drag) {
    if (!ValidNumber(drag, "drag")) return;
    if (drag < 0) {
        Log::Error("Rigidbody on '" + gameObject().name + "' refused a negative drag");
        return;
    }
    // Needs no call to Changed, since drag is not part of the mass properties and Bullet's own
    // damping stays 0.
    _drag = drag;
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!ValidNumber(drag, "angular drag")) return;
    if (drag < 0) {
        Log::Error("Rigidbody on '" + gameObject().name + "' refused a negative angular drag");
        return;
    }
    _angularDrag = drag;
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Setting the same value again must not stop the body or drop its cached mass.
    if (_isKinematic == kinematic) return;
    _isKinematic = kinematic;
    if (kinematic) {
        _state->body->setLinearVelocity(btVector3(0, 0, 0));
        _state->body->setAngularVelocity(btVector3(0, 0, 0));
    }
    Changed();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _constraints = constraints & RigidbodyConstraints::FreezeAll;
    ApplySettings();
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    if (!ValidNumber(radiansPerSecond, "maximum angular velocity")) return;
    _maxAngularVelocity = std::max(0.0f, radiansPerSecond);
}

void Rigidbody::SetSleepThreshold(float threshold) {
    if (!ValidNumber(threshold, "sleep threshold")) return;
    _sleepThreshold = std::max(0.0f, threshold);
    ApplySettings();
}

Vector3 Rigidbody::velocity() const {
    return detail::ToVec(_state->body->getLinearVelocity());
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (!ValidNumber(velocity.x + velocity.y + velocity.z, "velocity")) return;
    // Takes effect at once, so velocity() returns it before the next step. The wake below matters
    // because Bullet does not move a sleeping body.
    _state->body->setLinearVelocity(detail::ToBt(velocity));
    if (_state->registered) PhysicsWorld::Get().Wake(*this);
}

Vector3 Rigidbody::angularVelocity() const {
    return detail::ToVec(_state->body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(Vector3 angularVelocity) {
    if (!ValidNumber(angularVelocity.x + angularVelocity.y + angularVelocity.z, "angular velocity")) return;
    _state->body->setAngularVelocity(detail::ToBt(angularVelocity));
    if (_state->registered) PhysicsWorld::Get().Wake(*this);
}

// A centre set by the game wins, then the cached one, then a fresh calculation. The fresh result
// is not stored, so each call walks the colliders again until the mass is known.
Vector3 Rigidbody::centerOfMass() const {
    if (_state->customCenter) return _state->customCenterLocal;
    if (_state->massKnown) return _state->autoCenterLocal;
    using detail::PhysicsAccess;
    auto solids = PhysicsAccess::CollectSolids(*this);
    return PhysicsAccess::ComputeMassProperties(*this, solids).centerLocal;
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
    if (!ValidNumber(local.x + local.y + local.z, "centre of mass")) return;
    // A separate flag lets (0, 0, 0) be a centre the game chose.
    _state->customCenter = true;
    _state->customCenterLocal = local;
    Changed();
}

void Rigidbody::ResetCenterOfMass() {
    _state->customCenter = false;
    Changed();
}

// Scaled but not rotated: a centre of (0, 0.5, 0) at scale 2 gives (0, 1, 0), whichever way the
// body faces.
Vector3 Rigidbody::comOffset() const {
    return centerOfMass() * transform().lossyScale();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    return transform().TransformPoint(centerOfMass());
}

Vector3 Rigidbody::inertiaTensor() const {
    // The cached inertia is per kilogram, so the mass is multiplied in here, as in the calculated
    // case below.
    if (_state->massKnown) return _state->inertia * _mass;
    using detail::PhysicsAccess;
    auto solids = PhysicsAccess::CollectSolids(*this);
    return PhysicsAccess::ComputeMassProperties(*this, solids).inertiaPerKg * _mass;
}

Vector3 Rigidbody::position() const {
    return transform().position();
}
void Rigidbody::SetPosition(Vector3 position) {
    transform().SetPosition(position);
}
Quaternion Rigidbody::rotation() const {
    return transform().rotation();
}
void Rigidbody::SetRotation(Quaternion rotation) {
    transform().SetRotation(rotation);
}

// Only records the target; the transform stays put until the step, and a later call before then
// replaces this one.
void Rigidbody::MovePosition(Vector3 position) {
    if (!ValidNumber(position.x + position.y + position.z, "position")) return;
    _state->movePosition = position;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    if (!ValidNumber(rotation.x + rotation.y + rotation.z + rotation.w, "rotation")) return;
    _state->moveRotation = Quat::Normalize(rotation);
}

// Adds to one sum per mode, kept apart because the modes differ in whether mass and step length
// count. Velocity does not change here, and a kinematic body ignores the call without a log entry.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (_isKinematic || !ValidNumber(force.x + force.y + force.z, "force")) return;
    auto& s = *_state;
    switch (mode) {
        case ForceMode::Force:
            s.force += force;
            break;
        case ForceMode::Acceleration:
            s.acceleration += force;
            break;
        case ForceMode::Impulse:
            s.impulse += force;
            break;
        case ForceMode::VelocityChange:
            s.velocityChange += force;
            break;
    }
    s.hasInput = true;
}

// Turns the force by the rotation alone, so the object's scale does not change its strength.
void Rigidbody::AddRelativeForce(Vector3 localForce, ForceMode mode) {
    AddForce(rotation() * localForce, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (_isKinematic || !ValidNumber(torque.x + torque.y + torque.z, "torque")) return;
    auto& s = *_state;
    switch (mode) {
        case ForceMode::Force:
            s.torque += torque;
            break;
        case ForceMode::Acceleration:
            s.angularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            s.angularImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            s.angularVelocityChange += torque;
            break;
    }
    s.hasInput = true;
}

void Rigidbody::AddRelativeTorque(Vector3 localTorque, ForceMode mode) {
    AddTorque(rotation() * localTorque, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
    // Checks force and point together before anything is added, so a bad point cannot leave a push
    // without its turn.
    if (_isKinematic ||
        !ValidNumber(force.x + force.y + force.z + worldPoint.x + worldPoint.y + worldPoint.z, "force")) {
        return;
    }
    AddForce(force, mode);
    // The turning part is always a true torque (or angular impulse): the lever arm needs the real force.
    const Vector3 arm = worldPoint - worldCenterOfMass();
    const bool massFree = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    // For mass 2, an acceleration of (0, 0, 3) at arm (1, 0, 0) is a force of (0, 0, 6) and a
    // moment of (0, -6, 0).
    const Vector3 moment = glm::cross(arm, massFree ? force * _mass : force);
    const bool atOnce = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    // The mass is already in the moment, so only the timing is kept: at once or over the step.
    AddTorque(moment, atOnce ? ForceMode::Impulse : ForceMode::Force);
}

// Adds the turning part, ω × r: spinning at (0, 2, 0), a point 1 along x from the centre gains (0,
// 0, -2).
Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    return velocity() + glm::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::GetRelativePointVelocity(Vector3 localPoint) const {
    return GetPointVelocity(transform().TransformPoint(localPoint));
}

void Rigidbody::Sleep() {
    if (_isKinematic) return;
    // Cleared first so that the body does not resume its old motion when woken.
    _state->body->setLinearVelocity(btVector3(0, 0, 0));
    _state->body->setAngularVelocity(btVector3(0, 0, 0));
    _state->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (_state->registered) PhysicsWorld::Get().Wake(*this);
}

bool Rigidbody::IsSleeping() const {
    return !_isKinematic && _state->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Inspect(Inspector& inspector) const {
    inspector.Field("velocity", velocity());
    inspector.Field("angularVelocity", angularVelocity());
    inspector.Field("mass", _mass);
    inspector.Field("isKinematic", _isKinematic);
    inspector.Field("useGravity", _useGravity);
}

void Rigidbody::OnEnable() {
    // Makes the world if this is its first use, unlike OnDisable, which only looks for an existing
    // one so that shutdown creates nothing.
    PhysicsWorld::Get().Add(*this);
}

void Rigidbody::OnDisable() {
    if (!Engine::Exists()) return;
    if (auto* world = Engine::Get().FindModule<PhysicsWorld>()) world->Remove(*this);
}

}  // namespace engine
