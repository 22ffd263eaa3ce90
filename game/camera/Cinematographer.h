#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// A scripted tour of the main camera through a list of stations, a caption shown at each; at the end the
// follow camera on the main camera takes over.
class Cinematographer : public engine::Behaviour {
public:
    // ---- settings ----
    std::vector<engine::Ref<engine::Transform>> quaternions;     // station markers: a rotation and a position
    std::vector<engine::Ref<engine::GameObject>> textUIObjects;  // one caption per station
    std::vector<float> timeAtEachObject;  // seconds at each station, counted from the start of the move there
    float lerpDuration = 3;

    // ---- state ----
    int currentIndex = 0;
    bool hasStarted = false;
    float pauseTimer = 0;
    engine::Quaternion lerpStart{1, 0, 0, 0};
    engine::Quaternion lerpEnd{1, 0, 0, 0};
    engine::Vector3 lerpPositionStart{0};
    engine::Vector3 lerpPositionEnd{0};
    float lerpTimer = 0;
    bool isLerping = false;

    // Starts the tour at station `currentIndex` (the last one reached when the tour ran before).
    void RollCamera();
    void GotoNextPosition();

    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    engine::Transform* Station(int index) const;
    void ShowCaption(int index, bool show) const;
    float TimeAt(int index) const;
    void EndTour();
};
