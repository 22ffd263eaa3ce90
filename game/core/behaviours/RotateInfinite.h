#pragma once

#include "engine/core/Behaviour.h"

// Spins without end, in degrees per second about its own axes.
class RotateInfinite : public engine::Behaviour {
public:
    float xAxis = 0;
    float yAxis = 0;
    float zAxis = 0;

    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;
};
