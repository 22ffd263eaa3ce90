/*
 * Scales the object by a sine wave of the time since the level loaded.
 */
#include "game/core/behaviours/BreatheAnimation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Time.h"

void BreatheAnimation::Start() {
    startScale = transform().localScale();
}

void BreatheAnimation::Update() {
    if (period == 0) return;
    // The period divides the time inside the sine, so a full swell takes 2π × period: about 1.9 s
    // at 0.3.
    const float swell = 1 + amplitude * std::sin(engine::Time::timeSinceLevelLoad() / period);
    // Working from the recorded scale keeps the swell from compounding frame by frame.
    transform().SetLocalScale(startScale * swell);
}

void BreatheAnimation::Inspect(engine::Inspector& inspector) const {
    inspector.Field("startScale", startScale);
    inspector.Field("amplitude", amplitude);
    inspector.Field("period", period);
}
