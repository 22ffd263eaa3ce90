#pragma once

#include "engine/core/Behaviour.h"

// The first start on a desktop computer opens a window of `scale` of the display instead of the
// platform's small default; it is done once ("InitialWindowResolutionSet"), so the learner's own window
// size is kept from then on.
class InitialWindowResolution : public engine::Behaviour {
public:
    float scale = 0.75f;

    void Start() override;
    void Inspect(engine::Inspector& inspector) const override;
};
