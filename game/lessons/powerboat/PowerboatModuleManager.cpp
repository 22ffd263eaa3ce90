/*
 * Starts the lesson's state machine once the level data is in, and times the lesson up to its
 * completion. LevelDataLoaded leads to StartGame, which stamps the time and enters the first
 * state; ReportCompleted later reads that stamp for the analytics event. The manager does not step
 * through the exercises itself.
 */
#include "game/lessons/powerboat/PowerboatModuleManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "game/core/StateMachine.h"
#include "game/lessons/powerboat/PowerboatLessonKit.h"
#include "game/services/AnalyticsHelper.h"
#include "game/ui/hud/CommonUI.h"
#include "game/ui/hud/UICompass.h"
#include "game/ui/hud/UISpeedometer.h"

void PowerboatModuleManager::LevelDataLoaded() {
    BaseLevelManager::LevelDataLoaded();
    StartGame();
}

void PowerboatModuleManager::StartGame() {
    // Stamped on every start, so a continued lesson is timed from its restart.
    _startTime = engine::Time::time();
    if (!moduleStateMachine) return;
    // Entering the first state again (the summary's continue) runs its entry afresh.
    if (moduleStateMachine->CurrentState() == initialState.get())
        moduleStateMachine->SetCurrentState(nullptr);
    moduleStateMachine->SetCurrentState(initialState.get());
}

void PowerboatModuleManager::ShowGameplayUI(bool value) {
    if (CommonUI* hud = CommonUI::instance()) {
        powerboat_lesson::ShowWidget(hud->speedometer(), value);
        powerboat_lesson::ShowWidget(hud->compass(), value);
    }
    // Outside the HUD check, so the boat's own controls switch even when there is no HUD.
    powerboat_lesson::Show(powerboatUI.get(), value);
}

void PowerboatModuleManager::ReportCompleted() {
    // Counted even without analytics. A start at 100 s and a call at 340 s give a duration of 240
    // s.
    ++_completions;
    if (AnalyticsHelper* analytics = AnalyticsHelper::instance()) {
        analytics->SendModeCompleteEvent(levelName, modeName, engine::Time::time() - _startTime, {});
    }
    // The rate-the-app count is advanced by the summary as it shows: advancing it here as well counted
    // every powerboat lesson twice.
}

void PowerboatModuleManager::Inspect(engine::Inspector& inspector) const {
    BaseLevelManager::Inspect(inspector);
    State* current = moduleStateMachine ? moduleStateMachine->CurrentState() : nullptr;
    inspector.Field("currentState", current ? current->gameObject().name : std::string());
    inspector.Field("completions", _completions);
}
