#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class NavBoatControl;

// Free sailing: the harbour without a task, score or record. The manager shows the instructions, releases
// the boat when the learner starts, shows the sailing HUD and reports the start and the end of the sail.
class ExploreManager : public engine::Behaviour {
public:
    enum class GameState { Instructions = 0, Gameplay = 1 };

    // The live manager, or none.
    static ExploreManager* s_instance() { return _s_instance.get(); }

    std::string levelName;                       // the name reported to analytics
    engine::Ref<engine::GameObject> gameplayUI;  // the play panel
    engine::Ref<engine::Transform> respawn;      // where the boat comes back after a crash

    GameState gameState() const { return _gameState; }

    // Bound to the start button of the instructions.
    void StartGame();
    void ChangeState(GameState newState);
    // Shows or hides the play panel and the HUD's boom and rudder sliders, speedometer, wind indicator,
    // point-of-sail display and direction hint, all together.
    void ShowGameplayUI(bool value);

    void Awake() override;
    void OnDestroy() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void HandleBoatSpawn(NavBoatControl& boat);

    GameState _gameState = GameState::Instructions;
    engine::Subscription _spawnSubscription;
    bool _isLive = false;

    static inline engine::Ref<ExploreManager> _s_instance;
};
