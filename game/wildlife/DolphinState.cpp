/*
 * Finds the state machine on entry, so an overriding Enter must call this one before using
 * `stateMachine`.
 */
#include "game/wildlife/DolphinState.h"

#include "game/wildlife/DolphinStateMachine.h"

void DolphinState::Enter() {
    State::Enter();
    stateMachine = GetComponentInParent<DolphinStateMachine>();
}
