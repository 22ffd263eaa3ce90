#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/BaseLevelManager.h"
#include "game/lessons/trim/TrimAnswer.h"
#include "game/save/ModuleSaveData.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
class Transform;
}  // namespace engine
class BoatWakeControl;
class CommonUI;
class InstructionPage;
class NavBoatControl;

// The sail trim lesson. The boat is turned to a set heading and slowed almost to a stop; the learner lets
// the sail out or pulls it in until the efficiency meter (and the telltales) say the trim is right, then
// submits. Learn walks through the nine points of sail and tacks, its submit usable only once the trim is
// good; the test asks each of them twice in a shuffled order, 25 seconds a question, and ends once every
// one has been trimmed right twice in time. Results, bests and three awards are kept in the lesson's record.
class TrimManager : public BaseLevelManager {
public:
    enum class TrimManagerState { ModeMenu = 0, Learning = 1, Test = 2 };

    static constexpr float questionSeconds = 25;

    TrimManagerState state = TrimManagerState::ModeMenu;

    std::vector<float> ListOfPositions{36, 67, 95, 135, 178, 225, 265, 293, 325};
    std::vector<float> ListOfPositionsForTest{36, 67, 95, 135, 178, 225, 265, 293, 325,
                                              36, 67, 95, 135, 178, 225, 265, 293, 325};
    int posIndex = 0;
    float correctEfficiency = 0.9f;
    float specialCorrectEfficiency = 0.85f;
    int positionRequiredMastery = 2;
    float testCompletionTime = 120;
    std::vector<TrimAnswer> listOfTrimAnswers;
    int correctAnswers = 0;
    int incorrectAnswers = 0;
    float currMastery = 0;
    float modeStartTime = 0;
    int learnAwardIndex = 8;
    int perfectAwardIndex = 9;
    int timeAwardIndex = 10;

    engine::Ref<NavBoatControl> navBoatControl;
    engine::Ref<engine::Slider> sailEfficiencySlider;
    engine::Ref<engine::GameObject> sailEfficiency;  // the meter's panel, shown and hidden with it
    engine::Ref<engine::Button> submitButton;
    engine::Ref<engine::Button> testSubmitButton;
    engine::Color submitButtonTextActiveColor{1, 1, 1, 1};
    engine::Color submitButtonTextDisabledColor{0.55f, 0.58f, 0.62f, 1};
    engine::Ref<engine::GameObject> goodJob;
    engine::Ref<engine::GameObject> gameplayUI;
    engine::Ref<engine::GameObject> chooseModePanel;
    engine::Ref<engine::GameObject> learnModeInstructions;
    engine::Ref<engine::GameObject> wrongAnswerText;
    std::vector<engine::Ref<InstructionPage>> learningModePages;
    std::vector<engine::Ref<BoatWakeControl>> wakeTrails;
    engine::Ref<CommonUI> ui;
    // Where each heading is sailed from: the lesson brings the boat back here with every new heading, so
    // that a long test never carries it into the harbour.
    engine::Ref<engine::Transform> startPoint;

    TrimModuleSaveData* trimSaveData() const { return _trimSaveData.get(); }

    // Bound to the mode panel's and the lesson panel's buttons.
    void SwitchToLearnMode();
    void SwitchToTestMode();
    void SwitchToModeMenu();
    void NextPOSButton();
    void NextPOSButtonTestMode();
    void PressedMainMenuButton();

    // The boat's own position name now ("BeamReach Starboard", "Run").
    std::string CurrentPositionName() const;
    // The heading asked for now.
    float CurrentHeading() const;
    // The test's judgement of the trim as it stands: the efficiency meter above the threshold of the
    // boat's point of sail (the lower one on a broad reach or a run).
    bool IsAnswerCorrect() const;
    float masteryValue() const;
    float efficiencyReading() const;

    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

protected:
    void LoadLevelSaveData() override;
    void LevelDataLoaded() override;

private:
    void ResetGame();
    void HideLessonWidgets();
    void PlaceBoat(float heading);
    void ApplyBoomPreset();
    void StartQuestionTime();
    void RecomputeMastery();
    void PauseWakes();
    void Win();
    void CalculateStarsEarned(float duration);
    bool AllPagesRead() const;
    std::vector<float>& CurrentList();

    std::unique_ptr<TrimModuleSaveData> _trimSaveData;
    float _currentHeading = 0;
};
