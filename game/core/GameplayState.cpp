/*
 * Runs the win as two coroutines in turn: Countdown waits out winTime, then starts Won, which
 * raises OnWin, waits winDelay and switches the machine. The two handles record which phase is
 * under way, and StartWinning and StopWinning test them, so each phase must clear its own handle
 * as it finishes.
 */
#include "game/core/GameplayState.h"

#include "engine/core/Inspector.h"
#include "game/core/StateMachine.h"

void GameplayState::StartWinning() {
    if (!_isRunning || winningSequence.running() || wonSequence.running()) return;
    winningSequence = StartCoroutine(Countdown());
    gameplayEvents.OnStartWinning.Invoke();
}

void GameplayState::StopWinning() {
    if (!winningSequence.running()) return;
    StopCoroutine(winningSequence);
    winningSequence.reset();
    gameplayEvents.OnStopWinning.Invoke();
}

engine::Coroutine GameplayState::Countdown() {
    co_await engine::WaitForSeconds{winTime};
    // Cleared before Won starts, so a StopWinning called from an OnWin listener finds no countdown
    // to call off.
    winningSequence.reset();
    wonSequence = StartCoroutine(Won());
}

engine::Coroutine GameplayState::Won() {
    gameplayEvents.OnWin.Invoke();
    co_await engine::WaitForSeconds{winDelay};
    // The switch exits this state, which stops this very sequence once it next waits or ends.
    if (StateMachine* machine = stateMachine.get()) machine->SetCurrentState(winState.get());
    wonSequence.reset();
}

void GameplayState::Exit() {
    SimpleState::Exit();
    StopAllCoroutines();
    winningSequence.reset();
    wonSequence.reset();
}

void GameplayState::Inspect(engine::Inspector& inspector) const {
    SimpleState::Inspect(inspector);
    inspector.Field("winning", winningSequence.running());
    inspector.Field("won", wonSequence.running());
}
