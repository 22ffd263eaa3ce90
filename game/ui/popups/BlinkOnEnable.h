#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"

// Draws the eye to a graphic the moment it appears: it fades in and out `blinkCount` times and stays on.
class BlinkOnEnable : public engine::Behaviour {
public:
    int blinkCount = 3;
    float onDuration = 0.3f;
    float offDuration = 0.15f;
    engine::Color onColor{1, 1, 1, 1};
    engine::Color offColor{1, 1, 1, 0};

    bool blinking() const { return _blink.running(); }

    void OnEnable() override;
    void OnDisable() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    engine::Coroutine Blink();
    engine::Coroutine FadeIn();
    engine::Coroutine FadeOut();

    engine::CoroutineHandle _blink;
    int _blinkNumber = 0;
};
