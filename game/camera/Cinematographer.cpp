/*
 * Moves the main camera from station to station on the engine's clock, swapping captions, then
 * enables the follow camera. RollCamera sets the first pose and starts the clock; Update then
 * decides each frame whether to advance, end or keep blending. currentIndex ties station, caption
 * and time together, and both timers restart when a move begins. Update does nothing while
 * hasStarted is false.
 */
#include "game/camera/Cinematographer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/camera/HoverFollowCam.h"

namespace Quat = engine::Quat;

namespace {

engine::Transform* MainCameraTransform() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? &camera->transform() : nullptr;
}

}  // namespace

engine::Transform* Cinematographer::Station(int index) const {
    if (index < 0 || index >= static_cast<int>(quaternions.size())) return nullptr;
    // An empty reference gives null just as an index out of range does, so a gap in the list ends
    // the tour there.
    return quaternions[static_cast<size_t>(index)].get();
}

void Cinematographer::ShowCaption(int index, bool show) const {
    if (index < 0 || index >= static_cast<int>(textUIObjects.size())) return;
    if (engine::GameObject* caption = textUIObjects[static_cast<size_t>(index)].get())
        caption->SetActive(show);
}

float Cinematographer::TimeAt(int index) const {
    // A station without its own time is passed through after the move there.
    if (index < 0 || index >= static_cast<int>(timeAtEachObject.size())) return lerpDuration;
    return timeAtEachObject[static_cast<size_t>(index)];
}

void Cinematographer::RollCamera() {
    engine::Transform* station = Station(currentIndex);
    engine::Transform* camera = MainCameraTransform();
    // Checked before any state changes, so a failed start leaves the tour as it was and can be
    // tried again.
    if (!station || !camera) {
        engine::Log::Warning("Cinematographer on '" + gameObject().name +
                             "' has no station or no main camera to roll; the tour does not start");
        return;
    }
    pauseTimer = engine::Time::time();
    camera->SetPositionAndRotation(station->position(), station->rotation());
    ShowCaption(currentIndex, true);
    hasStarted = true;
}

void Cinematographer::GotoNextPosition() {
    const float now = engine::Time::time();
    pauseTimer = now;
    lerpTimer = now;
    ShowCaption(currentIndex, false);
    currentIndex += 1;
    ShowCaption(currentIndex, true);
    engine::Transform* camera = MainCameraTransform();
    engine::Transform* station = Station(currentIndex);
    if (!camera || !station) return;
    // The blend starts from the camera's present pose, not the last station's, so a move cut short
    // by a brief station time carries on without a jump.
    lerpStart = camera->rotation();
    lerpPositionStart = camera->position();
    lerpEnd = station->rotation();
    lerpPositionEnd = station->position();
    isLerping = true;
}

void Cinematographer::EndTour() {
    ShowCaption(currentIndex, false);
    if (engine::Camera* camera = engine::Camera::main()) {
        if (auto* follow = camera->GetComponent<HoverFollowCam>()) follow->SetEnabled(true);
    }
    hasStarted = false;
}

void Cinematographer::Update() {
    if (!hasStarted) return;
    const float now = engine::Time::time();
    // The wait includes the move: 5 seconds at a station with lerpDuration 3 leaves 2 standing
    // still.
    if (now - pauseTimer > TimeAt(currentIndex)) {
        if (Station(currentIndex + 1)) {
            GotoNextPosition();
        } else {
            EndTour();
            return;
        }
    }
    if (!isLerping) return;
    engine::Transform* camera = MainCameraTransform();
    if (!camera) return;
    // A zero or negative duration counts as finished, which avoids the division and jumps straight
    // to the station.
    const float f = lerpDuration > 0 ? (now - lerpTimer) / lerpDuration : 1.0f;
    if (f > 0.9999f) {
        camera->SetPositionAndRotation(lerpPositionEnd, lerpEnd);
        isLerping = false;
        return;
    }
    // At f = 0.25, s is 0.0625 * 2.5 = 0.156, so the position starts slowly; the rotation takes
    // plain f.
    const float s = f * f * (3.0f - 2.0f * f);  // eased in and out
    camera->SetPositionAndRotation(engine::Vec::LerpUnclamped(lerpPositionStart, lerpPositionEnd, s),
                                   Quat::Lerp(lerpStart, lerpEnd, f));
}

void Cinematographer::Inspect(engine::Inspector& out) const {
    out.Field("currentIndex", currentIndex);
    out.Field("hasStarted", hasStarted);
    out.Field("isLerping", isLerping);
    out.Field("pauseTimer", pauseTimer);
    out.Field("lerpTimer", lerpTimer);
    out.Field("lerpDuration", lerpDuration);
    out.Field("stations", static_cast<int>(quaternions.size()));
}
