#pragma once

#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "game/core/State.h"

class DolphinStateMachine;

// The pod swims alongside the learner's boat: its anchor rides at an offset in the boat's frame, further
// ahead the faster the boat goes, and the flock speeds up or eases off with how far the pod is from that
// point. After a while it goes back to roaming, and the flock's own settings come back.
class DolphinFollowState : public State {
public:
    DolphinStateMachine* stateMachine = nullptr;
    float followDurationMin = 60;  // seconds
    float followDurationMax = 120;
    engine::Vector3 offset{0};             // in the boat's frame
    engine::Vector3 offsetSpeedScalar{0};  // in the boat's frame, per metre a second of boat speed
    float lerpStrength = 1;
    // From the distance between the pod and where it should be to the flock's speeds and acceleration.
    engine::AnimationCurve maxSpeedForDist = engine::AnimationCurve::Linear(0, 5, 30, 14);
    engine::AnimationCurve minSpeedForDist = engine::AnimationCurve::Linear(0, 2, 30, 6);
    engine::AnimationCurve accelForDist = engine::AnimationCurve::Linear(0, 3, 30, 10);
    // How often each swimmer is made to pick a new place round the anchor while following, so the pod
    // weaves about the boat instead of settling into one formation; 0 leaves the flock's own delay.
    float followWaypointDelay = 2.5f;
    float offscreenSpeedBoost = 10;  // lets a swimmer left behind catch up out of sight
    bool running = false;
    float startTime = 0;
    float followDuration = 0;
    engine::Vector3 targetPodPosition{0};
    float podToTargetDist = 0;
    float originalMinSpeed = 0;
    float originalMaxSpeed = 0;
    float originalAcceleration = 0;
    float originalWaypointFrequency = 0;

    void Enter() override;
    void Exit() override;
    void LateUpdate() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void SetBoost(float boost);
};
