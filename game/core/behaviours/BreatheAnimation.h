#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

// Swells and shrinks gently around the scale it started with.
class BreatheAnimation : public engine::Behaviour {
public:
    engine::Vector3 startScale{1};
    float amplitude = 0.02f;
    float period = 0.3f;

    void Start() override;
    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;
};
