#pragma once

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/State.h"

namespace engine {
class Slider;
}
class StateMachine;

// "Set both throttles ahead": holds the controls inside a range while it runs, and passes when every one of
// them sits in the goal band.
class SliderSettingState : public State {
public:
    engine::Ref<StateMachine> stateMachine;
    engine::Ref<State> winState;
    float winDelay = 0;
    std::vector<engine::Ref<engine::Slider>> testSliders;
    // The defaults leave every slider at -1: a scene sets a real range.
    float minSliderValue = 1;
    float maxSliderValue = -1;
    float minGoalValue = 0.5f;
    float maxGoalValue = 1;
    engine::EventList<> OnEnter;
    engine::EventList<> OnWin;
    engine::EventList<> OnExit;

    bool isRunning() const { return _isRunning; }
    bool winPending() const { return static_cast<bool>(_pendingSwitch); }

    void Enter() override;
    void Exit() override;
    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    engine::Coroutine SwitchAfterDelay();
    bool _isRunning = false;
    engine::CoroutineHandle _pendingSwitch;
};
