#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

// A button that answers a press: it grows by `enlargeScale` and takes the highlighted colour over
// `lerpTime` seconds while pressed, and eases back when let go. It hears the press through the object's
// event trigger, which it adds when the object has none.
class DynamicButton : public engine::Behaviour {
public:
    float lerpTime = 0.2f;
    float currentLerpTime = 0.3f;
    float enlargeScale = 1;
    engine::Color highlighted{1, 1, 1, 1};
    engine::Color idle{1, 1, 1, 1};
    bool isIdle = true;
    engine::Vector3 idleSize{1, 1, 1};
    engine::Vector3 highLightedSize{1, 1, 1};  // idleSize x enlargeScale, set when the button first runs

    void OnFingerDown();
    void OnFingerUp();
    // Restarts the animation from its beginning.
    void StartLerp() { currentLerpTime = 0; }

    void Start() override;
    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void Apply(engine::Vector3 fromSize, engine::Vector3 toSize, engine::Color fromColor,
               engine::Color toColor);
};
