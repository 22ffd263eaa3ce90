/*
 * Turns a tap or a left or right key into a point of sail and passes it to whichever lesson
 * manager is set. Update runs the apparent-wind half first and the points-of-sail half after it,
 * each taking picks only while its manager's state allows them. Both end in one of the two
 * SetAnimationState methods, which store lastPOSHit, fire the boat's trigger, raise onPicked and
 * then report the zone's index to the manager. lastPOSHit is the shared state: Step counts on from
 * it, and the wind readings are looked up by it.
 */
#include "game/lessons/pos/ApparentWindAnimHandler.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/lessons/apparentwind/ApparentWindBoatControl.h"
#include "game/lessons/apparentwind/ApparentWindModuleGuiManager.h"
#include "game/lessons/apparentwind/ApparentWindModuleManager.h"
#include "game/lessons/pos/POSModuleManager.h"
#include "game/lessons/pos/PointOfSailZones.h"
#include "game/localization/LocalizationManager.h"

// Copied from the zone table by position, so an index into one is an index into the other. The
// table needs at least ten rows, or this would read past its end.
const std::array<std::string_view, 10> ApparentWindAnimHandler::PointOfSailNames = [] {
    std::array<std::string_view, 10> names{};
    for (size_t i = 0; i < names.size(); ++i) names[i] = kPointOfSailZones[i].zoneName;
    return names;
}();

void ApparentWindAnimHandler::Start() {
    // A missing manager is only logged: Update tests each one before use, so the same component
    // serves a scene that has just one of them.
    if (!posModuleManager) {
        engine::Log::Warning(
            gameObject().name +
            "'s ApparentWIndAnimHandler component is missing a reference for POSmoduleManager.\n"
            "<color=#FFFFFFFF>Note: This is only a problem if we are in the POS module scene.</color>");
    }
    if (!apparentWindModuleManager) {
        engine::Log::Warning(
            gameObject().name +
            "'s ApparentWIndAnimHandler component is missing a reference for moduleManager.\n"
            "<color=#FFFFFFFF>Note: This is only a problem if we are in the ApparentWind module "
            "scene.</color>");
    }
}

void ApparentWindAnimHandler::SetAllowInput(bool value) {
    _allowInput = value;
    // LockInput sets _allowInput back to true when its wait is over. Left running, it would turn
    // input on again up to a quarter second after it was turned off here.
    if (!value && _inputLock) {
        StopCoroutine(_inputLock);
        _inputLock.reset();
    }
}

void ApparentWindAnimHandler::Update() {
    if (apparentWindModuleManager) UpdateApparentWind();
    if (!posModuleManager) return;
    const auto state = posModuleManager->gameState;
    if (state != POSModuleManager::GameState::TestPage && state != POSModuleManager::GameState::Playing)
        return;

    // A press on a button of the lesson's panels is not a tap on the water behind it.
    if (_allowInput && engine::Input::GetMouseButtonDown(0) && !engine::Input::IsPointerOverUI()) {
        if (boatAnim) boatAnim->SetEnabled(true);
        if (engine::Camera* camera = engine::Camera::main()) {
            const engine::Vector2 pointer = engine::Input::mousePosition();
            const engine::Ray ray = camera->ScreenPointToRay({pointer.x, pointer.y, 0});
            if (auto hit = engine::Physics::Raycast(ray.origin, ray.direction, rayLength)) {
                SetAnimationStateForPOS(hit->collider->gameObject().name);
            }
        }
    }

    if (_allowInput) {
        const float axis = engine::Input::GetAxisRaw("Horizontal");
        if (axis > 0) Step(+1);
        if (axis < 0) Step(-1);
        // One step is taken before the lock starts, and the lock then holds back the axis, which
        // stays non-zero for as long as the key is down. Without it a held key would move one zone
        // every frame.
        if (axis != 0) _inputLock = StartCoroutine(LockInput());
    }
}

void ApparentWindAnimHandler::Step(int direction) {
    const int count = static_cast<int>(PointOfSailNames.size());
    int at = PointOfSailZoneIndex(lastPOSHit);
    if (at < 0) at = 0;
    // Wraps both ways round the ring of ten. From 9 a step of +1 gives 10 % 10 = 0; from 0 a step
    // of -1 gives -1, and as C++ keeps the sign in %, the added count makes it 9.
    const int next = ((at + direction) % count + count) % count;
    if (apparentWindModuleManager)
        SetAnimationStateForApparentWind(std::string(PointOfSailNames[next]));
    else
        SetAnimationStateForPOS(std::string(PointOfSailNames[next]));
}

// ---- the apparent-wind lesson's half ----

void ApparentWindAnimHandler::UpdateApparentWind() {
    ApparentWindModuleManager& manager = *apparentWindModuleManager;
    if (ApparentWindModuleGuiManager* gui = ApparentWindModuleGuiManager::s_instance()) {
        // Runs before the state check below, so the three figures follow the boat and the wind
        // setting in any lesson state. With no readings for lastPOSHit the old figures stay.
        if (const auto* r =
                ApparentWindModuleManager::DisplayReadings(lastPOSHit, manager.isWindSpeedSetToHigh)) {
            gui->UpdateTrueWindSpeed(r->trueWind);
            gui->UpdateBoatSpeed(r->boatSpeed);
            gui->UpdateApparentWindSpeed(r->apparentWind);
        }
    }
    if (manager.gameState != ApparentWindModuleManager::GameState::Playing) return;
    if (_allowInput && engine::Input::GetMouseButtonDown(0) && !engine::Input::IsPointerOverUI()) {
        if (boatAnim) boatAnim->SetEnabled(true);
        if (engine::Camera* camera = engine::Camera::main()) {
            const engine::Vector2 pointer = engine::Input::mousePosition();
            const engine::Ray ray = camera->ScreenPointToRay({pointer.x, pointer.y, 0});
            // The harbour's edge volumes lie between a high camera and the water: the nearest zone on
            // the ray is the one touched.
            for (const engine::RaycastHit& hit :
                 engine::Physics::RaycastAll(ray.origin, ray.direction, rayLength)) {
                if (PointOfSailZoneIndex(hit.collider->gameObject().name) < 0) continue;
                SetAnimationStateForApparentWind(hit.collider->gameObject().name);
                break;
            }
        }
    }
    // With both managers set, Update handles the keys in its own half; handling them here too
    // could take two steps for one press.
    if (_allowInput && !posModuleManager) {
        const float axis = engine::Input::GetAxisRaw("Horizontal");
        if (axis > 0) Step(+1);
        if (axis < 0) Step(-1);
        if (axis != 0) _inputLock = StartCoroutine(LockInput());
    }
}

// Needs apparentWindModuleManager to be set, since the pick is reported to it at the end; Step and
// UpdateApparentWind run only reach this call with it present.
void ApparentWindAnimHandler::SetAnimationStateForApparentWind(const std::string& posName) {
    lastPOSHit = posName;
    const int index = PointOfSailZoneIndex(posName);
    if (index < 0) return;
    using P = ApparentWindBoatControl::BoatPointOfSail;
    struct Entry {
        std::string_view zone;
        std::string_view point;
        int tack;  // 0 none, 1 port, 2 starboard
        P pos;
    };
    // One row per zone name. Irons and Run have no tack; each other point appears twice, once per
    // tack, with the same phrase key. PTBeamReach, for one, shows the beam-reach phrase followed
    // by the port-tack phrase in red.
    static constexpr Entry kEntries[] = {
        {"Irons", LKeys::gInIrons, 0, P::InIrons},
        {"PTCloseHaul", LKeys::gCloseHauled, 1, P::PTCloseHaul},
        {"PTCloseReach", LKeys::gCloseReach, 1, P::PTCloseReach},
        {"PTBeamReach", LKeys::gBeamReach, 1, P::PTBeamReach},
        {"PTBroadReach", LKeys::gBroadReach, 1, P::PTBroadReach},
        {"Run", LKeys::gRun, 0, P::Run},
        {"STBroadReach", LKeys::gBroadReach, 2, P::STBroadReach},
        {"STBeamReach", LKeys::gBeamReach, 2, P::STBeamReach},
        {"STCloseReach", LKeys::gCloseReach, 2, P::STCloseReach},
        {"STCloseHaul", LKeys::gCloseHauled, 2, P::STCloseHaul},
    };
    for (const Entry& e : kEntries) {
        if (e.zone != posName) continue;
        if (POS) {
            std::string text = LocalizationManager::GetPhrase(e.point, this);
            // The tack in its colour, port red and starboard green, as everywhere else in the game.
            if (e.tack == 1)
                text +=
                    " <color=#FF6B5E>" + LocalizationManager::GetPhrase(LKeys::gPortTack, this) + "</color>";
            else if (e.tack == 2)
                text += " <color=#3DDC6B>" + LocalizationManager::GetPhrase(LKeys::gStarboardTack, this) +
                        "</color>";
            POS->text = text;
        }
        if (boatAnim) {
            for (std::string_view name : PointOfSailNames) boatAnim->ResetTrigger(name);
            boatAnim->SetTrigger(posName);
        }
        if (ApparentWindBoatControl* boat = ApparentWindBoatControl::s_instance()) boat->currentPOS = e.pos;
        onPicked.Invoke();
        apparentWindModuleManager->SelectedPoS(index);
        return;
    }
}

// Holds back taps as well as keys, since both test _allowInput.
engine::Coroutine ApparentWindAnimHandler::LockInput() {
    _allowInput = false;
    co_await engine::WaitForSeconds{inputLockSeconds};
    _allowInput = true;
    _inputLock.reset();
}

void ApparentWindAnimHandler::SetAnimationStateForPOS(const std::string& posName) {
    lastPOSHit = posName;
    const int index = PointOfSailZoneIndex(posName);
    if (index < 0) return;
    const PointOfSailZone& zone = kPointOfSailZones[index];
    if (boatAnim) {
        // A trigger fired at the zone the boat already shows is never used up; left set, it would pull the
        // boat back there after the next pick.
        for (std::string_view name : PointOfSailNames) boatAnim->ResetTrigger(name);
        boatAnim->SetTrigger(posName);
    }
    onPicked.Invoke();
    if (!posModuleManager) return;
    // POSModuleManager judges an answer by this name, and UpdateLearnMoreButtonInteractable reads
    // it, so it is set before that call.
    posModuleManager->currAnimState = std::string(zone.displayName);
    if (tackDescriptor) tackDescriptor->text = LocalizationManager::GetPhrase(zone.descriptionKey, this);
    // An empty key clears the text, or the previous zone's extra line would stay on show.
    if (auxInfo)
        auxInfo->text = zone.auxiliaryKey.empty() ? std::string()
                                                  : LocalizationManager::GetPhrase(zone.auxiliaryKey, this);
    posModuleManager->SelectedPoS(index);
    posModuleManager->UpdateLearnMoreButtonInteractable();
}

void ApparentWindAnimHandler::Inspect(engine::Inspector& out) const {
    out.Field("lastPOSHit", lastPOSHit);
    out.Field("allowInput", _allowInput);
    out.Field("inputLocked", _inputLock.running());
    out.Field("boatAnimState", boatAnim ? boatAnim->currentStateName() : std::string());
}
