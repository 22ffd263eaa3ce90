/*
 * Poses a display boat's rig each frame from its heading and the wind. Update measures the angle
 * to the wind, picks the side the sails fill on, then turns mast and jib partly back against the
 * hull. An angle kept from earlier frames settles the side dead downwind.
 */
#include "game/sailing/BoatBase.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "game/sailing/Heading.h"
#include "game/sailing/WindManager.h"

namespace {
constexpr float kRigFollowShare = 0.34f;
bool OffDeadDownwind(float angle) {
    return angle > 182 || angle < 178;
}
}  // namespace

void BoatBase::SetSail(float value) {
    if (blendShape) blendShape->SetFloat("sailtrim", value);
    if (jibAnimator) jibAnimator->SetFloat("jibTrim", value);
}

void BoatBase::Update() {
    if (!rotateMast) return;
    // Runs before the new measurement, so it keeps an earlier frame's angle.
    if (OffDeadDownwind(angleWRTWind)) lastAngleWRTWind = angleWRTWind;
    if (WindManager* wind = WindManager::s_instance.get()) directionWindComingFrom = wind->directionOfWind;
    boatDirection = transform().forward();
    angleWRTWind = engine::Vec::Angle(directionWindComingFrom, boatDirection);
    blendFloatValue = 0;
    const float yaw = heading::Yaw(transform());
    if (yaw > 180) {
        // Angle is unsigned, so headings past 180 are mirrored: with the wind from yaw 0, a yaw of
        // 270 measures 90 and becomes 270.
        angleWRTWind = 360 - angleWRTWind;
        blendFloatValue = -1;
    } else if (yaw > 10 && yaw < 180) {
        blendFloatValue = 1;
    }
    if (std::isnan(angleWRTWind)) angleWRTWind = 0;
    if (std::isnan(blendFloatValue)) blendFloatValue = 0;
    SetSail(blendFloatValue);
    if (OffDeadDownwind(angleWRTWind)) {
        // A local yaw of 90 turns the rig about -30.6 degrees. Near dead downwind the last pose
        // stays, because the short way round changes side there.
        const engine::Quaternion pose = engine::Quat::Slerp(
            engine::Quat::identity, engine::Quat::Inverse(transform().localRotation()), kRigFollowShare);
        if (mast) mast->transform().SetLocalRotation(pose);
        if (jibPivot) jibPivot->SetLocalRotation(pose);
    }
    if (angleWRTWind == 180 && lastAngleWRTWind != 180) SetSail(lastAngleWRTWind > 180 ? -1.0f : 1.0f);
}

void BoatBase::Inspect(engine::Inspector& inspector) const {
    inspector.Field("rotateMast", rotateMast);
    inspector.Field("angleWRTWind", angleWRTWind);
    inspector.Field("lastAngleWRTWind", lastAngleWRTWind);
    inspector.Field("blendFloatValue", blendFloatValue);
}
