#pragma once

#include "engine/core/Behaviour.h"

// The finish line of a tacking or jibing course: a trigger volume across the course. The learner's boat
// finishes as it leaves the volume on the far side; anything else passing through is ignored.
class TackGybeWinBox : public engine::Behaviour {
public:
    void OnTriggerExit(engine::Collider& other) override;
};
