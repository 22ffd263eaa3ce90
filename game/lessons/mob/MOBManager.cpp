/*
 * Runs the lesson as a small state machine with timed sequences beside it. Land, Fail and the
 * closing of a panel do not enter gameplay or reset themselves: they raise switchToGamePlay or
 * switchToReset, and Update makes the change on a later pass. The waits between an outcome and
 * what follows it run as coroutines, whose handles are kept so that they can be stopped. isFailing
 * locks out further outcomes while a pick-up or a result is under way.
 */
#include "game/lessons/mob/MOBManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "game/core/SceneSwitches.h"
#include "game/core/SoundtrackManager.h"
#include "game/core/behaviours/Fader.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextKeys.h"
#include "game/sailing/DieOnHitBoat.h"
#include "game/sailing/NavBoatControl.h"
#include "game/ui/awards/CongratulationsPopUp.h"
#include "game/ui/hud/CommonUI.h"
#include "game/ui/hud/UISpeedometer.h"
#include "game/ui/hud/UIWindIndicator.h"

namespace {

const char* MobStateName(MOBManager::MOBState s) {
    using S = MOBManager::MOBState;
    switch (s) {
        case S::briefing:
            return "briefing";
        case S::setup1Instructions:
            return "setup1Instructions";
        case S::setup2Instructions:
            return "setup2Instructions";
        case S::gameplay:
            return "gameplay";
        case S::reset:
            return "reset";
        case S::win:
            return "win";
    }
    return "";
}

}  // namespace

void MOBManager::Awake() {
    // The first live manager stays registered. A later one destroys its own object and leaves
    // _isLive false, so its OnDestroy does not clear the registration of the first.
    if (MOBManager* live = _s_instance.get(); live && live != this) {
        engine::Destroy(gameObject());
        return;
    }
    _s_instance = this;
    _isLive = true;
}

void MOBManager::OnDestroy() {
    if (_isLive && _s_instance.get() == this) _s_instance = nullptr;
}

// There is no counter for the set-up: it is read from whether the setup2 object is switched on,
// which WinSequence does after the first win.
bool MOBManager::secondSetup() const {
    return setup2 && setup2->activeSelf();
}

// ---- the flow ----

void MOBManager::Update() {
    // Flags are used up only in the states that read them; one raised in another state stays
    // pending. StartGame called during the briefing, for example, takes effect once the first
    // instructions are reached.
    switch (curState) {
        case MOBState::setup1Instructions:
        case MOBState::setup2Instructions:
            if (switchToGamePlay) {
                // Releases the boat that WinSequence holds still behind the second set-up's
                // instructions.
                FreezeBoat(false);
                switchToGamePlay = false;
                curState = MOBState::gameplay;
            }
            break;
        case MOBState::gameplay:
            if (switchToReset) {
                switchToReset = false;
                curState = MOBState::reset;
            }
            break;
        case MOBState::reset:
            // Only a failed attempt leaves reset this way: FailSequence raises the flag after its
            // wait. After a win WinSequence sets the next state directly.
            if (switchToGamePlay) {
                switchToGamePlay = false;
                curState = MOBState::gameplay;
                for (DieOnHitBoat* arrow : engine::FindObjectsOfType<DieOnHitBoat>()) arrow->Reset();
                // A clean-up still waiting from an earlier restart is dropped, so just the newest
                // one runs.
                StopCoroutine(_cleanUp);
                _cleanUp = StartCoroutine(CleanUp());
            }
            break;
        default:
            break;
    }
}

// Closing the briefing leads to the first instructions, and closing either instructions starts the
// sailing. In the second case the state changes only when Update sees the flag.
void MOBManager::ClosedInstructionsPanel() {
    switch (curState) {
        case MOBState::briefing:
            SetShown(briefingUI.get(), false);
            SetShown(setup1InstructionsUI.get(), true);
            curState = MOBState::setup1Instructions;
            break;
        case MOBState::setup1Instructions:
        case MOBState::setup2Instructions:
            SetShown((curState == MOBState::setup1Instructions ? setup1InstructionsUI : setup2InstructionsUI)
                         .get(),
                     false);
            ShowGameplayUI(true);
            switchToGamePlay = true;
            CameraMain();
            break;
        default:
            break;
    }
}

void MOBManager::StartGame() {
    switchToGamePlay = true;
    CameraMain();
}

// ---- outcomes ----

void MOBManager::Land() {
    if (curState != MOBState::gameplay || isFailing) return;
    // From here no failure can interrupt: running the person down while they are hauled aboard is no fault.
    isFailing = true;
    engine::Log::Info("MOB: picking up the person");
    // CleanUp compares this time with the moment of the restart to tell an old pick-up from a new
    // one.
    _landStartedAt = engine::Time::time();
    _land = StartCoroutine(LandSequence());
}

engine::Coroutine MOBManager::LandSequence() {
    co_await engine::WaitForSeconds{landSeconds};
    // Cleared first, so that nothing called from here on takes this finished countdown for one
    // still running.
    _land = {};
    WinScenario();
}

void MOBManager::WinScenario() {
    // isFailing is not tested here, because Land has already set it by the time the countdown
    // ends.
    if (curState != MOBState::gameplay) return;
    if (win) win->StartFadeOut(1);
    switchToReset = true;
    StopCoroutine(_outcome);
    _outcome = StartCoroutine(WinSequence());
}

engine::Coroutine MOBManager::WinSequence() {
    CameraOverhead();
    PlayStockSound(&SoundtrackManager::correct);
    ShowGameplayUI(false);
    co_await engine::WaitForSeconds{resultSeconds};
    _outcome = {};
    // The test must come before setup2 is shown below, since secondSetup reads that very object.
    if (secondSetup()) {
        curState = MOBState::win;
        FreezeBoat(true);
        PlayStockSound(&SoundtrackManager::bell);
        if (CongratulationsPopUp* congratulations = CongratulationsPopUp::instance()) {
            // The lesson's name as the menu shows it, so that the line reads right in either language.
            const std::string name = LocalizationManager::GetPhrase(TextKeys::lessonManOverboard, this);
            // Falls back to the built-in English name when the phrase is empty.
            congratulations->InitializeCongratulationsPanel(name.empty() ? std::string(moduleName) : name);
        } else {
            engine::Log::Warning("MOBManager: no congratulations panel in the scene");
        }
    } else {
        SetShown(setup2.get(), true);
        SetShown(setup1.get(), false);
        PlaceBoat(setup2transform);
        SetShown(gameplayUI.get(), false);
        SetShown(setup2InstructionsUI.get(), true);
        FreezeBoat(true);
        curState = MOBState::setup2Instructions;
    }
    // Unlocked last, when the boat, the panels and the state already belong to the next step.
    isFailing = false;
}

void MOBManager::Fail() {
    // The state stays gameplay until Update reads switchToReset, so it is isFailing that turns
    // away a second call in the same frame. It also ignores a collision once Land has begun.
    if (curState != MOBState::gameplay || isFailing) return;
    isFailing = true;
    if (lose) lose->StartFadeOut(1);
    switchToReset = true;
    CancelSequences();
    _outcome = StartCoroutine(FailSequence());
}

engine::Coroutine MOBManager::FailSequence() {
    CameraOverhead();
    PlayStockSound(&SoundtrackManager::wrong);
    co_await engine::WaitForSeconds{resultSeconds};
    _outcome = {};
    CameraMain();
    // The boat goes back to the start of the set-up being sailed; a failure in the second does not
    // return the learner to the first.
    PlaceBoat(secondSetup() ? setup2transform : setup1transform);
    switchToGamePlay = true;
    isFailing = false;
}

engine::Coroutine MOBManager::CleanUp() {
    const float restartedAt = engine::Time::time();
    co_await engine::WaitForSeconds{cleanUpSeconds};
    _cleanUp = {};
    // Whatever the ended attempt left pending goes; a pick-up begun on the new attempt stays, or the
    // learner's boat would lie beside the person with the attempt locked.
    StopCoroutine(_outcome);
    _outcome = {};
    // Say the restart was at 10 s and this runs at 11 s. A pick-up begun at 10.4 s is not older
    // than the restart, so it runs on and wins at 13.4 s.
    if (_land && _landStartedAt < restartedAt) {
        StopCoroutine(_land);
        _land = {};
        isFailing = false;
    }
}

void MOBManager::CancelSequences() {
    StopCoroutine(_land);
    StopCoroutine(_outcome);
    // Emptied as well as stopped, because the handles are also tested to see whether a sequence is
    // running.
    _land = {};
    _outcome = {};
}

// ---- cameras, HUD and the boat ----

void MOBManager::CameraMain() {
    // One camera goes off before the other comes on, so the two are not enabled together.
    if (overhead) overhead->SetEnabled(false);
    if (main) main->SetEnabled(true);
}

void MOBManager::CameraOverhead() {
    if (main) main->SetEnabled(false);
    if (overhead) overhead->SetEnabled(true);
}

// Switches two things: the lesson's own panel and the sailing controls of the shared HUD. Without
// a CommonUI only the panel changes.
void MOBManager::ShowGameplayUI(bool value) {
    SetShown(gameplayUI.get(), value);
    CommonUI* hud = CommonUI::instance();
    if (!hud) return;
    hud->ShowSailingControls(value);
}

void MOBManager::FreezeBoat(bool frozen) {
    engine::GameObject* boat = playerBoat.get();
    if (!boat) return;
    if (auto* body = boat->GetComponent<engine::Rigidbody>()) {
        // The motion is cleared while the body can still take a velocity, so the boat starts from
        // rest when it is released.
        if (frozen) {
            body->SetVelocity(engine::Vector3(0));
            body->SetAngularVelocity(engine::Vector3(0));
        }
        body->SetIsKinematic(frozen);
    }
}

void MOBManager::PlaceBoat(const Pose& pose) {
    engine::GameObject* boat = playerBoat.get();
    if (!boat) return;
    // Both the transform and the body get the pose, so that the picture and the physics agree at
    // once.
    boat->transform().SetPositionAndRotation(pose.position, pose.rotation);
    if (auto* body = boat->GetComponent<engine::Rigidbody>()) {
        body->SetPosition(pose.position);
        body->SetRotation(pose.rotation);
        // A fresh start: the way the boat had where the attempt ended does not come along.
        if (!body->isKinematic()) {
            body->SetVelocity(engine::Vector3(0));
            body->SetAngularVelocity(engine::Vector3(0));
        }
    }
    if (NavBoatControl* control = NavBoatControl::instance()) control->ClearBoatWake();
}

void MOBManager::Inspect(engine::Inspector& out) const {
    out.Field("curState", MobStateName(curState));
    out.Field("setup", secondSetup() ? 2 : 1);
    out.Field("isFailing", isFailing);
    out.Field("switchToGamePlay", switchToGamePlay);
    out.Field("switchToReset", switchToReset);
    out.Field("picking", static_cast<bool>(_land));
    out.Field("isInstance", _s_instance.get() == this);
}
