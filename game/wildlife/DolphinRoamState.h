#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/wildlife/DolphinState.h"

namespace engine {
class Transform;
}

// The pod swims a loop of waypoints for a while; once the roam time is up and the learner is sailing (the
// boat's body is not held kinematic by a lesson), it goes to join the boat.
class DolphinRoamState : public DolphinState {
public:
    std::vector<engine::Ref<engine::Transform>> waypoints;  // the loop, in order
    float roamSpeed = 3;                                    // metres per second of the anchor
    float roamDurationMin = 20;                             // seconds
    float roamDurationMax = 40;
    bool running = false;
    int currentWaypointIndex = 0;
    float startTime = 0;
    float roamDuration = 0;
    float distToBoatSqrd = 0;

    void Enter() override;
    void Exit() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void Inspect(engine::Inspector& inspector) const override;
};
