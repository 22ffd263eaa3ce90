#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/BaseLevelManager.h"
#include "game/save/ModuleSaveData.h"

namespace engine {
class Camera;
class CanvasGroup;
class GameObject;
class Text;
class Transform;
}  // namespace engine
class Fader;
class NavBoatControl;

// The right-of-way lesson. The learner's sailboat meets another vessel in one of five scenarios: standing
// on while the other sailboat keeps clear, keeping clear of a sailboat that holds its course, or dodging a
// motor boat that does not give way. Each scenario opens on its explanatory graphic seen from above, with
// the boats held at their marks; play starts when the learner dismisses it. Judging volumes along the
// possible tracks decide the outcome: a right one wins, a wrong one or a collision fails, and a failed
// scenario starts again two seconds later. The completed and perfect flags of each scenario are kept in
// the lesson's record; all five completed, and all five perfect, each earn an award.
class RightOfWayManager : public BaseLevelManager {
public:
    enum class ROWState { briefing = 0, instructions = 1, scenarioMenu = 2, gameplay = 3, reset = 4 };
    enum class Scenario {
        LeewardStandOn = 0,
        LeewardGiveWay = 1,
        StarboardGiveWay = 2,
        StarboardStandOn = 3,
        Powerboat = 4,
    };
    static constexpr int scenarioCount = 5;
    static constexpr float outcomeSeconds = 2;

    ROWState curState = ROWState::briefing;
    Scenario scenario = Scenario::LeewardStandOn;

    engine::Ref<engine::GameObject> AIboat;
    engine::Ref<engine::GameObject> Player;
    engine::Ref<engine::GameObject> MotorBoat;
    // The judging volumes of the powerboat scenario, live only while it runs (the other vessel's groups
    // are the AI boat's scenarioTriggers).
    engine::Ref<engine::GameObject> powerboatTriggers;
    engine::Ref<Fader> failure;
    engine::Ref<Fader> success;
    engine::Ref<engine::Camera> boatCamera;
    engine::Ref<engine::Camera> overheadCamera;
    engine::Ref<engine::Transform> windward;
    engine::Ref<engine::Transform> leeward;
    engine::Ref<engine::Transform> port;
    engine::Ref<engine::Transform> starboard;
    engine::Ref<engine::Transform> overrun;
    engine::Ref<engine::Text> hintText;
    engine::Ref<engine::GameObject> briefingUI;
    engine::Ref<engine::GameObject> instructionsUI;
    engine::Ref<engine::GameObject> chooseScenarioUI;
    engine::Ref<engine::GameObject> gameplayUI;
    engine::Ref<engine::CanvasGroup> windward_LeewardStandOnCG;
    engine::Ref<engine::CanvasGroup> windward_LeewardGiveWayCG;
    engine::Ref<engine::CanvasGroup> port_StarboardGiveWayCG;
    engine::Ref<engine::CanvasGroup> port_StarboardStandOnCG;
    engine::Ref<engine::CanvasGroup> powerboat_SailboatCG;
    engine::Ref<engine::CanvasGroup> currentGraphicCG;
    int allScenariosAwardIndex = 15;
    int allPerfectAwardIndex = 16;
    float modeStartTime = 0;
    int failCount = 0;
    bool isFailing = false;

    // The lesson's record; none while the stored record under levelID is of another kind.
    RoWModuleSaveData* rowSaveData() const { return _rowSaveData.get(); }

    // Bound to the buttons of the scene.
    void ClosedInstructionsPanel();
    void StartScenario(int index);
    void SkippedScenarioIntro();
    void SwitchToMenu();

    // Called by the judging volumes, and Fail by every crash of the learner's boat.
    virtual void Win();
    virtual void Fail();

    // Frees (true) or holds (false) the learner's boat, the other sailboat and the motor boat.
    void BoatMovement(bool on);
    void ToggleCameras();
    void SetPositions();
    void ShowGraphics();
    void HideGraphics();

    static const char* ScenarioName(Scenario s);

    void Inspect(engine::Inspector& inspector) const override;

protected:
    void Start() override;
    void LoadLevelSaveData() override;
    void OnDestroy() override;

private:
    void Restart();
    void StartScenarioRun(int index, bool restart);
    void StartOtherVessel();
    void ShowPlay(bool shown);
    void AwardStarsAndSave();
    engine::Coroutine SteerAway(float after, bool directionRight);
    engine::Coroutine WinSequence();
    engine::Coroutine FailSequence();

    std::unique_ptr<RoWModuleSaveData> _rowSaveData;
    engine::CoroutineHandle _otherVessel;
    engine::CoroutineHandle _outcome;
    engine::Subscription _crashSubscription;
};
