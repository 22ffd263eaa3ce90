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
#include "game/lessons/pos/POSModuleManager.h"
#include "game/lessons/pos/PointOfSailZones.h"
#include "game/localization/LocalizationManager.h"

const std::array<std::string_view, 10> ApparentWindAnimHandler::PointOfSailNames = [] {
    std::array<std::string_view, 10> names{};
    for (size_t i = 0; i < names.size(); ++i) names[i] = kPointOfSailZones[i].zoneName;
    return names;
}();

void ApparentWindAnimHandler::Start() {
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
    if (!value && _inputLock) {
        StopCoroutine(_inputLock);
        _inputLock.reset();
    }
}

void ApparentWindAnimHandler::Update() {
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
        if (axis != 0) _inputLock = StartCoroutine(LockInput());
    }
}

void ApparentWindAnimHandler::Step(int direction) {
    const int count = static_cast<int>(PointOfSailNames.size());
    int at = PointOfSailZoneIndex(lastPOSHit);
    if (at < 0) at = 0;
    const int next = ((at + direction) % count + count) % count;
    SetAnimationStateForPOS(std::string(PointOfSailNames[next]));
}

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
    posModuleManager->currAnimState = std::string(zone.displayName);
    if (tackDescriptor) tackDescriptor->text = LocalizationManager::GetPhrase(zone.descriptionKey, this);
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
