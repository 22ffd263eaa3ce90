/*
 * Moves a camera from one stored pose to another along game time. StartLerp puts the object in the
 * start pose and notes the clock; Update then works out the progress from that note each frame and
 * disarms itself on arrival. Both need the poses from ReadPoses, which Start calls early and
 * StartLerp calls again in case it runs first.
 */
#include "game/camera/QuaternionLerp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/ui/screen/Accessibility.h"

namespace Quat = engine::Quat;

void QuaternionLerp::Start() {
    ReadPoses();
}

bool QuaternionLerp::ReadPoses() {
    // The markers are children of the object that moves, so they travel with it. Only the first
    // successful reading is kept; reading again after a swing would give shifted poses.
    if (_posesRead) return true;
    engine::Transform& self = transform();
    if (self.childCount() < 2) {
        engine::Log::Warning("QuaternionLerp on '" + gameObject().name +
                             "' needs two child pose markers (start and end); the camera stays where it is");
        // _posesRead stays false here, so a later StartLerp tries again.
        return false;
    }
    const engine::Transform* start = self.GetChild(0);
    const engine::Transform* end = self.GetChild(1);
    lerpStart = start->rotation();
    lerpPosStart = start->position();
    lerpEnd = end->rotation();
    lerpPosEnd = end->position();
    _posesRead = true;
    return true;
}

void QuaternionLerp::StartLerp(float duration) {
    // A lesson may ask before this object has run for the first time.
    if (!ReadPoses()) return;
    transform().SetPositionAndRotation(lerpPosStart, lerpStart);
    // With reduced motion the camera does not swing: it is at the end at once.
    lerpDuration = accessibility::ReducedMotion() ? 0.0f : duration;
    lerpTimer = engine::Time::time();
    isLerping = true;
}

void QuaternionLerp::Update() {
    if (!isLerping) return;
    // lerpTimer holds the start time, not the time passed: started at 10 with a duration of 2,
    // time 11 gives 0.5 and time 13 gives 1.5, clamped to 1 below. A duration of 0 counts as
    // finished and avoids the division.
    const float f = lerpDuration > 0 ? (engine::Time::time() - lerpTimer) / lerpDuration : 1.0f;
    const float t = engine::Mathf::Clamp01(f);
    transform().SetPositionAndRotation(engine::Vec::LerpUnclamped(lerpPosStart, lerpPosEnd, t),
                                       Quat::Lerp(lerpStart, lerpEnd, t));
    if (f > 0.9999f) {
        transform().SetRotation(lerpEnd);
        isLerping = false;
    }
}

void QuaternionLerp::Inspect(engine::Inspector& out) const {
    out.Field("isLerping", isLerping);
    out.Field("lerpStart", lerpStart);
    out.Field("lerpEnd", lerpEnd);
    out.Field("lerpPosStart", lerpPosStart);
    out.Field("lerpPosEnd", lerpPosEnd);
    out.Field("lerpTimer", lerpTimer);
    out.Field("lerpDuration", lerpDuration);
}
