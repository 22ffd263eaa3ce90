#pragma once

#include "engine/core/Behaviour.h"
#include "engine/platform/Screen.h"

// The first start on a desktop computer opens a window of `scale` of the display instead of the
// platform's small default; it is done once ("InitialWindowResolutionSet"), so the learner's own window
// size is kept from then on. A high-density display counts in pixels, so the window covers the same part
// of it as of any other display.
class InitialWindowResolution : public engine::Behaviour {
public:
    float scale = 0.75f;

    // `scale` of the display's own size in pixels, made smaller (shape kept) where the display's usable
    // area has no room for it.
    static engine::WindowSize WindowSizeFor(float scale);

    void Start() override;
    void Inspect(engine::Inspector& inspector) const override;
};
