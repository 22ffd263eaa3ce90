/*
 * Scores a slow drive through a course: collisions and time out of bounds take points, while Win,
 * Fail and OutOfBounds are entry points that do nothing unless the state runs. Three coroutines
 * may be pending: the win delay, the repeated out-of-bounds loss and the inherited failure.
 * CancelSequences covers all three, and a restart, a sinking and Exit go through it. An
 * initialScore of zero or less turns scoring off.
 */
#include "game/lessons/powerboat/SlowSpeedManeuveringState.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/physics/Rigidbody.h"
#include "game/lessons/powerboat/PowerboatLessonKit.h"

namespace kit = powerboat_lesson;

void SlowSpeedManeuveringState::Enter() {
    _isRunning = true;
    Subscribe();
    kit::SetKinematic(boatRigidbody.get(), false);
    kit::Show(powerboatControls.get(), true);
    if (scoring()) {
        SetScore(initialScore);
        ShowScore(true);
    }
}

void SlowSpeedManeuveringState::Exit() {
    _isRunning = false;
    Unsubscribe();
    CancelSequences();
    ShowScore(false);
}

void SlowSpeedManeuveringState::LosePoints(int points) {
    // Held at zero: 5 points less 10 gives 0, not -5.
    SetScore(std::max(_score - points, 0));
    if (scoring() && failAtZero && _score == 0) Fail();
}

void SlowSpeedManeuveringState::OnCollision() {
    LosePoints(collisionScoreLoss);
}

void SlowSpeedManeuveringState::OnSink() {
    // Sets the score without going through LosePoints, so sinking does not start a failure. The
    // controls hidden below come back when the spawn event restarts the test.
    ScoredExerciseState::OnSink();
    kit::Show(powerboatControls.get(), false);
}

void SlowSpeedManeuveringState::OutOfBounds(bool value) {
    if (!_isRunning) return;
    if (value) {
        if (!_outOfBounds) _outOfBounds = StartCoroutine(OutOfBoundsLoss());
    } else {
        StopCoroutine(_outOfBounds);
        _outOfBounds.reset();
    }
}

engine::Coroutine SlowSpeedManeuveringState::OutOfBoundsLoss() {
    // The rate becomes a wait: 2 ticks a second give 0.5 s. The first loss comes before the first
    // wait.
    const float interval = scoreLossFrequency > 0 ? 1.0f / scoreLossFrequency : 1.0f;
    while (true) {
        LosePoints(outOfBoundsScoreLoss);
        co_await engine::WaitForSeconds{interval};
    }
}

void SlowSpeedManeuveringState::Win() {
    if (!_isRunning) return;
    StopCoroutine(_endOfAttempt);
    StopCoroutine(_failure);
    _failure.reset();
    _endOfAttempt = StartCoroutine(WinSequence());
}

engine::Coroutine SlowSpeedManeuveringState::WinSequence() {
    kit::SetSliders({leftPowerboatSlider.get(), rightPowerboatSlider.get()}, 0);
    kit::Show(powerboatControls.get(), false);
    kit::Play(kit::Sound::Correct);
    co_await engine::WaitForSeconds{winEndGameDelay};
    // Cleared first because Exit runs CancelSequences, which would stop this coroutine.
    _endOfAttempt.reset();
    GoToWinState();
}

void SlowSpeedManeuveringState::Fail() {
    if (!_isRunning) return;
    StopCoroutine(_endOfAttempt);
    _endOfAttempt.reset();
    StopCoroutine(_outOfBounds);
    _outOfBounds.reset();
    // Only a scored run at zero blames the score; hitting a boundary with 40 points left shows
    // boundaryFailMsg.
    StartFailure(scoring() && _score == 0 ? scoreFailMsg : boundaryFailMsg);
}

void SlowSpeedManeuveringState::CancelSequences() {
    ScoredExerciseState::CancelSequences();
    StopCoroutine(_endOfAttempt);
    _endOfAttempt.reset();
    StopCoroutine(_outOfBounds);
    _outOfBounds.reset();
}

void SlowSpeedManeuveringState::Inspect(engine::Inspector& inspector) const {
    ScoredExerciseState::Inspect(inspector);
    inspector.Field("outOfBounds", outOfBounds());
    inspector.Field("failAtZero", failAtZero);
}
