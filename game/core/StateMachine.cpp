/*
 * Runs a whole state switch inside one guarded call.
 */
#include "game/core/StateMachine.h"

#include "engine/core/Inspector.h"

void StateMachine::Transition(State* state) {
    if (state == _currentState.get() || _inTransition) return;
    _inTransition = true;
    if (State* current = _currentState.get()) current->Exit();
    // During Exit the old state is still the current one; by the time Enter runs, the new one is.
    _currentState = state;
    if (state) state->Enter();
    _inTransition = false;
}

void StateMachine::Inspect(engine::Inspector& inspector) const {
    State* current = _currentState.get();
    inspector.Field("CurrentState", current ? current->stateName() : std::string());
}
