#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

// A scripted move of the camera between two fixed poses, given by the first and second child markers of
// the object it sits on (read when it first runs). The points-of-sail lesson swings its camera with it.
class QuaternionLerp : public engine::Behaviour {
public:
    engine::Quaternion lerpStart{1, 0, 0, 0};
    engine::Quaternion lerpEnd{1, 0, 0, 0};
    engine::Vector3 lerpPosStart{0};
    engine::Vector3 lerpPosEnd{0};
    bool isLerping = false;
    float lerpTimer = 0;
    float lerpDuration = 0;

    // Puts the camera in the start pose at once and moves it to the end pose over `duration` seconds of
    // game time.
    void StartLerp(float duration);

    void Start() override;
    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    // Reads the poses from the two child markers; false (and a warning) when they are missing.
    bool ReadPoses();
    bool _posesRead = false;
};
