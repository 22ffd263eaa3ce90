/*
 * Waits until the listed sliders sit in the goal band together, then switches to the win state
 * after a delay. Update does the checking, and _pendingSwitch both holds the delayed switch and
 * keeps the win from being announced twice. Enter and Exit clear it, so no switch from an earlier
 * run survives.
 */
#include "game/lessons/powerboat/SliderSettingState.h"

#include "engine/core/Inspector.h"
#include "engine/ui/Slider.h"
#include "game/core/StateMachine.h"
#include "game/lessons/powerboat/PowerboatLessonKit.h"

void SliderSettingState::Enter() {
    _isRunning = true;
    StopCoroutine(_pendingSwitch);
    _pendingSwitch.reset();
    OnEnter.Invoke();
}

void SliderSettingState::Exit() {
    _isRunning = false;
    StopCoroutine(_pendingSwitch);
    _pendingSwitch.reset();
    OnExit.Invoke();
}

void SliderSettingState::Update() {
    if (!_isRunning) return;
    bool allInBand = !testSliders.empty();
    for (auto& slider : testSliders) {
        if (!slider) continue;
        // The lower limit is applied first, so the upper one wins if they cross: with 1 and -1, a
        // slider at 0 goes to 1 and then to -1.
        if (slider->value() < minSliderValue) slider->SetValue(minSliderValue);
        if (slider->value() > maxSliderValue) slider->SetValue(maxSliderValue);
        const float v = slider->value();
        if (v < minGoalValue || v > maxGoalValue) allInBand = false;
    }
    // Once the switch is pending, leaving the band no longer cancels it.
    if (!allInBand || _pendingSwitch) return;
    powerboat_lesson::Play(powerboat_lesson::Sound::Correct);
    OnWin.Invoke();
    _pendingSwitch = StartCoroutine(SwitchAfterDelay());
}

engine::Coroutine SliderSettingState::SwitchAfterDelay() {
    // Even without a delay it waits a frame, so the state is not left from inside Update.
    if (winDelay > 0)
        co_await engine::WaitForSeconds{winDelay};
    else
        co_await engine::NextFrame{};
    // Dropped before the switch, since Exit would otherwise stop this running coroutine.
    _pendingSwitch.reset();
    if (stateMachine) stateMachine->SetCurrentState(winState.get());
}

void SliderSettingState::Inspect(engine::Inspector& inspector) const {
    inspector.Field("isRunning", _isRunning);
    inspector.Field("winPending", winPending());
    inspector.Field("minGoalValue", minGoalValue);
    inspector.Field("maxGoalValue", maxGoalValue);
}
