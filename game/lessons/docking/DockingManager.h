#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/BaseLevelManager.h"
#include "game/save/ModuleSaveData.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine
class DieOnHitBoat;
class Fader;
class LandingZone;

// Docking under sail. From the mode menu the learner picks windward docking (the berth lies upwind) or
// crosswind docking (the wind blows along it), reads its instructions and sails from the scenario's start
// to a landing zone just off the pontoon: staying in clear water there for the docking time wins, which
// takes letting the sail fly and heading to wind at the right moment. Any crash fails the attempt, which
// starts again from the scenario's start three seconds later. Briefings, results and resets are seen from
// the overhead camera, the sailing from the follow camera. Both scenarios completed earn one award, both
// completed without a failure another; the completions are saved.
class DockingManager : public BaseLevelManager {
public:
    enum class DockingState { Idle = 0, Windward = 1, Crosswind = 2 };
    struct Pose {
        engine::Vector3 position{0};
        engine::Quaternion rotation{1, 0, 0, 0};
    };

    DockingState state = DockingState::Idle;
    engine::Ref<engine::GameObject> playerBoat;
    engine::Ref<engine::GameObject> windwardSetup;
    engine::Ref<engine::GameObject> crosswindSetup;
    engine::Ref<engine::GameObject> windwardInstructions;
    engine::Ref<engine::GameObject> crosswindInstructions;
    float dockingTime = 3;
    engine::Ref<Fader> win;
    engine::Ref<Fader> lose;
    engine::Ref<engine::Camera> overhead;
    engine::Ref<engine::Camera> main;
    Pose windwardStartPosition;
    Pose crosswindStartPosition;
    std::vector<engine::Ref<DieOnHitBoat>> arrows;
    std::vector<engine::Ref<LandingZone>> landingZones;
    engine::Ref<engine::GameObject> briefingUI;
    engine::Ref<engine::GameObject> parallelMethodUI;
    engine::Ref<engine::GameObject> perpendicularMethodUI;
    engine::Ref<engine::GameObject> modeMenu;
    engine::Ref<engine::GameObject> gameplayUI;  // the play panel, shown with the sailing HUD
    int completedAwardIndex = 17;
    int perfectAwardIndex = 18;
    float startTime = 0;
    bool isFailing = false;
    int failCount = 0;
    std::map<std::string, std::string> eventData;  // no parameters are sent with the completion event

    static constexpr float failSeconds = 3;
    static constexpr float winDelay = 0.5f;
    static constexpr float cleanUpSeconds = 1;
    static constexpr float boomLetFly = 80;
    static constexpr float boomAfterFailure = 1;

    DockingModuleSaveData* dockingSaveData() const { return _dockingSaveData.get(); }
    // Whether the docking timer is running.
    bool docking() const { return static_cast<bool>(_dockingTimer); }

    // Bound to the scene's buttons and the landing zones.
    void SwitchToModeMenu();
    void SwitchToWindward();
    void SwitchToCrosswind();
    void StartGameplay();
    void EnterLandingZone();
    void CameraMain();
    void CameraOverhead();
    void ShowGameplayUI(bool value);
    void Win();
    void Fail();
    void CalculateStarsEarned();

    void Inspect(engine::Inspector& inspector) const override;

protected:
    void Awake() override;
    void LoadLevelSaveData() override;
    void SaveLevelSaveData() override;
    void OnDestroy() override;

private:
    void ResetMode();
    void CancelSequences();
    void FreezeBoat(bool frozen);
    void SetBoom(float value);
    void ShowLandingZones(bool shown);
    engine::Coroutine CleanUp();
    engine::Coroutine DockingTimer();
    engine::Coroutine WinSequence();
    engine::Coroutine FailSequence();

    std::unique_ptr<DockingModuleSaveData> _dockingSaveData;
    engine::CoroutineHandle _dockingTimer;
    engine::CoroutineHandle _outcome;
    engine::CoroutineHandle _cleanUp;
    engine::Subscription _crashSubscription;
};
