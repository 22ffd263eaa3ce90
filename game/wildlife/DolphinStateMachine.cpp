#include "game/wildlife/DolphinStateMachine.h"

#include <algorithm>

#include "engine/anim/Flock.h"
#include "engine/core/Inspector.h"

void DolphinStateMachine::Start() {
    UpdatePodPosition();
    if (State* first = startingState.get()) SetCurrentState(first);
    StartCoroutine(TrackPod());
}

void DolphinStateMachine::UpdatePodPosition() {
    if (engine::Flock* flock = _school.get()) _averageDolphinPosition = flock->Centre();
}

engine::Coroutine DolphinStateMachine::TrackPod() {
    // A rate of zero or less would spin without waiting: hold it at one update a frame at the most.
    const float interval = podPosUpdateRate > 0 ? 1.0f / podPosUpdateRate : 0.0f;
    while (true) {
        if (interval > 0)
            co_await engine::WaitForSeconds{interval};
        else
            co_await engine::NextFrame{};
        UpdatePodPosition();
    }
}

void DolphinStateMachine::Inspect(engine::Inspector& inspector) const {
    StateMachine::Inspect(inspector);
    inspector.Field("podPosition", _averageDolphinPosition);
    inspector.Field("podPosUpdateRate", podPosUpdateRate);
}
