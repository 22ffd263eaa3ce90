#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// A docking goal: a volume of clear water just off a berth. The learner's boat entering it raises
// `onEnter`, which the docking lesson binds to its docking timer.
class LandingZone : public engine::Behaviour {
public:
    engine::EventList<> onEnter;
    int entries = 0;  // since the scene was built

    void OnTriggerEnter(engine::Collider& other) override;
    void Inspect(engine::Inspector& inspector) const override;
};
