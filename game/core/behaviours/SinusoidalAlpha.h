#pragma once

#include "engine/core/Behaviour.h"

// Makes its text pulse: white, its alpha rising from `minAlpha` to 1 over a second and falling back over
// the next.
class SinusoidalAlpha : public engine::Behaviour {
public:
    float minAlpha = 0;  // a scene keeps a call to action readable at the low point

    void Update() override;
};
