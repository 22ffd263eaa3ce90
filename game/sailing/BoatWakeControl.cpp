/*
 * Shapes a trail renderer from the speed of the boat's rigid body. Start finds the trail and the
 * body; each Update reads the speed and switches emission on or off against the minimum. While
 * emitting, it passes the speed to Shape, which rewrites the trail's height, lifetime, spacing,
 * width and opacity. Shape blends the slow and fast settings by speed, then scales and fades the
 * result by the hull's height.
 */
#include "game/sailing/BoatWakeControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WaterSettings.h"
#include "game/sailing/BoatPolars.h"

using engine::Mathf::Lerp;

namespace {
constexpr float kAboveWater = 0.04f;  // metres: clear of the still surface, under every crest
}  // namespace

void BoatWakeControl::SetMinSpeed(float knots) {
    _minSpeed = knots;
    boatMinSpeed = KnotsToGameSpeed(knots);
}

void BoatWakeControl::SetMaxSpeed(float knots) {
    _maxSpeed = knots;
    boatMaxSpeed = KnotsToGameSpeed(knots);
}

void BoatWakeControl::Start() {
    // The knot values may never have gone through the setters, and the game-speed twins begin at
    // 0, so both are derived here.
    boatMinSpeed = KnotsToGameSpeed(_minSpeed);
    boatMaxSpeed = KnotsToGameSpeed(_maxSpeed);
    attachedTrail = GetComponent<engine::TrailRenderer>();
    if (attachedTrail) {
        attachedTrail->emitting = false;
    } else {
        engine::Log::Warning("BoatWakeControl on \"" + gameObject().name + "\" has no trail to shape");
    }
    _emitting = false;
    // The body may sit on an object above the trail's. Without one the speed reads as 0.
    rigidbody = GetComponentInParent<engine::Rigidbody>();
}

void BoatWakeControl::StopEmitting() {
    _emitting = false;
    if (attachedTrail) attachedTrail->emitting = false;
}

void BoatWakeControl::OnDisable() {
    // Clearing the flag too makes a re-enabled wake go through the switch-on branch of Update
    // again.
    StopEmitting();
}

void BoatWakeControl::Update() {
    if (!attachedTrail) return;
    if (!_canEmit) {
        if (_emitting) StopEmitting();
        return;
    }
    const float s = rigidbody ? engine::Vec::Magnitude(rigidbody->velocity()) : 0.0f;
    if (!_emitting) {
        // Both comparisons are strict, so a speed exactly at the minimum leaves the current state
        // alone.
        if (s > _minSpeed) {
            _emitting = true;
            attachedTrail->emitting = true;
            // The first frame uses the slow settings as they are; Shape takes over from the next
            // Update.
            attachedTrail->widthCurve = min.sizeOverLifeTime;
            attachedTrail->minVertexDistance = min.minControlDistance;
        }
        return;
    }
    if (s < _minSpeed) {
        StopEmitting();
        return;
    }
    Shape(s);
}

void BoatWakeControl::Shape(float speed) {
    engine::TrailRenderer& trail = *attachedTrail;
    // The wake lies on the water: its points at still-water level, not at the stern's height as the hull
    // bobs and heels, so no stretch of it stands up off the sea as a ribbon.
    trail.pointHeight = engine::WaterSettings::Get().seaLevel + kAboveWater;
    // Length is speed times lifetime: with a limit of 20, speed 10 gives 2 s, while speed 4 gives
    // 5 s, cut to the default 4. maxWakeSeconds must not be below 0.5, or std::clamp is undefined.
    if (maxWakeLength > 0 && speed > 0) trail.time = std::clamp(maxWakeLength / speed, 0.5f, maxWakeSeconds);
    const float t = engine::Mathf::InverseLerp(boatMinSpeed, boatMaxSpeed, speed);
    trail.minVertexDistance = Lerp(min.minControlDistance, max.minControlDistance, t);

    const float hullHeight = hullTransform ? hullTransform->position().y : 0.0f;
    const float c = heightSizeCoefficient.Evaluate(hullHeight);
    const auto& slow = min.sizeOverLifeTime.keys();
    const auto& fast = max.sizeOverLifeTime.keys();
    // Keys are paired by index, so the extra keys of the longer curve are dropped.
    const size_t n = std::min(slow.size(), fast.size());
    std::vector<engine::Keyframe> keys(n);
    for (size_t i = 0; i < n; ++i) {
        keys[i].time = Lerp(slow[i].time, fast[i].time, t);
        keys[i].value = c * Lerp(slow[i].value, fast[i].value, t) * wakeSize;
        // Tangents are slopes of the value, so they take the same factors; otherwise the curve
        // would bend differently between its keys.
        keys[i].inTangent = c * Lerp(slow[i].inTangent, fast[i].inTangent, t) * wakeSize;
        keys[i].outTangent = c * Lerp(slow[i].outTangent, fast[i].outTangent, t) * wakeSize;
    }
    trail.widthCurve = engine::AnimationCurve(std::move(keys));

    // Full opacity with the hull in the water, none once it rides a band above the threshold.
    float f = 1;
    // With threshold and band both 0.2, a height of 0.3 gives 0.5 and 0.4 gives 0. Testing the
    // upper end first keeps a band of 0 away from the division.
    if (hullHeight >= heightAlphaThreshold + heightAlphaBand) {
        f = 0;
    } else if (hullHeight > heightAlphaThreshold) {
        f = 1 - (hullHeight - heightAlphaThreshold) / heightAlphaBand;
    }
    // The faded keys are built afresh from colorOverLife, which stays unchanged, so fading does
    // not build up over frames.
    std::vector<engine::GradientAlphaKey> alphas;
    for (const auto& key : colorOverLife.alphaKeys())
        alphas.push_back({Lerp(0, key.alpha, f) * wakeAlpha, key.time});
    trail.colorGradient = engine::Gradient(colorOverLife.colorKeys(), std::move(alphas));
}

void BoatWakeControl::Inspect(engine::Inspector& inspector) const {
    inspector.Field("minSpeed", _minSpeed);
    inspector.Field("maxSpeed", _maxSpeed);
    inspector.Field("boatMinSpeed", boatMinSpeed);
    inspector.Field("boatMaxSpeed", boatMaxSpeed);
    inspector.Field("canEmit", _canEmit);
    inspector.Field("emitting", _emitting);
    if (attachedTrail) {
        inspector.Field("minControlDistance", attachedTrail->minVertexDistance);
        inspector.Field("width", attachedTrail->WidthAt(0));
        inspector.Field("positionCount", attachedTrail->positionCount());
    }
}
