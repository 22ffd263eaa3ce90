#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class BezierCurve;
}

// A fence of thin trigger boxes along a curve: a course's edge. It counts the counted objects inside any of
// its boxes and tells the scene when the first one enters and when the last one leaves.
class PathCollider : public engine::Behaviour {
public:
    engine::Ref<engine::BezierCurve> _path;
    float sampleDensity = 1;  // metres between samples
    unsigned layerMask = ~0u;
    float colliderWidth = 0.1f;
    float colliderOffset = 0;  // sideways shift of every box
    engine::EventList<> OnEnterBoundary;
    engine::EventList<> OnExitBoundary;

    int collisionCount() const { return _collisionCount; }
    int segmentCount() const { return _segments; }

    void Awake() override;
    void Inspect(engine::Inspector& inspector) const override;

    // Called by the boxes.
    void Entered(const engine::GameObject& object);
    void Left(const engine::GameObject& object);

private:
    bool Counts(const engine::GameObject& object) const;
    int _collisionCount = 0;
    int _segments = 0;
};

// One box of a PathCollider: hands its trigger calls to the fence.
class PathColliderSegment : public engine::Behaviour {
public:
    engine::Ref<PathCollider> owner;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
