#pragma once

#include "engine/core/Behaviour.h"

// Makes its text pulse: white, its alpha rising from 0 to 1 over a second and falling back over the next.
class SinusoidalAlpha : public engine::Behaviour {
public:
    void Update() override;
};
