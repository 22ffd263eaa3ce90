#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Light;
}

// A light that flashes: it waits in the dark, rises to full brightness, falls back and waits again. With
// the defaults a flash rises for a sixth of a second, falls for another and comes back after a second.
class NavLightBlinker : public engine::Behaviour {
public:
    enum class LightState { WaitingToFlash = 0, FlashingOn = 1, FlashingOff = 2 };

    engine::Ref<engine::Light> thisLight;
    float intensityMax = 8;
    float intensityMin = 0;
    float waitTimeBeforeFlash = 1;
    float animationDurationMult = 6;
    LightState thisLightState = LightState::WaitingToFlash;
    float lerpMult = 0;
    float deltaTimeCount = 0;

    float intensity() const;

    void Start() override;
    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void SetIntensity(float value);
};
