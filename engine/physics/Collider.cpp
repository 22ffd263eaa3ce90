/*
 * Works out where a collider sits, in the world and relative to its body, and answers bounds and
 * single-collider ray queries from the current transform without asking the physics world.
 * Enabling adds the collider to PhysicsWorld and disabling removes it; setters reach the world
 * through ShapeChanged once the collider is registered. The derived shape supplies sizes and ray
 * tests in its own frame, and this code converts into and out of that frame.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace detail {

ShapeFrame PhysicsAccess::FrameOf(const Collider& collider) {
    const Transform& t = collider.transform();
    return {t.TransformPoint(collider.localCenter()), t.rotation(), Abs(t.lossyScale())};
}

// The offset is in world units along the body's axes, so scale is already applied. On the body's
// own object the rotations cancel: a centre of (0, 1, 0) under scale 2 gives (0, 2, 0).
btTransform PhysicsAccess::ShapeInBody(const Collider& collider, const Rigidbody& body) {
    const Transform& bodyTransform = body.transform();
    const Transform& own = collider.transform();
    if (&own == &bodyTransform) {
        return btTransform(btQuaternion::getIdentity(), ToBt(collider.localCenter() * own.lossyScale()));
    }
    const Quaternion toBody = Quat::Inverse(bodyTransform.rotation());
    const Vector3 position = toBody * (own.TransformPoint(collider.localCenter()) - bodyTransform.position());
    return ToBt(position, Quat::Normalize(toBody * own.rotation()));
}

// Walks from the collider's own object upward, so the nearest body wins. With registeredOnly,
// bodies that are not registered are passed over and the search goes on to the parents.
Rigidbody* PhysicsAccess::FindBody(const Collider& collider, bool registeredOnly) {
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        for (Rigidbody* body : t->gameObject().GetComponents<Rigidbody>()) {
            if (!registeredOnly || State(*body).registered) return body;
        }
    }
    return nullptr;
}

}  // namespace detail

Collider::Collider() : _state(std::make_unique<detail::ColliderState>()) {}

Collider::~Collider() {
    // Normally gone already (OnDisable runs before destruction); never leave Bullet pointing at us.
    if (_state->registered && Engine::Exists()) {
        if (auto* world = Engine::Get().FindModule<PhysicsWorld>()) world->Remove(*this);
    }
}

void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // Uses the body noted in the state while the collider is registered and bound; otherwise the
    // hierarchy is searched.
    if (_state->registered && _state->bound) return _state->attached;
    return detail::PhysicsAccess::FindBody(*this, true);
}

Bounds Collider::bounds() const {
    const detail::ShapeFrame frame = detail::PhysicsAccess::FrameOf(*this);
    const Bounds local = ShapeBounds(frame.scale);
    const glm::mat3 rotation = glm::mat3_cast(frame.rotation);
    glm::mat3 magnitude;
    // Absolute matrix entries give the extents of the box around the turned box: extents of 1
    // turned 45 degrees about one axis become about 1.41 on the other two.
    for (int c = 0; c < 3; ++c) magnitude[c] = glm::abs(rotation[c]);
    return {frame.position + rotation * local.center, magnitude * local.extents};
}

std::optional<RaycastHit> Collider::Raycast(Vector3 origin, Vector3 direction, float maxDistance) const {
    const float length = Vec::Magnitude(direction);
    // The negated comparisons also reject NaN. An infinite distance passes and is clamped below.
    if (!(length > 1e-12f) || !(maxDistance >= 0)) return std::nullopt;
    direction /= length;
    maxDistance = std::min(maxDistance, Physics::MaxRayLength);
    const detail::ShapeFrame frame = detail::PhysicsAccess::FrameOf(*this);
    const Quaternion toShape = Quat::Inverse(frame.rotation);
    // Position and rotation are undone but scale is passed on separately, so the hit distance
    // stays in world units and can be used unchanged below.
    auto hit =
        RaycastShape(toShape * (origin - frame.position), toShape * direction, maxDistance, frame.scale);
    if (!hit) return std::nullopt;
    RaycastHit out;
    out.distance = hit->distance;
    out.point = origin + direction * hit->distance;
    out.normal = Vec::Normalized(frame.rotation * hit->normal);
    out.collider = const_cast<Collider*>(this);
    out.rigidbody = attachedRigidbody();
    return out;
}

void Collider::OnEnable() {
    PhysicsWorld::Get().Add(*this);
}

void Collider::OnDisable() {
    // An engine that is already gone must not be asked for its modules.
    if (!Engine::Exists()) return;
    if (auto* world = Engine::Get().FindModule<PhysicsWorld>()) world->Remove(*this);
}

void Collider::ShapeChanged() {
    if (_state->registered) PhysicsWorld::Get().ShapeChanged(*this);
}

Transform* Collision::transform() const {
    return gameObject ? &gameObject->transform() : nullptr;
}

Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

void Collider::Inspect(Inspector& inspector) const {
    inspector.Field("isTrigger", _isTrigger);
    inspector.Field("enabled", enabled());
}

}  // namespace engine
