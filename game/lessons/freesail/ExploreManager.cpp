#include "game/lessons/freesail/ExploreManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "game/core/SceneSwitches.h"
#include "game/sailing/NavBoatControl.h"
#include "game/services/AnalyticsHelper.h"
#include "game/ui/hud/CommonUI.h"
#include "game/ui/hud/UISpeedometer.h"
#include "game/ui/hud/UIWindIndicator.h"

void ExploreManager::Awake() {
    if (ExploreManager* live = _s_instance.get(); live && live != this) {
        engine::Destroy(gameObject());
        return;
    }
    _s_instance = this;
    _isLive = true;
    _spawnSubscription =
        NavBoatControl::OnBoatSpawn.Subscribe([this](NavBoatControl& boat) { HandleBoatSpawn(boat); });
}

void ExploreManager::HandleBoatSpawn(NavBoatControl& boat) {
    if (&boat != NavBoatControl::instance()) return;
    // A boat chosen in the chooser replaces the old one where it lay; it comes back after a crash at the
    // harbour's respawn point, and it waits at the start until the learner sets off.
    if (engine::Transform* point = respawn.get(); point && boat.respawnTransform() != point) {
        // The node the boat made for itself goes, and the boat must not take ours with it when it goes.
        if (boat.createdRespawnTransform && boat.respawnTransform()) {
            engine::Destroy(boat.respawnTransform()->gameObject());
        }
        boat.createdRespawnTransform = false;
        boat.SetRespawnTransform(point);
    }
    if (_gameState == GameState::Instructions) {
        if (engine::Rigidbody* body = boat.rigidbody()) body->SetIsKinematic(true);
    }
}

void ExploreManager::ShowGameplayUI(bool value) {
    SetShown(gameplayUI.get(), value);
    CommonUI* hud = CommonUI::instance();
    if (!hud) return;
    hud->ShowSailingControls(value);
    SetShown(hud->directionHint(), value);
}

void ExploreManager::StartGame() {
    if (NavBoatControl* boat = NavBoatControl::instance()) {
        if (engine::Rigidbody* body = boat->rigidbody()) body->SetIsKinematic(false);
    } else {
        engine::Log::Warning("ExploreManager: no boat to release");
    }
    ShowGameplayUI(true);
    _gameState = GameState::Gameplay;
    // The analytics service's own level-start event; the service itself is a platform bridge.
    engine::Log::Info("ExploreManager: LevelStart " + levelName);
}

void ExploreManager::ChangeState(GameState newState) {
    if (newState == GameState::Gameplay) ShowGameplayUI(true);
    _gameState = newState;
}

void ExploreManager::OnDestroy() {
    _spawnSubscription.Unsubscribe();
    // Only the scene's own manager reports the end of the sail, not a duplicate that removed itself.
    if (!_isLive) return;
    if (AnalyticsHelper* analytics = AnalyticsHelper::instance()) analytics->SendLevelQuitEvent(levelName);
}

void ExploreManager::Inspect(engine::Inspector& out) const {
    out.Field("gameState", _gameState);
    out.Field("levelName", levelName);
    out.Field("isInstance", _s_instance.get() == this);
    out.Field("respawn", respawn ? respawn->gameObject().name : std::string());
    out.Field("gameplayUI", gameplayUI ? gameplayUI->name : std::string());
}
