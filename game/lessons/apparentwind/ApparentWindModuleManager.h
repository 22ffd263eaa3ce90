#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/BaseLevelManager.h"
#include "game/save/ModuleSaveData.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine
class ApparentWindAnimHandler;
class ApparentWindBoatControl;
class ApparentWindModuleGuiManager;
class ConnectLineRenderer;
class InstructionPage;

// The apparent-wind lesson. The boat sits in the ring of ten zones of the points-of-sail picker; a tap on
// a zone turns it to that point of sail and sails it there. Three lines with arrows flowing along them draw
// the wind triangle from the mast: the boat's own wind from its speed, the true wind and, closing the
// triangle, the apparent wind the sails feel; the panels give each as a speed and an angle. A switch
// changes between light and strong wind. Touching all ten zones in each wind and reading the instructions
// earn the three awards, given when the learner presses done.
class ApparentWindModuleManager : public BaseLevelManager {
public:
    enum class GameState { Intro = 0, Playing = 1, Complete = 2 };

    // The read-outs of one zone in light or strong wind, knots.
    struct Readings {
        float trueWind;
        float boatSpeed;
        float apparentWind;
    };
    // None for a name that is not one of the ten zones.
    static const Readings* DisplayReadings(std::string_view zone, bool strongWind);

    static inline engine::Event<> UpdateWindLineArrows;
    static constexpr float cameraMoveSeconds = 0.35f;

    GameState gameState = GameState::Intro;
    engine::Ref<engine::Transform> mastRendererPosition;
    engine::Ref<engine::Transform> boatVelocityRendererOrigin;
    engine::Ref<engine::Transform> windLineRendererOrigin;
    float boatVelocityRendererOffsetScalar = 1.1f;
    float lowWindSpeedRendererOffset = 8;
    float highWindSpeedRendererOffset = 14;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Transform> lowWindCameraPos;
    engine::Ref<engine::Transform> highWindCameraPos;
    engine::Ref<engine::Transform> circle1;
    engine::Ref<ApparentWindModuleGuiManager> guiManager;
    engine::Ref<ApparentWindBoatControl> apparentWindBoatControl;
    bool isWindSpeedSetToHigh = false;
    bool cameraIsLerping = false;
    engine::Ref<ApparentWindAnimHandler> animHandler;
    int instructionsAwardIndex = 5;
    int lightAwardIndex = 6;
    int heavyAwardIndex = 7;
    float startTime = 0;
    std::vector<engine::Ref<InstructionPage>> learnPages;
    std::array<bool, 10> pointsOfSailClicked{};
    std::vector<engine::Ref<ConnectLineRenderer>> lines;

    ApparentWindModuleSaveData* appWindSaveData() const { return _appWindSaveData.get(); }
    // The wind's direction as the sails see it: from +Z.
    engine::Vector3 directionOfWind() const { return {0, 0, 1}; }

    void ChangeState(GameState newState);
    // Bound to the scene's buttons.
    void StartGame() { ChangeState(GameState::Playing); }
    void DoneButton() { ChangeState(GameState::Complete); }
    void WindSpeedToggleButton();
    void PressedMainMenuButton();
    // Called by the picker with the zone's ring index.
    void SelectedPoS(int index);

    void LateUpdate() override;
    void Inspect(engine::Inspector& inspector) const override;

protected:
    void LoadLevelSaveData() override;
    void LevelDataLoaded() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void AwardStarsAndSave();
    engine::Coroutine MoveCamera(engine::Vector3 from, engine::Vector3 to);

    std::unique_ptr<ApparentWindModuleSaveData> _appWindSaveData;
    engine::Subscription _pause;
};
