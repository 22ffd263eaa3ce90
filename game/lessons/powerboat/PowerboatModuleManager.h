#pragma once

#include "engine/core/Ref.h"
#include "game/core/BaseLevelManager.h"

namespace engine {
class GameObject;
}
class State;
class StateMachine;

// The powerboat lesson's manager. It enters the first state once the lesson's record is loaded; from then
// on each exercise names the state that follows it, as the scene wired them.
class PowerboatModuleManager : public BaseLevelManager {
public:
    engine::Ref<StateMachine> moduleStateMachine;
    engine::Ref<State> initialState;
    engine::Ref<engine::GameObject> powerboatUI;

    // Starts (or restarts) the lesson at its first state; also the summary's continue.
    void StartGame();
    // Shows or hides the speedometer, the compass and the powerboat's controls.
    void ShowGameplayUI(bool value);
    // The lesson's last exercise is won: analytics and the rate-the-app count.
    void ReportCompleted();

    void Inspect(engine::Inspector& inspector) const override;

protected:
    void LevelDataLoaded() override;

private:
    float _startTime = 0;
    int _completions = 0;
};
