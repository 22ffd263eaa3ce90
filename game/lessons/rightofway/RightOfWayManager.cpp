/*
 * Runs the right-of-way scenarios as a loop of set-up, explanatory graphic, play and outcome.
 * StartScenarioRun places and holds the boats, SkippedScenarioIntro frees them, and Win or Fail
 * settles the run and starts a coroutine that leads to the summary or to a restart. The isFailing
 * flag is shared by all of these: while it is true no outcome is accepted, which covers both the
 * time under the graphic and the seconds after a decision. The two coroutine handles let a new run
 * cancel what the last one left pending.
 */
#include "game/lessons/rightofway/RightOfWayManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/SceneSwitches.h"
#include "game/core/SoundtrackManager.h"
#include "game/core/behaviours/Fader.h"
#include "game/localization/LKeys.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextKeys.h"
#include "game/sailing/AIBoat.h"
#include "game/sailing/EvilYacht.h"
#include "game/sailing/NavBoatControl.h"
#include "game/save/SaveDataManager.h"
#include "game/services/AnalyticsHelper.h"
#include "game/ui/AwardNotificationScreen.h"
#include "game/ui/ModuleSummary.h"
#include "game/ui/hud/CommonUI.h"
#include "game/ui/hud/UISpeedometer.h"
#include "game/ui/hud/UIWindIndicator.h"

namespace {

using Scenario = RightOfWayManager::Scenario;

// Velocities are cleared on holding and left alone on freeing, so a boat placed and held at its
// mark sets off from rest.
void RowFreeze(engine::GameObject* boat, bool frozen) {
    if (!boat) return;
    if (auto* body = boat->GetComponent<engine::Rigidbody>()) {
        if (frozen) {
            body->SetVelocity(engine::Vector3(0));
            body->SetAngularVelocity(engine::Vector3(0));
        }
        body->SetIsKinematic(frozen);
    }
}

// Writes the pose to the transform and to the physics body, so that the two agree at once. Without
// a boat or a mark nothing moves.
void RowPlace(engine::GameObject* boat, const engine::Transform* mark) {
    if (!boat || !mark) return;
    boat->transform().SetPositionAndRotation(mark->position(), mark->rotation());
    if (auto* body = boat->GetComponent<engine::Rigidbody>()) {
        body->SetPosition(mark->position());
        body->SetRotation(mark->rotation());
    }
}

// What differs between scenarios in text and boom setting; the boats' marks and the graphics are
// chosen in SetPositions.
struct ScenarioSetup {
    std::string_view hint;
    float boom;  // < 0: the boom slider stays as it is
    std::string_view summaryKey;
};

// For example LeewardGiveWay sets the boom slider to 11.5, while Powerboat's -1 leaves it where
// the learner had it. SetPositions reads the hint and boom, and WinSequence the summary key.
ScenarioSetup SetupOf(Scenario s) {
    switch (s) {
        case Scenario::LeewardStandOn:
            return {LKeys::rowm002, 17, TextKeys::sumRowLeewardStandOn};
        case Scenario::LeewardGiveWay:
            return {LKeys::rowm003, 11.5f, TextKeys::sumRowLeewardGiveWay};
        case Scenario::StarboardGiveWay:
            return {LKeys::rowm003, 35, TextKeys::sumRowStarboardGiveWay};
        case Scenario::StarboardStandOn:
            return {LKeys::rowm002, 10, TextKeys::sumRowStarboardStandOn};
        case Scenario::Powerboat:
            return {LKeys::rowm004, -1, TextKeys::sumRowPowerboat};
    }
    return {};
}

// The award notices show first when there are any; the summary follows them.
void RowShowSummaryAfterNotices(ModuleSummary* summary) {
    AwardNotificationScreen* notices = AwardNotificationScreen::instance();
    if (!notices) {
        if (summary) summary->ShowSummary();
        return;
    }
    engine::Ref<ModuleSummary> show(summary);
    // Added before ShowNextNotification, so a queue that completes immediately is not missed. The
    // Ref is tested when the notices close, since the summary may be gone or may have been null
    // from the start.
    notices->onComplete.AddListener([show] {
        if (show) show->ShowSummary();
    });
    notices->ShowNextNotification();
}

}  // namespace

const char* RightOfWayManager::ScenarioName(Scenario s) {
    switch (s) {
        case Scenario::LeewardStandOn:
            return "LeewardStandOn";
        case Scenario::LeewardGiveWay:
            return "LeewardGiveWay";
        case Scenario::StarboardGiveWay:
            return "StarboardGiveWay";
        case Scenario::StarboardStandOn:
            return "StarboardStandOn";
        case Scenario::Powerboat:
            return "Powerboat";
    }
    return "";
}

// ---- the record ----

void RightOfWayManager::LoadLevelSaveData() {
    _rowSaveData = FetchOrCreateRecord<RoWModuleSaveData>("a right-of-way record");
    LevelDataLoaded();
}

void RightOfWayManager::Start() {
    BaseLevelManager::Start();
    curState = ROWState::briefing;
    BoatMovement(false);
    // The crash event is shared by all boats of this class, so the handler picks out the learner's
    // by address.
    _crashSubscription = NavBoatControl::OnBoatCrash.Subscribe([this](NavBoatControl& boat) {
        if (&boat == NavBoatControl::instance()) Fail();
    });
}

void RightOfWayManager::OnDestroy() {
    BaseLevelManager::OnDestroy();
    // The handler captures this, so it must not outlive the manager.
    _crashSubscription.Unsubscribe();
}

// ---- the flow of panels ----

void RightOfWayManager::ClosedInstructionsPanel() {
    // One button serves both panels: the first press goes from briefing to instructions, the
    // second from instructions to the scenario menu. In any other state a press does nothing.
    if (curState == ROWState::briefing) {
        SetShown(briefingUI.get(), false);
        SetShown(instructionsUI.get(), true);
        curState = ROWState::instructions;
    } else if (curState == ROWState::instructions) {
        // The state stays: the menu's buttons start the scenarios from here.
        SetShown(instructionsUI.get(), false);
        SetShown(chooseScenarioUI.get(), true);
    }
}

void RightOfWayManager::SwitchToMenu() {
    engine::Log::Info("switch to menu");
    SetShown(instructionsUI.get(), false);
    ShowPlay(false);
    SetShown(chooseScenarioUI.get(), true);
    curState = ROWState::scenarioMenu;
}

void RightOfWayManager::ShowPlay(bool shown) {
    SetShown(gameplayUI.get(), shown);
    CommonUI* hud = CommonUI::instance();
    if (!hud) return;
    hud->ShowSailingControls(shown);
}

// ---- a scenario ----

void RightOfWayManager::StartScenario(int index) {
    StartScenarioRun(index, false);
}

// Keeps failCount, so a win after an automatic restart counts as completed but not as perfect.
void RightOfWayManager::Restart() {
    StartScenarioRun(static_cast<int>(scenario), true);
}

// Sets up a run and leaves it waiting under its graphic. The order matters: old coroutines are
// stopped first, then the volumes and vessels are reset, then the boats are placed, and the
// graphic is shown last because SetPositions chooses it.
void RightOfWayManager::StartScenarioRun(int index, bool restart) {
    // Valid indices are 0 to 4; a button bound to 5 is logged and leaves the current run
    // untouched.
    if (index < 0 || index >= scenarioCount) {
        engine::Log::Warning("StartScenario: there is no scenario " + std::to_string(index));
        return;
    }
    // A pending SteerAway would turn the other boat in the new run, and a pending outcome would
    // restart it or open the summary over it.
    StopCoroutine(_otherVessel);
    StopCoroutine(_outcome);
    scenario = static_cast<Scenario>(index);
    engine::Log::Info(std::string("StartScenario ") + ScenarioName(scenario));
    if (NavBoatControl* boat = NavBoatControl::instance()) boat->StopSinking(false);
    modeName = ScenarioName(scenario);
    modeStartTime = engine::Time::time();
    if (!restart) failCount = 0;

    // The scenario's number is also its index in scenarioTriggers: StarboardGiveWay, 2, activates
    // group 2 and deactivates the others. The powerboat scenario has its own volumes, switched
    // just below.
    if (scenario != Scenario::Powerboat) {
        if (AIBoat* ai = AIboat ? AIboat->GetComponent<AIBoat>() : nullptr) {
            for (size_t i = 0; i < ai->scenarioTriggers.size(); ++i) {
                if (engine::GameObject* group = ai->scenarioTriggers[i].get()) {
                    group->SetActive(static_cast<int>(i) == index);
                }
            }
        }
    }
    SetShown(powerboatTriggers.get(), scenario == Scenario::Powerboat);
    // A SteerAway stopped during its half second of steering never reaches its own switch-off, so
    // the steering is cleared here.
    if (AIBoat* ai = AIboat ? AIboat->GetComponent<AIBoat>() : nullptr) ai->SetSteering(false, false);
    // Nothing is decided while the boats are held at their marks under the graphic: placing a boat may
    // carry it through a volume. Play clears this.
    isFailing = true;
    if (MotorBoat) {
        if (auto* yacht = MotorBoat->GetComponent<EvilYacht>()) yacht->isMoving = false;
    }

    SetShown(chooseScenarioUI.get(), false);
    curState = ROWState::gameplay;
    // ShowGraphics hides these controls again before the method ends; they come back when the
    // graphic is dismissed.
    ShowPlay(true);
    ToggleCameras();
    SetPositions();
    ShowGraphics();
    BoatMovement(false);
    // Cleared after the boat has been moved, so that no wake is left from the previous run or the
    // jump to the mark.
    if (NavBoatControl* boat = NavBoatControl::instance()) boat->ClearBoatWake();
}

// Flips both cameras instead of choosing one, so calls have to come in pairs: StartScenarioRun
// makes the first and SkippedScenarioIntro the second. An extra call would leave play and graphic
// with each other's view. The boat camera is also put back at the CamPos object on both calls.
void RightOfWayManager::ToggleCameras() {
    if (boatCamera) boatCamera->SetEnabled(!boatCamera->enabled());
    if (overheadCamera) overheadCamera->SetEnabled(!overheadCamera->enabled());
    engine::GameObject* camPos = engine::GameObject::FindWithTag("CamPos");
    if (boatCamera && camPos) boatCamera->transform().SetPosition(camPos->transform().position());
}

void RightOfWayManager::SetPositions() {
    PlayStockSound(&SoundtrackManager::bell);
    engine::Log::Info(std::string("SET POS ") + ScenarioName(scenario));
    const ScenarioSetup setup = SetupOf(scenario);
    if (hintText) {
        // The hint is a phrase common to all scenarios followed by the scenario's own.
        hintText->text = LocalizationManager::GetPhrase(LKeys::rowm001, this) + " " +
                         LocalizationManager::GetPhrase(setup.hint, this);
    }
    if (setup.boom >= 0) {
        if (CommonUI* hud = CommonUI::instance(); hud && hud->boomSlider())
            hud->boomSlider()->SetValue(setup.boom);
    }
    engine::GameObject* learner = Player.get();
    engine::GameObject* ai = AIboat.get();
    engine::GameObject* motor = MotorBoat.get();
    AIBoat* aiBoat = ai ? ai->GetComponent<AIBoat>() : nullptr;
    // The marks and graphics do not follow the scenario names: the two Leeward scenarios use the
    // port and starboard marks and the port_Starboard graphics, and the two Starboard ones use
    // windward and leeward. Within a pair the learner and the AI boat swap marks. For example
    // LeewardGiveWay puts the learner at port and the AI boat at starboard.
    switch (scenario) {
        case Scenario::LeewardStandOn:
            RowPlace(learner, starboard.get());
            SetShown(ai, true);
            RowPlace(ai, port.get());
            currentGraphicCG = port_StarboardStandOnCG;
            break;
        case Scenario::LeewardGiveWay:
            RowPlace(learner, port.get());
            SetShown(ai, true);
            RowPlace(ai, starboard.get());
            currentGraphicCG = port_StarboardGiveWayCG;
            break;
        case Scenario::StarboardGiveWay:
            RowPlace(learner, windward.get());
            SetShown(ai, true);
            RowPlace(ai, leeward.get());
            if (aiBoat) aiBoat->SetTack(false);
            currentGraphicCG = windward_LeewardGiveWayCG;
            break;
        case Scenario::StarboardStandOn:
            RowPlace(learner, leeward.get());
            SetShown(ai, true);
            RowPlace(ai, windward.get());
            currentGraphicCG = windward_LeewardStandOnCG;
            break;
        case Scenario::Powerboat:
            RowPlace(learner, starboard.get());
            SetShown(motor, true);
            RowPlace(motor, overrun.get());
            // The two other vessels are exclusive: here the sailboat is hidden, and after the
            // switch the motor boat is hidden for the remaining scenarios.
            SetShown(ai, false);
            currentGraphicCG = powerboat_SailboatCG;
            break;
    }
    if (scenario != Scenario::Powerboat) {
        if (aiBoat) aiBoat->SetMast(static_cast<int>(scenario));
        SetShown(motor, false);
    }
}

void RightOfWayManager::ShowGraphics() {
    ShowPlay(false);
    for (engine::CanvasGroup* group :
         {windward_LeewardStandOnCG.get(), windward_LeewardGiveWayCG.get(), port_StarboardGiveWayCG.get(),
          port_StarboardStandOnCG.get(), powerboat_SailboatCG.get()}) {
        // The current graphic is passed over, so it is not switched off and on again when a failed
        // scenario restarts.
        if (group && group != currentGraphicCG.get()) group->gameObject().SetActive(false);
    }
    if (engine::CanvasGroup* graphic = currentGraphicCG.get()) {
        graphic->gameObject().SetActive(true);
        // HideGraphics leaves the group transparent and inert, so activating the object alone
        // would not bring it back.
        graphic->alpha = 1;
        graphic->interactable = true;
        graphic->blocksRaycasts = true;
    }
}

void RightOfWayManager::HideGraphics() {
    if (engine::CanvasGroup* graphic = currentGraphicCG.get()) {
        graphic->alpha = 0;
        graphic->interactable = false;
        graphic->blocksRaycasts = false;
        // An invisible graphic would still take the keyboard's focus and the dump's attention.
        graphic->gameObject().SetActive(false);
    }
}

void RightOfWayManager::SkippedScenarioIntro() {
    // HideGraphics deactivates the graphic, so a second press fails this test. Without it the
    // press would flip the cameras back and start a second SteerAway in the middle of play.
    if (curState != ROWState::gameplay || !currentGraphicCG || !currentGraphicCG->gameObject().activeSelf())
        return;
    PlayStockSound(&SoundtrackManager::beep);
    // The other vessel's timers count from the dismissal, not from the start of the scenario.
    StartOtherVessel();
    HideGraphics();
    ShowPlay(true);
    // A rudder left over by the previous run would turn the boat as soon as it is freed.
    if (CommonUI* hud = CommonUI::instance(); hud && hud->rudderSlider()) hud->rudderSlider()->SetValue(0);
    ToggleCameras();
    BoatMovement(true);
    // Judging opens last, once the boats are in place and free to move.
    isFailing = false;
}

void RightOfWayManager::StartOtherVessel() {
    switch (scenario) {
        case Scenario::Powerboat:
            if (MotorBoat) {
                if (auto* yacht = MotorBoat->GetComponent<EvilYacht>()) yacht->isMoving = true;
            }
            break;
        case Scenario::StarboardStandOn:
            // In the two stand-on scenarios the other boat keeps clear by itself: here it steers
            // right from about 6.5 to 7 seconds into play, and in LeewardStandOn the opposite way
            // from about 5 to 5.5.
            _otherVessel = StartCoroutine(SteerAway(6.5f, true));
            break;
        case Scenario::LeewardStandOn:
            _otherVessel = StartCoroutine(SteerAway(5, false));
            break;
        default:
            break;  // the stand-on boat holds its course
    }
}

// One half-second turn after a delay. The AI boat is looked up again after each wait, because it
// may have gone in the meantime.
engine::Coroutine RightOfWayManager::SteerAway(float after, bool directionRight) {
    co_await engine::WaitForSeconds{after};
    if (AIBoat* ai = AIboat ? AIboat->GetComponent<AIBoat>() : nullptr) ai->SetSteering(true, directionRight);
    co_await engine::WaitForSeconds{0.5f};
    if (AIBoat* ai = AIboat ? AIboat->GetComponent<AIBoat>() : nullptr) ai->SetSteering(false, false);
}

void RightOfWayManager::BoatMovement(bool on) {
    RowFreeze(Player.get(), !on);
    RowFreeze(AIboat.get(), !on);
    RowFreeze(MotorBoat.get(), !on);
}

// ---- outcomes ----

void RightOfWayManager::Win() {
    // A run is decided once: both outcomes set isFailing, so a volume or a crash reached in the
    // seconds after a win can no longer fail it, nor the reverse.
    if (isFailing || curState != ROWState::gameplay) return;
    PlayStockSound(&SoundtrackManager::correct);
    if (RoWModuleSaveData* record = _rowSaveData.get()) {
        const size_t i = static_cast<size_t>(scenario);
        record->completedScenarios[i] = true;
        // With failCount 0 the run sets both flags; after one failure it sets just the completed
        // one. A flag already set is not cleared by a later, poorer run.
        if (failCount == 0) record->perfectScenarios[i] = true;
    }
    isFailing = true;
    if (success) success->StartFadeOut(1);
    _outcome = StartCoroutine(WinSequence());
}

engine::Coroutine RightOfWayManager::WinSequence() {
    if (AnalyticsHelper* analytics = AnalyticsHelper::instance()) {
        // Sent before the wait, so the outcome delay is not counted. The time runs from
        // StartScenarioRun and so takes in the reading of the graphic; after a failure it covers
        // the last attempt alone.
        analytics->SendModeCompleteEvent(levelName, modeName, engine::Time::time() - modeStartTime, {});
    }
    // The boats sail on under the fading success sign and are held afterwards.
    co_await engine::WaitForSeconds{outcomeSeconds};
    StopCoroutine(_otherVessel);
    BoatMovement(false);
    if (NavBoatControl* boat = NavBoatControl::instance()) boat->ClearBoatWake();
    ShowPlay(false);
    ModuleSummary* summary = ModuleSummary::instance();
    if (summary) {
        summary->SetMessage(LocalizationManager::GetPhrase(SetupOf(scenario).summaryKey, this));
        engine::Ref<RightOfWayManager> self(this);
        // The index is copied now, so Try Again repeats the scenario that was won whatever the
        // field holds when the button is pressed.
        const int index = static_cast<int>(scenario);
        summary->ShowTryAgainButton([self, index] {
            if (self) self->StartScenario(index);
        });
        summary->ShowContinueButton([self] {
            if (self) self->SwitchToMenu();
        });
    }
    // Done before the notices are requested, so that an award earned by this run can be among
    // them.
    AwardStarsAndSave();
    RowShowSummaryAfterNotices(summary);
}

void RightOfWayManager::Fail() {
    engine::Log::Info("FAILED ROW");
    if (isFailing || curState != ROWState::gameplay) return;
    PlayStockSound(&SoundtrackManager::wrong);
    isFailing = true;
    if (failure) failure->StartFadeOut(1);
    // Counted before the restart, which keeps the number; the next win then sees it is not the
    // first attempt.
    ++failCount;
    _outcome = StartCoroutine(FailSequence());
}

engine::Coroutine RightOfWayManager::FailSequence() {
    co_await engine::WaitForSeconds{outcomeSeconds};
    // Restart stops _outcome, the coroutine this line runs in, so it has to stay the last step.
    Restart();
}

// Each award needs all five flags of its kind; four of five give nothing. Without a record there
// are neither awards nor a save.
void RightOfWayManager::AwardStarsAndSave() {
    RoWModuleSaveData* record = _rowSaveData.get();
    if (!record) return;
    SaveDataManager& saves = SaveDataManager::instance();
    auto all = [](const std::array<bool, RoWModuleSaveData::scenarioCount>& flags) {
        for (bool flag : flags) {
            if (!flag) return false;
        }
        return true;
    };
    if (all(record->completedScenarios)) saves.SetAwardDataStarCount(allScenariosAwardIndex, 1);
    if (all(record->perfectScenarios)) saves.SetAwardDataStarCount(allPerfectAwardIndex, 1);
    // The base class gets its own copy to save, so _rowSaveData stays with this manager and can go
    // on changing.
    levelSaveData = record->DeepClone();
    SaveLevelSaveData();
}

void RightOfWayManager::Inspect(engine::Inspector& out) const {
    BaseLevelManager::Inspect(out);
    // Indexed by the value of curState, so the names must keep the order and number of ROWState.
    const char* states[] = {"briefing", "instructions", "scenarioMenu", "gameplay", "reset"};
    out.Field("curState", states[static_cast<int>(curState)]);
    out.Field("scenario", ScenarioName(scenario));
    out.Field("failCount", failCount);
    out.Field("isFailing", isFailing);
    out.Field("currentGraphic", currentGraphicCG ? currentGraphicCG->gameObject().name : std::string());
    if (const RoWModuleSaveData* record = _rowSaveData.get()) {
        std::vector<int> completed, perfect;
        for (bool f : record->completedScenarios) completed.push_back(f ? 1 : 0);
        for (bool f : record->perfectScenarios) perfect.push_back(f ? 1 : 0);
        out.Field("completedScenarios", completed);
        out.Field("perfectScenarios", perfect);
    }
}
