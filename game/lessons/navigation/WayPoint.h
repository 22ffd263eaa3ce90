#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// One gate of a course: a trigger volume between two marks. The learner's boat sailing into it reaches
// it, once, with the bell; reaching switches the volume off until the gate is reset.
class WayPoint : public engine::Behaviour {
public:
    engine::Event<WayPoint&> OnWayPointReached;
    engine::Event<WayPoint&> OnWayPointReset;

    bool reached() const { return _reached; }

    void Reached();
    void Reset();

    void OnTriggerEnter(engine::Collider& other) override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void SetVolumeOn(bool on);

    bool _reached = false;
};
