#pragma once

#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/State.h"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine
class InitialStateSaver;
class PlayerBoat;
class StateMachine;

// What the three scored exercises share (slow-speed manoeuvring, docking, mooring): a score from
// `initialScore` that contacts wear down, the failure warning and the restart from the scene's saved
// starting state, and the boat events they listen to while they run.
class ScoredExerciseState : public State {
public:
    engine::Ref<StateMachine> stateMachine;
    engine::Ref<State> winState;
    engine::Ref<InitialStateSaver> initialStateSaver;
    engine::Ref<engine::GameObject> powerboatControls;
    engine::Ref<engine::Slider> leftPowerboatSlider;
    engine::Ref<engine::Slider> rightPowerboatSlider;
    int initialScore = 100;
    float failResetDelay = 3;
    std::string scoreFailMsg;  // a phrase key

    int score() const { return _score; }
    bool isRunning() const { return _isRunning; }
    bool failing() const { return static_cast<bool>(_failure); }
    int restarts() const { return _restarts; }

    void OnDestroy() override;
    void Inspect(engine::Inspector& inspector) const override;

protected:
    void Subscribe();
    void Unsubscribe();
    void SetScore(int value);
    void ShowScore(bool shown);
    // The warning, the controls zeroed and hidden, the wrong sound; after `failResetDelay` the restart.
    void StartFailure(const std::string& messageKey);
    virtual void RestartTest();
    virtual void OnCollision() {}
    virtual void OnSink();
    virtual void CancelSequences();
    // Extra work of the failure sequence before the controls go (the mooring exercise stops the levers).
    virtual void OnFailureStarts() {}
    void GoToWinState();

    int _score = 0;
    bool _isRunning = false;
    int _restarts = 0;
    engine::CoroutineHandle _failure;

private:
    engine::Coroutine FailureSequence(std::string messageKey);
    engine::Subscription _collision;
    engine::Subscription _sink;
    engine::Subscription _spawn;
};
