#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/BaseLevelManager.h"
#include "game/lessons/pos/Term.h"
#include "game/save/ModuleSaveData.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class ApparentWindAnimHandler;

// The points-of-sail lesson. The learner turns a boat seen from above to the ten named points of sail with
// the picker around it. In learn mode each point explains itself, and the pick that completes all ten earns
// the learn award and ends the mode with its notice and summary; the basic and advanced quizzes ask for
// points of sail in a shuffled order, 25 seconds a question, until every point has been answered right
// twice (a wrong answer costs a point); the advanced quiz turns the camera after every right answer, so the
// boat must be read from any side. Results, bests and five awards are kept in the lesson's record.
class POSModuleManager : public BaseLevelManager {
public:
    enum class GameState {
        Idle = 0,
        Instructions = 1,
        TestPage = 2,
        Config = 3,
        ImageLoad = 4,
        Intro = 5,
        SetRound = 6,
        Playing = 7,
        CheckAnswer = 8,
        WrongAnswer = 9,
        CorrectAnswer = 10,
        WinScreen = 11,
    };
    enum class GameMode { Learn = 0, Basic = 1, Advanced = 2 };

    // One line of the term file.
    struct PointOfSail {
        std::string sailTitle;
        float angle = 0;
        bool operator==(const PointOfSail&) const = default;
    };

    // Reads the term file: one "Title,angle" a line, "|" standing for a space inside the title, which must
    // then be one of the ten display names.
    class TextParser {
    public:
        struct Result {
            std::vector<PointOfSail> points;  // the good lines, in file order
            std::vector<std::string> errors;  // one message per bad line, naming it
        };
        // The good lines; every bad one is logged as an error and left out.
        static std::vector<PointOfSail> Parse(std::string_view csvString);
        static Result ParseChecked(std::string_view csvString);
    };

    static constexpr float questionSeconds = 25;

    GameState gameState = GameState::Idle;
    GameMode currentMode = GameMode::Learn;

    // The term file's resource name, and its text once read.
    std::string pointsOfSailAsset;
    std::vector<PointOfSail> allPoints;
    std::vector<std::shared_ptr<Term>> listOfPOSTerms;
    std::vector<std::shared_ptr<Term>> tempListPointTerms;
    std::vector<std::shared_ptr<Term>> randomListPoints;
    int currIndex = 0;
    int requiredMastery = 2;
    int totalMastery = 0;
    float currMastery = 0;
    bool userClickedStart = true;
    int corrects = 0;
    int incorrects = 0;
    std::string currAnimState = "In Irons";
    std::array<float, 9> randomRotateValues{35, 70, 100, 140, 170, 200, 230, 280, 320};
    bool isCameraRotating = false;
    float lerpTime = 0;
    float lerpDuration = 0.5f;
    engine::Quaternion lerpStart{1, 0, 0, 0};
    engine::Quaternion lerpFinish{1, 0, 0, 0};
    float modeStartTime = 0;
    float basisModeCompletionTime = 40;
    float advancedModeCompletionTime = 45;
    int completeLearnAwardIndex = 0;
    int completeBasicPerfectAwardIndex = 1;
    int completeAdvancedPerfectAwardIndex = 2;
    int completedBasicInTimeAwardIndex = 3;
    int completedAdvancedInTimeAwardIndex = 4;
    std::array<bool, 10> posTapped{};

    engine::Ref<engine::GameObject> learningPanel;
    engine::Ref<engine::GameObject> gameplayPanel;
    engine::Ref<engine::GameObject> modeMenu;
    engine::Ref<engine::GameObject> tackHighlight;
    engine::Ref<engine::Text> currentQuestion;
    engine::Ref<engine::Text> wrongAnswerText;
    engine::Ref<engine::Text> correctText;
    engine::Ref<engine::Text> posInformationPanelAuxText;
    engine::Ref<engine::Button> learnMoreButton;
    engine::Ref<ApparentWindAnimHandler> animHandler;

    // The lesson's record; none while the stored record under levelID is of another kind.
    POSModuleSaveData* posSaveData() const { return _posSaveData.get(); }

    // Bound to the mode menu's and panels' buttons.
    void SwitchToLearningMode();
    void SwitchToBasicMode();
    void SwitchToAdvancedMode();
    void SwitchToModeMenu();
    void SubmitAnswer();
    void LearnMoreButtonUpdateDetails();
    void PressedMainMenuButton();

    // Called by the picker.
    void SelectedPoS(int index);
    void UpdateLearnMoreButtonInteractable();

    // The question open now, or none.
    const Term* openQuestion() const;
    // The mastery meter's reading: currMastery / totalMastery (0 before a quiz).
    float masteryValue() const;

    // "Close Hauled Port Tack" in the learner's language ("Close Hauled on Port Tack").
    static std::string LocalizedPointOfSailName(std::string_view displayName);
    // The title of a term file line as the display name it stands for ("|" read as spaces).
    static std::string TitleAsDisplayName(std::string_view title);

    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

protected:
    void LoadLevelSaveData() override;

private:
    void ResetForModeSwitch();
    void StartQuiz(GameMode mode, const char* name);
    void StepState();
    void StepCameraTurn();
    void Configure();
    void ChooseNextQuestion();
    void OpenQuestion();
    // True when the quiz is won.
    bool HandleRightAnswer();
    void HandleWrongAnswer();
    void StartCameraTurn();
    // A mode begins with the scene's opening camera swing over (finished by a short turn of the lesson's).
    void EndOpeningSwing();
    void FinishLesson();
    void AwardStarsAndSave();
    static bool AwardEarned(int awardIndex);
    void RecomputeMastery();
    void SetAllowInput(bool allow);
    static void Show(const engine::Ref<engine::GameObject>& object, bool shown);
    static void ShowText(const engine::Ref<engine::Text>& text, bool shown);
    static void Fade(const engine::Ref<engine::Text>& text, float seconds);

    std::unique_ptr<POSModuleSaveData> _posSaveData;
};
