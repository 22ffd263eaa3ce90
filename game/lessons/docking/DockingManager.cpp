/*
 * Runs the docking lesson as a state machine on `state`, with its waits in coroutines. Choosing a
 * mode resets everything and then sets the state; StartGameplay puts the boat at that mode's start
 * and releases it. From there a landing zone entry starts the docking timer, which ends in Win,
 * while a crash of the player's boat ends in Fail, which waits and calls StartGameplay again. Win
 * and Fail both cancel the pending timer and outcome before starting their own sequence. The
 * failure count lasts through retries and decides whether a win counts as perfect.
 */
#include "game/lessons/docking/DockingManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "game/core/SceneSwitches.h"
#include "game/core/SoundtrackManager.h"
#include "game/core/behaviours/Fader.h"
#include "game/lessons/docking/LandingZone.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextKeys.h"
#include "game/sailing/DieOnHitBoat.h"
#include "game/sailing/NavBoatControl.h"
#include "game/save/SaveDataManager.h"
#include "game/services/AnalyticsHelper.h"
#include "game/ui/AwardNotificationScreen.h"
#include "game/ui/ModuleSummary.h"
#include "game/ui/hud/CommonUI.h"
#include "game/ui/hud/UISpeedometer.h"
#include "game/ui/hud/UIWindIndicator.h"

namespace {

const char* DockStateName(DockingManager::DockingState s) {
    switch (s) {
        case DockingManager::DockingState::Idle:
            return "Idle";
        case DockingManager::DockingState::Windward:
            return "Windward";
        case DockingManager::DockingState::Crosswind:
            return "Crosswind";
    }
    return "";
}

}  // namespace

void DockingManager::Awake() {
    BaseLevelManager::Awake();
    // The crash event is shared by all boats, so the handler compares the sender with the player's
    // instance and ignores the rest. The lambda holds `this`, which is why OnDestroy has to
    // unsubscribe.
    _crashSubscription = NavBoatControl::OnBoatCrash.Subscribe([this](NavBoatControl& boat) {
        if (&boat == NavBoatControl::instance()) Fail();
    });
}

void DockingManager::OnDestroy() {
    _crashSubscription.Unsubscribe();
    BaseLevelManager::OnDestroy();
}

// ---- the record ----

void DockingManager::LoadLevelSaveData() {
    _dockingSaveData = FetchOrCreateRecord<DockingModuleSaveData>("a docking record");
}

void DockingManager::SaveLevelSaveData() {
    if (!_dockingSaveData) return;
    // The base class gets a copy, so `_dockingSaveData` stays this manager's own and later changes
    // to it reach `levelSaveData` at the next save.
    levelSaveData = _dockingSaveData->DeepClone();
    BaseLevelManager::SaveLevelSaveData();
}

// ---- modes ----

void DockingManager::ResetMode() {
    SetBoom(boomLetFly);
    // Idle turns StartGameplay, EnterLandingZone and Fail into no-ops. Callers that enter a mode
    // must therefore set `state` after ResetMode, not before it.
    state = DockingState::Idle;
    SetShown(modeMenu.get(), false);
    SetShown(windwardSetup.get(), false);
    SetShown(crosswindSetup.get(), false);
    SetShown(windwardInstructions.get(), false);
    SetShown(crosswindInstructions.get(), false);
    FreezeBoat(true);
    ShowGameplayUI(false);
    failCount = 0;
    CameraOverhead();
    // Stopping the earlier wait first means that two quick resets leave one clean-up pending,
    // counted from the later reset.
    StopCoroutine(_cleanUp);
    _cleanUp = StartCoroutine(CleanUp());
}

engine::Coroutine DockingManager::CleanUp() {
    co_await engine::WaitForSeconds{cleanUpSeconds};
    CancelSequences();
}

void DockingManager::CancelSequences() {
    StopCoroutine(_dockingTimer);
    StopCoroutine(_outcome);
    // The handles are emptied as well as stopped, because docking() and Inspect read a non-empty
    // timer handle as a running timer.
    _dockingTimer = {};
    _outcome = {};
}

void DockingManager::SwitchToModeMenu() {
    ResetMode();
    SetShown(briefingUI.get(), false);
    SetShown(modeMenu.get(), true);
}

void DockingManager::SwitchToWindward() {
    ResetMode();
    state = DockingState::Windward;
    SetShown(windwardSetup.get(), true);
    SetShown(windwardInstructions.get(), true);
    modeName = "Windward";
}

void DockingManager::SwitchToCrosswind() {
    ResetMode();
    state = DockingState::Crosswind;
    SetShown(crosswindSetup.get(), true);
    SetShown(crosswindInstructions.get(), true);
    modeName = "Crosswind";
}

void DockingManager::StartGameplay() {
    if (state == DockingState::Idle) return;
    SetShown(windwardInstructions.get(), false);
    SetShown(crosswindInstructions.get(), false);
    const Pose& start = state == DockingState::Windward ? windwardStartPosition : crosswindStartPosition;
    if (engine::GameObject* boat = playerBoat.get()) {
        boat->transform().SetPositionAndRotation(start.position, start.rotation);
        if (auto* body = boat->GetComponent<engine::Rigidbody>()) {
            // The pose goes to the rigidbody as well as the transform, so that physics and scene
            // agree on where the boat starts.
            body->SetPosition(start.position);
            body->SetRotation(start.rotation);
        }
    }
    if (NavBoatControl* control = NavBoatControl::instance()) control->ClearBoatWake();
    for (const engine::Ref<DieOnHitBoat>& arrow : arrows) {
        if (arrow) arrow->Reset();
    }
    ShowLandingZones(true);
    CameraMain();
    FreezeBoat(false);
    ShowGameplayUI(true);
    // Set on every start, retries included, so the duration sent to analytics by Win covers the
    // last attempt and not the failed ones before it.
    startTime = engine::Time::time();
}

// ---- docking ----

void DockingManager::EnterLandingZone() {
    if (state == DockingState::Idle || isFailing) return;
    // Every entry starts the timer afresh; leaving the zone does not stop it.
    StopCoroutine(_dockingTimer);
    // With the default `dockingTime` of 3, a boat that enters at second 10 and again at second 12
    // wins at second 15, not 13.
    _dockingTimer = StartCoroutine(DockingTimer());
}

engine::Coroutine DockingManager::DockingTimer() {
    co_await engine::WaitForSeconds{dockingTime};
    // Emptied before Win, whose CancelSequences would otherwise stop the very coroutine that is
    // calling it.
    _dockingTimer = {};
    Win();
}

void DockingManager::Win() {
    if (isFailing) return;
    // Hidden so that the finished boat cannot raise another entry; StartGameplay shows the zones
    // again.
    ShowLandingZones(false);
    if (state == DockingState::Idle) return;
    CancelSequences();
    if (win) win->StartFadeOut(1);
    PlayStockSound(&SoundtrackManager::bell);
    CameraOverhead();
    FreezeBoat(true);
    if (NavBoatControl* control = NavBoatControl::instance()) control->ToggleBoatWake(false);
    ShowGameplayUI(false);
    if (AnalyticsHelper* analytics = AnalyticsHelper::instance()) {
        analytics->SendModeCompleteEvent(levelName, modeName, engine::Time::time() - startTime, {});
    }
    _outcome = StartCoroutine(WinSequence());
}

engine::Coroutine DockingManager::WinSequence() {
    co_await engine::WaitForSeconds{winDelay};
    ModuleSummary* summary = ModuleSummary::instance();
    engine::Ref<DockingManager> self(this);
    // Read once and captured by value in the button handler below, so "try again" returns to the
    // mode that was won whatever `state` holds when the button is pressed.
    const bool windward = state == DockingState::Windward;
    if (DockingModuleSaveData* record = _dockingSaveData.get()) {
        (windward ? record->completedWindward : record->completedCrosswind) = true;
        // Failures count from the last ResetMode, not from the last start: one crash followed by a
        // good docking records a completion but not a perfect one. Choosing the mode again sets
        // the count back to zero.
        if (failCount == 0)
            (windward ? record->completedWindwardPerfect : record->completedCrosswindPerfect) = true;
    }
    if (summary) {
        summary->SetMessage(LocalizationManager::GetPhrase(
            windward ? TextKeys::sumDockWindward : TextKeys::sumDockCrosswind, this));
        summary->ShowTryAgainButton([self, windward] {
            if (!self) return;
            if (windward)
                self->SwitchToWindward();
            else
                self->SwitchToCrosswind();
        });
        summary->ShowContinueButton([self] {
            if (self) self->SwitchToModeMenu();
        });
    }
    CalculateStarsEarned();
    _outcome = {};
    if (AwardNotificationScreen* notices = AwardNotificationScreen::instance()) {
        engine::Ref<ModuleSummary> show(summary);
        // Added before the next notification is requested, so a completion raised straight away is
        // still heard. The summary then follows the notices instead of covering them.
        notices->onComplete.AddListener([show] {
            if (show) show->ShowSummary();
        });
        notices->ShowNextNotification();
    } else if (summary) {
        summary->ShowSummary();
    }
}

void DockingManager::CalculateStarsEarned() {
    DockingModuleSaveData* record = _dockingSaveData.get();
    if (!record) return;
    SaveDataManager& saves = SaveDataManager::instance();
    if (record->completedWindward && record->completedCrosswind)
        saves.SetAwardDataStarCount(completedAwardIndex, 1);
    // The perfect wins need not come in one sitting or in a row, since these flags are set by
    // WinSequence and not cleared here. Windward clean and crosswind after a crash gives the first
    // award alone; a later clean crosswind run adds the second.
    if (record->completedWindwardPerfect && record->completedCrosswindPerfect) {
        saves.SetAwardDataStarCount(perfectAwardIndex, 1);
    }
    SaveLevelSaveData();
}

void DockingManager::Fail() {
    if (state == DockingState::Idle) return;
    CancelSequences();
    // While this is set, EnterLandingZone and Win return early, so a boat drifting into the zone
    // during the failure wait cannot win.
    isFailing = true;
    ++failCount;
    if (lose) lose->StartFadeOut(1);
    PlayStockSound(&SoundtrackManager::wrong);
    CameraOverhead();
    if (NavBoatControl* control = NavBoatControl::instance()) control->ToggleBoatWake(false);
    ShowGameplayUI(false);
    _outcome = StartCoroutine(FailSequence());
}

engine::Coroutine DockingManager::FailSequence() {
    co_await engine::WaitForSeconds{failSeconds};
    _outcome = {};
    CameraMain();
    if (NavBoatControl* control = NavBoatControl::instance()) control->StopSinking(false);
    SetBoom(boomAfterFailure);
    isFailing = false;
    // Goes straight to StartGameplay and not through a mode switch, which would reset `failCount`
    // and bring the instructions back.
    StartGameplay();
}

// ---- cameras, HUD and the boat ----

void DockingManager::CameraMain() {
    if (overhead) overhead->SetEnabled(false);
    if (main) main->SetEnabled(true);
}

void DockingManager::CameraOverhead() {
    if (main) main->SetEnabled(false);
    if (overhead) overhead->SetEnabled(true);
}

void DockingManager::ShowGameplayUI(bool value) {
    SetShown(gameplayUI.get(), value);
    CommonUI* hud = CommonUI::instance();
    if (!hud) return;
    hud->ShowSailingControls(value);
}

void DockingManager::FreezeBoat(bool frozen) {
    engine::GameObject* boat = playerBoat.get();
    if (!boat) return;
    if (auto* body = boat->GetComponent<engine::Rigidbody>()) {
        if (frozen) {
            // Motion is cleared on freezing alone, while the body may still be dynamic; releasing
            // leaves the velocities untouched.
            body->SetVelocity(engine::Vector3(0));
            body->SetAngularVelocity(engine::Vector3(0));
        }
        body->SetIsKinematic(frozen);
    }
}

void DockingManager::SetBoom(float value) {
    if (CommonUI* hud = CommonUI::instance(); hud && hud->boomSlider()) hud->boomSlider()->SetValue(value);
}

void DockingManager::ShowLandingZones(bool shown) {
    for (const engine::Ref<LandingZone>& zone : landingZones) {
        if (zone) zone->gameObject().SetActive(shown);
    }
}

void DockingManager::Inspect(engine::Inspector& out) const {
    BaseLevelManager::Inspect(out);
    out.Field("state", DockStateName(state));
    out.Field("isFailing", isFailing);
    out.Field("failCount", failCount);
    out.Field("docking", static_cast<bool>(_dockingTimer));
    if (const DockingModuleSaveData* record = _dockingSaveData.get()) {
        out.Field("completedWindward", record->completedWindward);
        out.Field("completedCrosswind", record->completedCrosswind);
        out.Field("completedWindwardPerfect", record->completedWindwardPerfect);
        out.Field("completedCrosswindPerfect", record->completedCrosswindPerfect);
    }
}
