#pragma once

#include "engine/core/Behaviour.h"

// One arrow of the wind stream: flies downwind along its own forward and switches itself off once it is
// far enough from the learner's boat.
class WindArrow : public engine::Behaviour {
public:
    float deathDistance = 80;
    float moveSpeed = 10;

    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;
};
