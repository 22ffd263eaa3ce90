/*
 * Runs the docking exercise by polling contact and angle every frame. While enough docking areas
 * are touched at the right angle, Update keeps a timer coroutine alive; if it runs out, Win starts
 * a second coroutine that ends in the win state. Collisions work against this by lowering the
 * score until Fail stops the timer. The two coroutine handles double as state flags, so each must
 * be reset when its coroutine is stopped.
 */
#include "game/lessons/powerboat/DockingState.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Transform.h"
#include "game/lessons/powerboat/PowerboatLessonKit.h"
#include "game/sailing/PlayerBoat.h"

namespace kit = powerboat_lesson;

void DockingState::Enter() {
    Subscribe();
    kit::Show(powerboatControls.get(), true);
    SetScore(initialScore);
    ShowScore(true);
    Guides(false);
    _dockingColliders = 0;
    _isRunning = true;
}

void DockingState::Exit() {
    Unsubscribe();
    CancelSequences();
    kit::Show(powerboatControls.get(), false);
    ShowScore(false);
    OnExit.Invoke();
    _isRunning = false;
}

void DockingState::Guides(bool lit) {
    kit::Show(normalGuides.get(), !lit);
    kit::Show(highlightedGuides.get(), lit);
}

// Compares forward directions alone, as an unsigned angle. With a range of 15, a boat 10 degrees
// off to either side passes, while one lying the opposite way (180) does not.
bool DockingState::Aligned() const {
    PlayerBoat* boat = PlayerBoat::instance();
    if (!boat) return false;
    const engine::Vector3 want = engine::Quat::Euler(dockingRotation) * engine::Vec::forward;
    return engine::Vec::Angle(boat->transform().forward(), want) <= rotationRange;
}

void DockingState::Update() {
    const bool docked = _isRunning && _dockingColliders >= colliderCount && Aligned();
    if (docked) {
        // Without these checks a new timer would start on each docked frame, and again during the
        // win delay.
        if (!_dockingTimer && !_win) {
            Guides(true);
            _dockingTimer = StartCoroutine(DockingTimer());
        }
    } else if (_dockingTimer) {
        // Losing contact or angle discards the time already held; the next attempt waits the full
        // dockTime again.
        Guides(false);
        StopCoroutine(_dockingTimer);
        _dockingTimer.reset();
    }
}

engine::Coroutine DockingState::DockingTimer() {
    co_await engine::WaitForSeconds{dockTime};
    _dockingTimer.reset();
    Win();
}

void DockingState::Win() {
    if (!_isRunning || _win) return;
    _win = StartCoroutine(WinSequence());
}

engine::Coroutine DockingState::WinSequence() {
    kit::Play(kit::Sound::Correct);
    co_await engine::WaitForSeconds{winDelay};
    kit::Show(powerboatControls.get(), false);
    GoToWinState();
}

void DockingState::OnCollision() {
    if (_win) return;  // a bump while the win is under way changes nothing
    // Clamping at 0 lets the test below use equality: a score of 5 less 10 gives 0, not -5.
    SetScore(std::max(_score - scoreLossPerCollision, 0));
    if (_score == 0) Fail();
}

void DockingState::Fail() {
    if (!_isRunning || _win || _failure) return;
    StopCoroutine(_dockingTimer);
    _dockingTimer.reset();
    StartFailure(scoreFailMsg);
}

void DockingState::RestartTest() {
    ScoredExerciseState::RestartTest();
    Guides(false);
}

void DockingState::CancelSequences() {
    ScoredExerciseState::CancelSequences();
    StopCoroutine(_dockingTimer);
    _dockingTimer.reset();
    StopCoroutine(_win);
    _win.reset();
}

void DockingState::Inspect(engine::Inspector& inspector) const {
    ScoredExerciseState::Inspect(inspector);
    inspector.Field("dockingColliders", _dockingColliders);
    inspector.Field("docking", docking());
    inspector.Field("won", won());
}
