/*
 * Poses a boat's mast and sail from its angle to the wind alone, without sail physics. UpdateMast
 * must run first, because it computes the angle that UpdateSail reads. It also compares that angle
 * with the previous frame's to detect a jibe, which then drives the mast until the timed swing
 * ends.
 */
#include "game/sailing/GhostBoatAnimator.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "game/sailing/Heading.h"
#include "game/sailing/WindManager.h"

namespace {
constexpr float kMastFollowShare = 0.33f;
}  // namespace

void GhostBoatAnimator::Update() {
    UpdateMast();
    UpdateSail();
}

void GhostBoatAnimator::UpdateMast() {
    lastAngleWRTWind = angleWRTWind;
    // Without a wind manager the last known direction stays in use.
    if (WindManager* wind = WindManager::s_instance.get()) directionWindComingFrom = wind->directionOfWind;
    boatDirection = transform().forward();
    float angle = engine::Vec::Angle(boatDirection, directionWindComingFrom);
    // The angle between two vectors stops at 180, so yaws above 180 are mirrored: with the wind
    // from +Z, yaw 200 measures 160 and becomes 200.
    if (heading::Yaw(transform()) > 180) angle = 360 - angle;
    angleWRTWind = std::isnan(angle) ? 0.0f : angle;

    const float a = angleWRTWind, last = lastAngleWRTWind;
    // A jibe is a crossing of 180 that lands within ten degrees of it, such as 175 to 183 or back.
    // An earlier angle of 0, the initial value, does not count.
    const bool bearingAwayToStarboard = a >= 180 && a < 190 && last > 0 && last <= 180;
    const bool bearingAwayToPort = a > 170 && a <= 180 && last >= 180 && last != 0;
    if (!isJibing && (bearingAwayToStarboard || bearingAwayToPort) && mast) {
        isJibing = true;
        lerpTimer = engine::Time::time();
        lerpStart = heading::SignedLocalYaw(mast->transform());
        // The swing ends at the mirror image of its start: 60 goes to -60.
        lerpEnd = -lerpStart;
    }
    if (!mast) return;
    if (isJibing) {
        const float t = (engine::Time::time() - lerpTimer) / lerpDuration;
        float yaw = engine::Mathf::Lerp(lerpStart, lerpEnd, t);
        if (t > 0.99f) {
            isJibing = false;
            yaw = lerpEnd;
        }
        mast->transform().SetLocalRotation(engine::Quat::Euler(0, yaw, 0));
    } else {
        // The full inverse would cancel the boat's own turn. A 0.33 share turns the mast about 30
        // degrees back for a boat yawed 90.
        mast->transform().SetLocalRotation(engine::Quat::Slerp(
            engine::Quat::identity, engine::Quat::Inverse(transform().localRotation()), kMastFollowShare));
    }
}

void GhostBoatAnimator::UpdateSail() {
    sailEffectiveness = 0.6f;
    blendFloatValue = 0.6f;
    const bool starboardSide = angleWRTWind > 180;
    // Both sides fold onto 0 to 180, and s carries the side.
    const float a = starboardSide ? 360 - angleWRTWind : angleWRTWind;
    const float s = starboardSide ? 1.0f : -1.0f;
    float trim;
    if (a > 5 && a <= 165) {
        blendFloatValue = s * a / 5;
        trim = starboardSide ? -1.0f : 1.0f;
    } else if (a < 5) {
        trim = -(s * a / 5);
    } else if (a > 165) {
        // Trim shrinks to 0 towards dead downwind: 172.5 gives 0.5, and its mirror 187.5 gives
        // -0.5.
        trim = -(s * (180 - a) / 15);
    } else {
        trim = s * -0.6f;
    }
    if (blendShape) blendShape->SetFloat("sailtrim", trim);
}

void GhostBoatAnimator::Inspect(engine::Inspector& inspector) const {
    inspector.Field("angleWRTWind", angleWRTWind);
    inspector.Field("lastAngleWRTWind", lastAngleWRTWind);
    inspector.Field("isJibing", isJibing);
    inspector.Field("blendFloatValue", blendFloatValue);
    inspector.Field("sailtrim", blendShape ? blendShape->GetFloat("sailtrim") : 0.0f);
}
