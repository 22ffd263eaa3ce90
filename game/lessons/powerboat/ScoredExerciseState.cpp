/*
 * Runs the common cycle of a scored exercise: keep a score, warn on failure, wait, then put the
 * boat back and start over. Boat events reach the virtual handlers through three subscriptions,
 * but only while _isRunning is set, which a derived state has to do itself. StartFailure launches
 * a coroutine that ends in RestartTest, and a boat spawn leads to the same restart. _failure marks
 * a failure in progress.
 */
#include "game/lessons/powerboat/ScoredExerciseState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/StateMachine.h"
#include "game/core/behaviours/InitialStateSaver.h"
#include "game/lessons/powerboat/PowerboatLessonKit.h"
#include "game/localization/LocalizationManager.h"
#include "game/sailing/PlayerBoat.h"
#include "game/ui/hud/Messages.h"
#include "game/ui/hud/ScoreDisplay.h"

namespace kit = powerboat_lesson;

void ScoredExerciseState::Subscribe() {
    _collision = PlayerBoat::OnBoatCollision.Subscribe([this](PlayerBoat&) {
        if (_isRunning) OnCollision();
    });
    _sink = PlayerBoat::OnBoatSink.Subscribe([this](PlayerBoat&) {
        if (_isRunning) OnSink();
    });
    _spawn = PlayerBoat::OnBoatSpawn.Subscribe([this](PlayerBoat&) {
        if (_isRunning) RestartTest();
    });
}

void ScoredExerciseState::Unsubscribe() {
    _collision.Unsubscribe();
    _sink.Unsubscribe();
    _spawn.Unsubscribe();
}

void ScoredExerciseState::OnDestroy() {
    // The handlers capture this, so they must be gone before the object is.
    Unsubscribe();
}

void ScoredExerciseState::SetScore(int value) {
    _score = value;
    if (ScoreDisplay* display = kit::HudScore()) display->SetScore(value);
}

void ScoredExerciseState::ShowScore(bool shown) {
    kit::ShowWidget(kit::HudScore(), shown);
}

void ScoredExerciseState::StartFailure(const std::string& messageKey) {
    // A second failure replaces the first, so the delay starts again and only one restart follows.
    StopCoroutine(_failure);
    _failure = StartCoroutine(FailureSequence(messageKey));
}

// The key is taken by value so that the coroutine owns its copy and does not depend on the
// caller's string.
engine::Coroutine ScoredExerciseState::FailureSequence(std::string messageKey) {
    if (Messages* messages = kit::HudMessages())
        messages->ShowWarning(LocalizationManager::GetPhrase(messageKey, this));
    kit::SetSliders({leftPowerboatSlider.get(), rightPowerboatSlider.get()}, 0);
    OnFailureStarts();
    kit::Show(powerboatControls.get(), false);
    kit::Play(kit::Sound::Wrong);
    co_await engine::WaitForSeconds{failResetDelay};
    // Dropped before the restart: RestartTest calls CancelSequences, which stops whatever _failure
    // holds, and that would be this coroutine, before it hides the message.
    _failure.reset();
    RestartTest();
    if (Messages* messages = kit::HudMessages()) messages->Hide();
}

void ScoredExerciseState::RestartTest() {
    ++_restarts;
    if (PlayerBoat* boat = PlayerBoat::instance()) {
        boat->ClearBoatWake();
        if (engine::Rigidbody* body = boat->rigidbody()) {
            body->SetVelocity(engine::Vector3(0));
            body->SetAngularVelocity(engine::Vector3(0));
        }
    }
    if (initialStateSaver) initialStateSaver->ResetState();
    kit::Show(powerboatControls.get(), true);
    SetScore(initialScore);
    // Virtual, so a derived state's own pending sequences end here too.
    CancelSequences();
}

void ScoredExerciseState::OnSink() {
    CancelSequences();
    SetScore(0);
}

void ScoredExerciseState::CancelSequences() {
    StopCoroutine(_failure);
    _failure.reset();
}

void ScoredExerciseState::GoToWinState() {
    if (stateMachine) stateMachine->SetCurrentState(winState.get());
}

void ScoredExerciseState::Inspect(engine::Inspector& inspector) const {
    inspector.Field("isRunning", _isRunning);
    inspector.Field("score", _score);
    inspector.Field("failing", failing());
    inspector.Field("restarts", _restarts);
}
