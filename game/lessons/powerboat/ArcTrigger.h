#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// Watches the bearing of a target from this object, clockwise from its own heading, and tells the scene
// when the target comes inside the arc from `arcStart` to `arcStart + arcRange` degrees and when it leaves.
// The bearing is 450 − a − yaw (a the angle of the offset from the world's x axis toward z), not reduced to
// 0..360: arcs are set in the scene to suit.
class ArcTrigger : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    float arcStart = 90;
    float arcRange = 90;
    engine::EventList<> OnEnterArc;
    engine::EventList<> OnExitArc;
    float angleToTarget = 0;
    engine::Vector3 toTarget{0};

    bool insideArc() const { return _insideArc; }
    // The bearing of a world point as this trigger measures it.
    float BearingTo(engine::Vector3 point) const;

    void Start() override;
    void LateUpdate() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void Measure();
    void TestEntry();
    void TestExit();
    bool _insideArc = false;
};
