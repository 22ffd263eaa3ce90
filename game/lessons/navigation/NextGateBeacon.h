#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class WayPointGroup;

// A glowing marker that hangs over the next gate of the course and moves on as each gate is reached, so
// the learner always sees where to go, by night too; the side arrow of the HUD points there as well.
class NextGateBeacon : public engine::Behaviour {
public:
    engine::Ref<WayPointGroup> gates;
    engine::Ref<engine::Transform> directionHintTarget;  // moved with the beacon
    float hoverHeight = 9;

    void LateUpdate() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    float _phase = 0;
};
