/*
 * Builds trigger boxes along a curve and merges their enter and exit calls into one boundary
 * state. Segments forward to the owner, which keeps one shared count and fires events only when it
 * leaves or returns to zero.
 */
#include "game/ui/course/PathCollider.h"

#include "engine/core/BezierCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"

void PathCollider::Awake() {
    if (!_path) _path = GetComponent<engine::BezierCurve>();
    if (!_path) return;
    const std::vector<engine::Vector3> points = engine::SampleCurve(*_path, sampleDensity);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const engine::Vector3 a = points[i];
        const engine::Vector3 b = points[i + 1];
        const float length = engine::Vec::Distance(a, b);
        // Coinciding samples give no direction to face and no length to cover.
        if (length <= 0) continue;
        engine::GameObject& box = engine::GameObject::Create("Path Collider Segment", &transform());
        box.layer = gameObject().layer;
        engine::Transform& t = box.transform();
        t.SetPosition((a + b) * 0.5f);
        t.LookAt(b);
        // The sideways shift follows `right()`, so it must come after LookAt.
        t.SetPosition(t.position() + t.right() * colliderOffset);
        auto& collider = box.AddComponent<engine::BoxCollider>();
        collider.SetSize({colliderWidth, 1, length});
        collider.SetIsTrigger(true);
        box.AddComponent<PathColliderSegment>().owner = this;
        ++_segments;
    }
}

bool PathCollider::Counts(const engine::GameObject& object) const {
    // Shifting a 32-bit value by a negative amount or by 32 and more is undefined.
    if (object.layer < 0 || object.layer > 31) return false;
    return (layerMask & (1u << static_cast<unsigned>(object.layer))) != 0;
}

void PathCollider::Entered(const engine::GameObject& object) {
    if (!Counts(object)) return;
    // Counts box entries: an object entering the next box before leaving the last goes 1, 2, 1 and
    // fires nothing.
    if (_collisionCount++ == 0) OnEnterBoundary.Invoke();
}

void PathCollider::Left(const engine::GameObject& object) {
    // An exit without a counted entry must not take the count below zero.
    if (!Counts(object) || _collisionCount == 0) return;
    if (--_collisionCount == 0) OnExitBoundary.Invoke();
}

void PathCollider::Inspect(engine::Inspector& inspector) const {
    inspector.Field("collisionCount", _collisionCount);
    inspector.Field("segmentCount", _segments);
}

void PathColliderSegment::OnTriggerEnter(engine::Collider& other) {
    if (owner) owner->Entered(other.gameObject());
}

void PathColliderSegment::OnTriggerExit(engine::Collider& other) {
    if (owner) owner->Left(other.gameObject());
}
