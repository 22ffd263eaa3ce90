/*
 * Runs the tacking and jibing courses from a mode menu through set-up, play, finish and summary.
 * Each mode switch goes through ResetMode, which holds the boat and hides everything, and
 * StartPlaying then frees the boat and starts the clock. Win freezes the run and, a second later,
 * FinishRun scores it, saves it and shows the summary. The state tells which course is being run
 * and stays set through the finish, while _finishing blocks the clock and a second win until the
 * next reset.
 */
#include "game/lessons/tackgybe/TackManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/SceneSwitches.h"
#include "game/core/SoundtrackManager.h"
#include "game/core/behaviours/Fader.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextKeys.h"
#include "game/sailing/DieOnHitBoat.h"
#include "game/sailing/NavBoatControl.h"
#include "game/save/SaveDataManager.h"
#include "game/services/AnalyticsHelper.h"
#include "game/ui/AwardNotificationScreen.h"
#include "game/ui/ModuleSummary.h"
#include "game/ui/hud/CommonUI.h"
#include "game/ui/hud/StopWatch.h"
#include "game/ui/hud/UICompass.h"
#include "game/ui/hud/UISpeedometer.h"
#include "game/ui/hud/UIWindIndicator.h"

namespace {

const char* TackStateName(TackManager::TackState state) {
    switch (state) {
        case TackManager::TackState::Idle:
            return "Idle";
        case TackManager::TackState::Tacking:
            return "Tacking";
        case TackManager::TackState::Jibing:
            return "Jibing";
    }
    return "";
}

}  // namespace

// ---- the record ----

void TackManager::LoadLevelSaveData() {
    // The record is fetched first, because LevelDataLoaded goes straight on to open the menu.
    _tackJibeSaveData = FetchOrCreateRecord<TackJibeModuleSaveData>("a tacking and jibing record");
    LevelDataLoaded();
}

void TackManager::LevelDataLoaded() {
    state = TackState::Idle;
    // Both handlers capture this and are dropped in OnDestroy. They are in place before the menu
    // opens, so no crash or spawn during a run goes unheard.
    _crashSubscription =
        NavBoatControl::OnBoatCrash.Subscribe([this](NavBoatControl& boat) { HandleBoatCrash(boat); });
    _spawnSubscription =
        NavBoatControl::OnBoatSpawn.Subscribe([this](NavBoatControl& boat) { HandleBoatSpawn(boat); });
    SwitchToModeMenu();
}

void TackManager::OnDestroy() {
    _crashSubscription.Unsubscribe();
    _spawnSubscription.Unsubscribe();
    BaseLevelManager::OnDestroy();
}

// ---- modes ----

void TackManager::ShowSailingWidgets(bool shown) {
    SetShown(gameplayUI.get(), shown);
    CommonUI* hud = CommonUI::instance();
    // The lesson's own panel is switched even when there is no HUD.
    if (!hud) return;
    hud->ShowSailingControls(shown);
    SetShown(hud->compass(), shown);
}

// The common ground of all mode switches: nothing shown, the boat held, the obstacles restored and
// the state Idle. Callers set their state and panels afterwards, since this would wipe them.
void TackManager::ResetMode() {
    // A finish still waiting out its second would otherwise score a run that has been abandoned.
    if (_finish.running()) StopCoroutine(_finish);
    _finishing = false;
    if (NavBoatControl* boat = playerBoat.get()) {
        if (engine::Rigidbody* body = boat->rigidbody()) body->SetIsKinematic(true);
    }
    ShowSailingWidgets(false);
    SetShown(modeMenu.get(), false);
    SetShown(tackSetup.get(), false);
    SetShown(jibeSetup.get(), false);
    SetShown(tackingInstructionsUI.get(), false);
    SetShown(jibingInformationUI.get(), false);
    state = TackState::Idle;
    for (DieOnHitBoat* obstacle : engine::FindObjectsOfType<DieOnHitBoat>(true)) obstacle->Reset();
}

// Expects the boat to be held already, as ResetMode leaves it. The speed of the last run is
// cleared here, so the boat starts from rest when StartPlaying frees it.
void TackManager::PlaceBoat(engine::Transform* start) {
    NavBoatControl* boat = playerBoat.get();
    if (!boat || !start) return;
    boat->transform().SetPositionAndRotation(start->position(), start->rotation());
    if (engine::Rigidbody* body = boat->rigidbody()) {
        body->SetVelocity(engine::Vector3(0));
        body->SetAngularVelocity(engine::Vector3(0));
    }
    // A crash during the run brings the boat back to this mode's start.
    boat->SetRespawnTransform(start);
    // Follows the move, so the wake does not keep a trail from the old place.
    boat->ClearBoatWake();
}

// Prepares the course and shows its instructions; the boat stays held until StartPlaying. The
// jibing switch works the same way with its own start, set-up and panel.
void TackManager::SwitchToTackMode() {
    ResetMode();
    // Must come after ResetMode, which sets Idle.
    state = TackState::Tacking;
    PlaceBoat(tackStartingPosition.get());
    modeName = "Tack";
    SetShown(modeMenu.get(), false);
    SetShown(tackSetup.get(), true);
    SetShown(tackingInstructionsUI.get(), true);
}

void TackManager::SwitchToJibeMode() {
    ResetMode();
    state = TackState::Jibing;
    PlaceBoat(jibeStartingPosition.get());
    modeName = "Jibe";
    SetShown(modeMenu.get(), false);
    SetShown(jibeSetup.get(), true);
    SetShown(jibingInformationUI.get(), true);
}

void TackManager::SwitchToModeMenu() {
    ResetMode();
    modeName.clear();
    CameraOverhead();
    SetShown(modeMenu.get(), true);
}

void TackManager::CameraMain() {
    // The wanted camera is enabled before the other is disabled, so that with both present there
    // is no moment without one.
    if (main) main->SetEnabled(true);
    if (overhead) overhead->SetEnabled(false);
}

void TackManager::CameraOverhead() {
    if (overhead) overhead->SetEnabled(true);
    if (main) main->SetEnabled(false);
}

void TackManager::PressedMainMenuButton() {
    GameManager::instance().LoadMainMenu();
}

void TackManager::StartPlaying() {
    // A course must have been chosen first: from the menu the state is Idle, and the learner is
    // sent back there instead of sailing a run that could not be scored.
    if (state != TackState::Tacking && state != TackState::Jibing) {
        engine::Log::Error("Started Playing when not in Tacking or Jibing state");
        SwitchToModeMenu();
        return;
    }
    SetShown(tackingInstructionsUI.get(), false);
    SetShown(jibingInformationUI.get(), false);
    if (NavBoatControl* boat = playerBoat.get()) {
        if (engine::Rigidbody* body = boat->rigidbody()) body->SetIsKinematic(false);
    }
    ShowSailingWidgets(true);
    CameraMain();
    if (CommonUI* hud = CommonUI::instance()) {
        if (engine::Slider* boom = hud->boomSlider()) boom->SetValue(80);
    }
    if (NavBoatControl* boat = playerBoat.get()) boat->ToggleBoatWake(true);
    // The clock starts here, so reading the instructions costs no time.
    startTime = engine::Time::time();
    elapsedTime = 0;
}

// ---- the run ----

void TackManager::Update() {
    if (state != TackState::Tacking && state != TackState::Jibing) return;
    if (_finishing) return;  // the clock stops at the finish line
    // Taken from the start time and not summed up frame by frame, so the clock gathers no rounding
    // error.
    elapsedTime = engine::Time::time() - startTime;
    if (!timerText) {
        engine::Log::Warning("TackManager's timerText is set to null");
        return;
    }
    timerText->text = StopWatch::FormatTime(elapsedTime);
}

// Just shows and sounds the failure; the run is set up again when the boat respawns.
void TackManager::HandleBoatCrash(NavBoatControl& boat) {
    if (&boat != playerBoat.get()) return;
    if (lose) {
        lose->gameObject().SetActive(true);
        lose->StartFadeOut(1);
    }
    PlayStockSound(&SoundtrackManager::wrong);
}

// Choosing the current mode again restores the obstacles, the start position and the instructions.
// The next StartPlaying then gives a new start time, so the time lost in a crash is not carried
// over. In the menu a spawn changes nothing.
void TackManager::HandleBoatSpawn(NavBoatControl& boat) {
    if (&boat != playerBoat.get()) return;
    if (state == TackState::Jibing)
        SwitchToJibeMode();
    else if (state == TackState::Tacking)
        SwitchToTackMode();
}

void TackManager::Win() {
    // The boat leaves the finish line once; a second exit while the finish runs is no second finish.
    if (_finishing || (state != TackState::Tacking && state != TackState::Jibing)) return;
    // Set before anything else, so Update leaves the clock alone from here on.
    _finishing = true;
    PlayStockSound(&SoundtrackManager::correct);
    CameraOverhead();
    if (NavBoatControl* boat = playerBoat.get()) {
        if (engine::Rigidbody* body = boat->rigidbody()) body->SetIsKinematic(true);
        boat->ToggleBoatWake(false);
    }
    // Measured afresh, since elapsedTime dates from the last Update. The same value goes to the
    // clock, the analytics and FinishSequence, so they agree and the one-second wait is not added.
    const float elapsed = engine::Time::time() - startTime;
    elapsedTime = elapsed;
    if (timerText) timerText->text = StopWatch::FormatTime(elapsed);
    if (AnalyticsHelper* analytics = AnalyticsHelper::instance()) {
        analytics->SendModeCompleteEvent(levelName, modeName, elapsed, {});
    }
    if (win) {
        win->gameObject().SetActive(true);
        win->StartFadeOut(1.5f);
    }
    ShowSailingWidgets(false);
    // The handle is kept so that ResetMode can cancel the finish.
    _finish = StartCoroutine(FinishSequence(elapsed));
}

engine::Coroutine TackManager::FinishSequence(float elapsed) {
    co_await engine::WaitForSeconds{1};
    FinishRun(elapsed);
}

void TackManager::FinishRun(float elapsed) {
    if (state == TackState::Idle) return;
    const bool tacking = state == TackState::Tacking;
    TackJibeModuleSaveData* record = _tackJibeSaveData.get();
    TackJibeModuleSaveData fresh;
    // Without a stored record the run is scored on a temporary one: awards and summary still work,
    // but nothing is saved.
    TackJibeModuleSaveData& r = record ? *record : fresh;
    // Read before the record is updated, so the summary can compare with the earlier best. With a
    // best of 60 and a run of 55, the record becomes 55 and the summary gets 55 and 60.
    const float bestBefore = tacking ? r.bestTackCompletionTime : r.bestJibeCompletionTime;
    if (tacking) {
        r.completedTackCourse = true;
        // The limit itself is too slow: with a limit of 90, 89.9 is in time and 90 is not. Once
        // earned, the flag survives slower runs.
        if (!r.completedTackCourseInTime && elapsed < tackCourseCompletionTime)
            r.completedTackCourseInTime = true;
        if (elapsed < r.bestTackCompletionTime) r.bestTackCompletionTime = elapsed;
    } else {
        r.completedJibeCourse = true;
        if (!r.completedJibeCourseInTime && elapsed < jibeCourseCompletionTime)
            r.completedJibeCourseInTime = true;
        if (elapsed < r.bestJibeCompletionTime) r.bestJibeCompletionTime = elapsed;
    }

    SaveDataManager& saves = SaveDataManager::instance();
    // Awards follow the record's flags and not just this run, so those earned earlier are set
    // again to the same single star.
    if (r.completedTackCourse) saves.SetAwardDataStarCount(tackCompletedAwardIndex, 1);
    if (r.completedJibeCourse) saves.SetAwardDataStarCount(jibeCompletedAwardIndex, 1);
    if (r.completedTackCourseInTime) saves.SetAwardDataStarCount(tackTimeAwardIndex, 1);
    if (r.completedJibeCourseInTime) saves.SetAwardDataStarCount(jibeTimeAwardIndex, 1);
    if (record) {
        // The base class saves a copy, so the record kept here can change in later runs without
        // touching it.
        levelSaveData = record->DeepClone();
        SaveLevelSaveData();
    }

    ModuleSummary* summary = ModuleSummary::instance();
    if (summary) {
        engine::Ref<TackManager> self(this);
        summary->SetMessage(
            LocalizationManager::GetPhrase(tacking ? TextKeys::sumTack : TextKeys::sumJibe, this));
        summary->SetTime(elapsed, bestBefore);
        // The course is captured by value, because the state may have changed by the time the
        // button is pressed.
        summary->ShowTryAgainButton([self, tacking] {
            if (!self) return;
            if (tacking)
                self->SwitchToTackMode();
            else
                self->SwitchToJibeMode();
        });
        summary->ShowContinueButton([self] {
            if (self) self->SwitchToModeMenu();
        });
    }
    if (AwardNotificationScreen* notices = AwardNotificationScreen::instance()) {
        engine::Ref<ModuleSummary> show(summary);
        // Registered before the notices start, so the summary also follows when they complete at
        // once.
        notices->onComplete.AddListener([show] {
            if (show) show->ShowSummary();
        });
        notices->ShowNextNotification();
    } else if (summary) {
        summary->ShowSummary();
    }
}

void TackManager::Inspect(engine::Inspector& out) const {
    BaseLevelManager::Inspect(out);
    out.Field("state", TackStateName(state));
    out.Field("finishing", _finishing);
    out.Field("startTime", startTime);
    out.Field("elapsedTime", elapsedTime);
    out.Field("clock", timerText ? timerText->text : std::string());
    // Without a record these fields are left out, not shown as zeros.
    if (const TackJibeModuleSaveData* r = _tackJibeSaveData.get()) {
        out.Field("completedTackCourse", r->completedTackCourse);
        out.Field("completedTackCourseInTime", r->completedTackCourseInTime);
        out.Field("bestTackCompletionTime", r->bestTackCompletionTime);
        out.Field("completedJibeCourse", r->completedJibeCourse);
        out.Field("completedJibeCourseInTime", r->completedJibeCourseInTime);
        out.Field("bestJibeCompletionTime", r->bestJibeCompletionTime);
    }
}
