#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/StateMachine.h"

namespace engine {
class Flock;
}

// Drives the dolphin pod: its object is the anchor the flock swims towards, its states (roam, follow) sit on
// the same object and move that anchor. Ten times a second it takes the pod's position as the mean of the
// swimmers, which the states read to judge how far the pod is from where it should be.
class DolphinStateMachine : public StateMachine {
public:
    engine::Ref<State> startingState;  // entered when the machine first runs
    engine::Ref<engine::Flock> _school;
    float podPosUpdateRate = 10;  // updates a second
    engine::Vector3 _averageDolphinPosition{0};

    engine::Flock* school() const { return _school.get(); }
    engine::Vector3 podPosition() const { return _averageDolphinPosition; }
    // The pod position now, without waiting for the next update (also what the update does).
    void UpdatePodPosition();

    void Start() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    engine::Coroutine TrackPod();
};
