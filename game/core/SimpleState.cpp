/*
 * Sets the running flag before raising the matching event, so OnStateEnter listeners already read
 * isRunning as true and OnStateExit listeners as false.
 */
#include "game/core/SimpleState.h"

#include "engine/core/Inspector.h"

void SimpleState::Enter() {
    State::Enter();
    _isRunning = true;
    events.OnStateEnter.Invoke();
}

void SimpleState::Exit() {
    State::Exit();
    _isRunning = false;
    events.OnStateExit.Invoke();
}

void SimpleState::Inspect(engine::Inspector& inspector) const {
    inspector.Field("stateName", _stateName);
    inspector.Field("isRunning", _isRunning);
}
