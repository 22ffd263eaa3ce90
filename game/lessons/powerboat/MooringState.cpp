/*
 * Runs the mooring exercise from outside signals: StartWinning begins a countdown and StopWinning
 * abandons it. A countdown that completes hands over to the won sequence, which stops the boat's
 * drive, hides the controls and goes to the win state after a delay. Collisions lower the score
 * and at 0 end the attempt through Fail, unless the win has already begun.
 */
#include "game/lessons/powerboat/MooringState.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "game/lessons/powerboat/PowerboatLessonKit.h"
#include "game/powerboat/BoatEngine.h"
#include "game/sailing/PlayerBoat.h"

namespace kit = powerboat_lesson;

void MooringState::Enter() {
    Subscribe();
    if (PlayerBoat* boat = PlayerBoat::instance()) boat->ClearBoatWake();
    kit::Show(powerboatControls.get(), true);
    SetScore(initialScore);
    ShowScore(true);
    _isRunning = true;
}

void MooringState::Exit() {
    Unsubscribe();
    kit::Show(powerboatControls.get(), false);
    ShowScore(false);
    kit::CutEngines(leftEngine.get(), rightEngine.get());
    _isRunning = false;
    // Stops a pending countdown or win sequence, so neither can finish after the exercise has been
    // left.
    CancelSequences();
}

void MooringState::StartWinning() {
    if (!_isRunning || _winning || _won) return;
    _winning = StartCoroutine(WinningCountdown());
}

// Clearing the handle matters, because StartWinning refuses to begin while it is set. Once the won
// sequence has started this no longer undoes the win, since that runs under its own handle.
void MooringState::StopWinning() {
    StopCoroutine(_winning);
    _winning.reset();
}

engine::Coroutine MooringState::WinningCountdown() {
    co_await engine::WaitForSeconds{winTime};
    // The countdown clears its own handle as it ends; from here _won is what blocks a new start, a
    // failure or a loss of points.
    _winning.reset();
    _won = StartCoroutine(WonSequence());
}

engine::Coroutine MooringState::WonSequence() {
    kit::SetSliders({leftPowerboatSlider.get(), rightPowerboatSlider.get()}, 0);
    kit::StopLevers(leftEngine.get(), rightEngine.get());
    kit::Show(powerboatControls.get(), false);
    kit::Play(kit::Sound::Correct);
    co_await engine::WaitForSeconds{winDelay};
    GoToWinState();
}

void MooringState::OnCollision() {
    if (_won) return;
    SetScore(std::max(_score - scoreLossPerCollision, 0));
    if (_score == 0) Fail();
}

void MooringState::Fail() {
    if (!_isRunning || _won || _failure) return;
    StopWinning();
    StartFailure(scoreFailMsg);
}

void MooringState::OnFailureStarts() {
    kit::StopLevers(leftEngine.get(), rightEngine.get());
}

void MooringState::CancelSequences() {
    ScoredExerciseState::CancelSequences();
    StopWinning();
    StopCoroutine(_won);
    _won.reset();
}

void MooringState::Inspect(engine::Inspector& inspector) const {
    ScoredExerciseState::Inspect(inspector);
    inspector.Field("countingDown", countingDown());
    inspector.Field("won", won());
}
