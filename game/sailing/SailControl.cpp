/*
 * Runs the sail in a fixed order each physics step, because the later stages read what the earlier
 * ones store. The wind angle comes first and may start a jibe; JudgeTrim then sets `optimalAngle`
 * and `_sailEffectiveness`, which the target speed, the sail shape and the heel all use. While
 * `isJibing` is set, JibeStep alone turns the mast and jib pivots; otherwise SwingBoom does.
 * Nothing runs without a boat or while it sinks.
 */
#include "game/sailing/SailControl.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "game/sailing/Heading.h"
#include "game/sailing/HudLinks.h"
#include "game/sailing/NavBoatControl.h"

using engine::Mathf::Clamp;

void SailControl::Awake() {
    if (!navBoatControl) navBoatControl = GetComponent<NavBoatControl>();
    // The handler captures `this`, so the subscription is kept for OnDestroy to end.
    _spawnSubscription =
        NavBoatControl::OnBoatSpawn.Subscribe([this](NavBoatControl& boat) { HandleBoatSpawn(boat); });
}

void SailControl::OnDestroy() {
    _spawnSubscription.Unsubscribe();
}

float SailControl::SheetSetting() const {
    const engine::Slider* slider = hud::BoomSlider();
    return slider ? slider->value() : boomAngle;
}

void SailControl::FixedUpdate() {
    NavBoatControl* boat = navBoatControl.get();
    if (!boat || boat->isSinking()) return;
    MeasureAngleToWind();
    JibeStep();
    const float off = heading::OffWind(transform());
    JudgeTrim(off);
    const float v = boat->CalculateCurrentMaxSpeed(off);
    // Trim from 0.86 up earns the full speed; below that the speed scales with it, so 0.5 gives
    // half.
    boat->targetSpeed = _sailEffectiveness < 0.86f ? v * _sailEffectiveness : v;
    if (!isJibing) SwingBoom(off, hud::BoomSlider());
    ShapeSails();
    UpdateHeeling();
}

void SailControl::MeasureAngleToWind() {
    previousAngleToWind = _angleToWind;
    _angleToWind = heading::ToWind(transform());
}

void SailControl::JibeStep() {
    const float a = _angleToWind, prev = previousAngleToWind;
    // A jibe is the stern passing through the wind: 178 to 183 starts one here, 183 to 178 on the
    // next line. The ten-degree windows keep out a turn through the bow, such as 5 to 355, and a
    // previous angle of 0 counts as no reading yet.
    if (a >= 180 && a < 190 && prev != 0 && prev <= 180 && !isJibing) StartJibe(0);
    if (a <= 180 && a > 170 && prev != 0 && prev >= 180 && !isJibing) StartJibe(0);
    if (isJibing) {
        // With a start of 40, an end of -40 and 0.5 s to swing, 0.125 s gives t = 0.25 and a yaw
        // of 20.
        const float t = engine::Mathf::Clamp01((engine::Time::time() - lerpTimer) / _jibDuration);
        const engine::Quaternion pose = engine::Quat::Euler(0, lerpStart + (lerpEnd - lerpStart) * t, 0);
        if (mastPivot) mastPivot->SetLocalRotation(pose);
        if (jibPivot) jibPivot->SetLocalRotation(pose);
        // Lands exactly on the end angle and unlocks the sliders; with the flag cleared, SwingBoom
        // takes over in this same step.
        if (t > 0.99f) {
            isJibing = false;
            const engine::Quaternion end = engine::Quat::Euler(0, lerpEnd, 0);
            if (mastPivot) mastPivot->SetLocalRotation(end);
            if (jibPivot) jibPivot->SetLocalRotation(end);
            SetSlidersInteractable(true);
        }
    }
    previousAngleToWind = _angleToWind;
}

void SailControl::StartJibe(float /*negative*/) {
    SetSlidersInteractable(false);
    isJibing = true;
    lerpTimer = engine::Time::time();
    // Without a mast both ends are 0, yet the sliders stay locked for the whole duration.
    const float y = mastPivot ? heading::SignedLocalYaw(*mastPivot) : 0.0f;
    lerpStart = y;
    lerpEnd = -y;
}

void SailControl::SetSlidersInteractable(bool on) {
    if (engine::Slider* boom = hud::BoomSlider()) boom->SetInteractable(on);
    if (engine::Slider* rudder = hud::RudderSlider()) rudder->SetInteractable(on);
}

void SailControl::JudgeTrim(float off) {
    const bool running = navBoatControl->currentPointOfSail == PointOfSail::Run;
    optimalAngle = off * (running ? 0.4f : 0.33f);
    float e = 0;
    // Effectiveness peaks at 1 when the sheet equals the best angle and falls off on both sides.
    // At 90 off the wind the best angle is 29.7; a sheet of 59.4 gives e = 0.5, which the exponent
    // 2.4 cuts to about 0.19. At or inside `inIronsAngle` it stays 0.
    if (off > inIronsAngle) e = optimalAngle / (std::abs(SheetSetting() - optimalAngle) + optimalAngle);
    _sailEffectiveness = std::pow(e, SailEffectivenessExponent);
}

void SailControl::SwingBoom(float off, const engine::Slider* slider) {
    // The slider counts as a fraction of its own maximum: 45 of 90 with a `maxBoomAngle` of 80
    // gives 40 degrees.
    float b = slider ? (slider->maxValue() != 0 ? slider->value() / slider->maxValue() * maxBoomAngle : 0.0f)
                     : boomAngle;
    b = Clamp(b, 0.0f, maxBoomAngle);
    // Forward of the beam the boom goes out no further than the wind angle: 40 off the wind holds
    // a sheet of 60 to 40.
    if (off <= 90) b = std::min(b, off);
    const float side = _angleToWind >= 180 ? 1.0f : -1.0f;
    if (!mastPivot) return;
    // Turns at most `_trimSpeed` degrees a second, so 180 allows 3.6 degrees in a 0.02 s step. The
    // jib copies the mast's result.
    const engine::Quaternion next =
        engine::Quat::RotateTowards(mastPivot->localRotation(), engine::Quat::Euler(0, b * side, 0),
                                    _trimSpeed * engine::Time::deltaTime());
    mastPivot->SetLocalRotation(next);
    if (jibPivot) jibPivot->SetLocalRotation(next);
}

void SailControl::ShapeSails() {
    // Folds the angle into 0..180 and keeps the side in `k`: 270 becomes 90 with k = 1, while 90
    // stays 90 with k = -1.
    float w = _angleToWind, k = -1;
    if (w > 180) {
        w = 360 - w;
        k = 1;
    }
    const float e = _sailEffectiveness > SailEffectivenessThreshold ? 1.0f : _sailEffectiveness;
    const float s = SheetSetting();
    float v;
    if (w >= 115 && !isJibing) {
        v = -k;  // full
    } else if (s < optimalAngle && w < inIronsAngle) {
        v = Clamp(-(_angleToWind / 5 * k), -0.65f, 0.65f);  // luffing head to wind
    } else if (w > 30 && w <= 165 && s < optimalAngle) {
        v = -k;  // sheeted in hard: full, if slow
    } else if (w > 165 && s < optimalAngle) {
        // Reached only during a jibe, since the first branch takes these angles otherwise. The
        // sail empties toward dead astern: full at 165, half at 172.5, 0 at 180.
        v = -(k * (180 - w) / 15);
    } else {
        v = -(k * e);  // eased too far: part full, part flapping
    }
    SetSailShape(v);
}

void SailControl::SetSailShape(float value) {
    if (sailAnimator) sailAnimator->SetFloat("sailtrim", value);
    if (jibAnimator) jibAnimator->SetFloat("jibTrim", value);
}

// Needs `navBoatControl` set, which FixedUpdate checks first. A wind angle of 90 with a curve
// value of 1, effectiveness 0.5 and `_heelAngle` 10 gives -5.
float SailControl::TargetHeel() const {
    float w = _angleToWind, k = -1;
    if (w > 180) {
        w = 360 - w;
        k = 1;
    }
    const engine::Rigidbody* body = navBoatControl->rigidbody();
    if ((body && body->isKinematic()) || navBoatControl->currentPointOfSail == PointOfSail::InIrons) return 0;
    return k * windAngleHeelCurve.Evaluate(w) * _sailEffectiveness * _heelAngle;
}

void SailControl::DampHeel() {
    // The smoothing time is the inverse of `_heelSpeed`, so 3 means about a third of a second and
    // a larger value heels faster.
    boatHeel = engine::Mathf::SmoothDampAngle(boatHeel, TargetHeel(), heelVelocity, 1.0f / _heelSpeed,
                                              engine::Time::deltaTime());
}

void SailControl::UpdateHeeling() {
    DampHeel();
    if (!boatModel) return;
    const engine::Vector3 e = transform().eulerAngles();
    boatModel->transform().SetRotation(engine::Quat::Euler(e.x, e.y, boatHeel));
}

void SailControl::HandleBoatSpawn(NavBoatControl& boat) {
    // The event reports other boats too. For its own boat, angle and velocity are both cleared, or
    // the damping would carry the old roll into the new start.
    if (&boat != navBoatControl.get()) return;
    boatHeel = 0;
    heelVelocity = 0;
    if (!boatModel) return;
    const engine::Vector3 e = transform().eulerAngles();
    boatModel->transform().SetRotation(engine::Quat::Euler(e.x, e.y, 0));
}

void SailControl::Inspect(engine::Inspector& inspector) const {
    inspector.Field("angleToWind", _angleToWind);
    inspector.Field("optimalAngle", optimalAngle);
    inspector.Field("sailEffectiveness", _sailEffectiveness);
    inspector.Field("sheetSetting", SheetSetting());
    inspector.Field("isJibing", isJibing);
    inspector.Field("boomYaw", mastPivot ? heading::SignedLocalYaw(*mastPivot) : 0.0f);
    inspector.Field("sailtrim", sailAnimator ? sailAnimator->GetFloat("sailtrim") : 0.0f);
    inspector.Field("boatHeel", boatHeel);
    inspector.Field("heelAngle", _heelAngle);
    inspector.Field("heelSpeed", _heelSpeed);
    inspector.Field("trimSpeed", _trimSpeed);
    inspector.Field("jibDuration", _jibDuration);
}
