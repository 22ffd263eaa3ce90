#pragma once

#include "engine/core/Behaviour.h"

// Holds its world rotation level, at a fixed angle to the wind: yaw = the wind's angle from +Z plus
// `lockAngle` (a flag or an arrow that always shows the same side of the wind).
class RotationLock : public engine::Behaviour {
public:
    float lockAngle = 45;

    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;
};
