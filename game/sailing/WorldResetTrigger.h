#pragma once

#include "engine/core/Behaviour.h"

// The outer edge of the world: the learner's boat leaving its volume is put back over the middle of it.
class WorldResetTrigger : public engine::Behaviour {
public:
    void OnTriggerExit(engine::Collider& other) override;
};
