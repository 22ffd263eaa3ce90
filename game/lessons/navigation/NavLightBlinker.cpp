/*
 * Drives the intensity of one light through a repeating three-state cycle, advanced once per
 * Update. Two accumulators carry the progress between frames, deltaTimeCount for the wait and
 * lerpMult for both ramps; the state that used one sets it back to zero as it hands over.
 */
#include "game/lessons/navigation/NavLightBlinker.h"

#include "engine/core/Inspector.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"

void NavLightBlinker::Start() {
    // A light assigned beforehand is kept; only an empty reference is filled from this object.
    if (!thisLight) thisLight = GetComponent<engine::Light>();
    thisLightState = LightState::WaitingToFlash;
    SetIntensity(0);
}

float NavLightBlinker::intensity() const {
    return thisLight ? thisLight->intensity : 0.0f;
}

void NavLightBlinker::SetIntensity(float value) {
    if (engine::Light* light = thisLight.get()) light->intensity = value;
}

void NavLightBlinker::Update() {
    const float dt = engine::Time::deltaTime();
    switch (thisLightState) {
        case LightState::WaitingToFlash:
            deltaTimeCount += dt;
            if (deltaTimeCount >= waitTimeBeforeFlash) {
                deltaTimeCount = 0;
                thisLightState = LightState::FlashingOn;
            }
            break;
        case LightState::FlashingOn: {
            lerpMult += animationDurationMult * dt;
            const float value =
                engine::Mathf::Lerp(intensityMin, intensityMax, engine::Mathf::Clamp01(lerpMult));
            SetIntensity(value);
            // Once lerpMult reaches 1 the clamp holds the lerp at its far end, which ends the
            // ramp. With the defaults and frames of 0.05 s it grows by 0.3 a frame, so the fourth
            // frame (1.2, clamped to 1) sets 8 and turns the ramp round.
            if (value >= intensityMax) {
                thisLightState = LightState::FlashingOff;
                lerpMult = 0;
            }
            break;
        }
        case LightState::FlashingOff: {
            lerpMult += animationDurationMult * dt;
            const float value =
                engine::Mathf::Lerp(intensityMax, intensityMin, engine::Mathf::Clamp01(lerpMult));
            SetIntensity(value);
            if (value <= intensityMin) {
                thisLightState = LightState::WaitingToFlash;
                lerpMult = 0;
            }
            break;
        }
    }
}

void NavLightBlinker::Inspect(engine::Inspector& inspector) const {
    inspector.Field("thisLightState", thisLightState);
    inspector.Field("intensity", intensity());
}
