/*
 * Runs the points-of-sail lesson as a state machine that Update steps once a frame. Learn mode
 * rests on the practice page; the two quiz modes go through Config, Intro and SetRound to Playing,
 * where the machine waits until SubmitAnswer moves it to CheckAnswer. The picker writes
 * currAnimState and calls SelectedPoS, and CheckAnswer compares that name with the open question.
 * The questions are Term objects shared by listOfPOSTerms, in file order, and randomListPoints, in
 * question order, so a point scored through one shows in the other. A run ends in FinishLesson,
 * which updates the record, saves it and shows the summary.
 */
#include "game/lessons/pos/POSModuleManager.h"

#include <map>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/camera/QuaternionLerp.h"
#include "game/core/GameManager.h"
#include "game/core/SoundtrackManager.h"
#include "game/core/behaviours/Fader.h"
#include "game/lessons/pos/ApparentWindAnimHandler.h"
#include "game/lessons/pos/PointOfSailZones.h"
#include "game/localization/LKeys.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextKeys.h"
#include "game/save/SaveDataManager.h"
#include "game/services/AnalyticsHelper.h"
#include "game/ui/AwardNotificationScreen.h"
#include "game/ui/ModuleSummary.h"
#include "game/ui/ServiceCalls.h"
#include "game/ui/hud/CommonUI.h"
#include "game/ui/hud/MasteryMeter.h"
#include "game/ui/hud/Timer.h"

namespace {

// The award notices show first when the screen offers its queue; without it the summary shows at once.
template <class Notices>
void ShowSummaryAfterNotices(Notices* notices, ModuleSummary* summary) {
    // The test is made at compile time: with a Notices type that lacks either call, the whole
    // branch drops out and the summary shows directly.
    if constexpr (requires {
                      notices->onComplete.AddListener([] {});
                      notices->ShowNextNotification();
                  }) {
        if (notices) {
            engine::Ref<ModuleSummary> show(summary);
            // Added before the first notice is asked for, so that the listener is in place
            // whenever the queue ends. It holds a Ref and tests it, as the summary may be gone by
            // then.
            notices->onComplete.AddListener([show] {
                if (show) show->ShowSummary();
            });
            notices->ShowNextNotification();
            return;
        }
    }
    if (summary) summary->ShowSummary();
}

// Null while there is no HUD, so callers test the result or hand it to ShowWidget, which does.
Timer* HudTimer() {
    CommonUI* hud = CommonUI::instance();
    return hud ? hud->timer() : nullptr;
}

MasteryMeter* HudMasteryMeter() {
    CommonUI* hud = CommonUI::instance();
    return hud ? hud->masteryMeter() : nullptr;
}

void ShowWidget(engine::Behaviour* widget, bool shown) {
    if (widget) widget->gameObject().SetActive(shown);
}

void PlaySound(engine::Ref<engine::AudioSource> SoundtrackManager::*which) {
    if (SoundtrackManager* sounds = SoundtrackManager::existingInstance()) {
        sounds->PlayAudioSource((sounds->*which).get());
    }
}

const char* StateName(POSModuleManager::GameState state) {
    using S = POSModuleManager::GameState;
    switch (state) {
        case S::Idle:
            return "Idle";
        case S::Instructions:
            return "Instructions";
        case S::TestPage:
            return "TestPage";
        case S::Config:
            return "Config";
        case S::ImageLoad:
            return "ImageLoad";
        case S::Intro:
            return "Intro";
        case S::SetRound:
            return "SetRound";
        case S::Playing:
            return "Playing";
        case S::CheckAnswer:
            return "CheckAnswer";
        case S::WrongAnswer:
            return "WrongAnswer";
        case S::CorrectAnswer:
            return "CorrectAnswer";
        case S::WinScreen:
            return "WinScreen";
    }
    return "";
}

const char* ModeName(POSModuleManager::GameMode mode) {
    using M = POSModuleManager::GameMode;
    switch (mode) {
        case M::Learn:
            return "Learn";
        case M::Basic:
            return "Basic";
        case M::Advanced:
            return "Advanced";
    }
    return "";
}

}  // namespace

// ---- the record ----

void POSModuleManager::LoadLevelSaveData() {
    _posSaveData = FetchOrCreateRecord<POSModuleSaveData>("a points-of-sail record");
    LevelDataLoaded();
}

// ---- modes ----

void POSModuleManager::ResetForModeSwitch() {
    // Every mode switch starts here: all panels go off and the caller then turns on its own, so
    // this has to run before the caller's Show calls. The meter is zeroed along with the counters,
    // or the next quiz would open with the last one's score on it.
    Show(learningPanel, false);
    Show(modeMenu, false);
    Show(gameplayPanel, false);
    if (MasteryMeter* meter = HudMasteryMeter()) {
        meter->SetValue(0);
        ShowWidget(meter, false);
    }
    corrects = 0;
    incorrects = 0;
    currMastery = 0;
    for (auto& term : listOfPOSTerms) term->mastery = 0;
}

void POSModuleManager::EndOpeningSwing() {
    engine::Camera* camera = engine::Camera::main();
    auto* swing = camera ? camera->GetComponent<QuaternionLerp>() : nullptr;
    if (!swing || !swing->isLerping) return;
    // The swing writes the camera's whole pose every frame, over the lesson's camera turns and over the
    // picker's fit; the lesson's own short turn takes the camera the rest of the way instead.
    swing->isLerping = false;
    lerpStart = camera->transform().rotation();
    lerpFinish = swing->lerpEnd;
    lerpTime = engine::Time::time();
    isCameraRotating = true;
}

void POSModuleManager::SwitchToLearningMode() {
    ResetForModeSwitch();
    EndOpeningSwing();
    modeName = "Learning";
    modeStartTime = engine::Time::time();
    currentMode = GameMode::Learn;
    // StepState has no case for TestPage, so the lesson rests here while the picker, which accepts
    // this state, handles the taps.
    gameState = GameState::TestPage;
    Show(learningPanel, true);
    Show(tackHighlight, true);
    SetAllowInput(true);
}

// Both quiz modes share this start and differ in the mode value, which turns the camera after
// right answers in Advanced and picks the record fields in FinishLesson. The name goes into the
// analytics event.
void POSModuleManager::StartQuiz(GameMode mode, const char* name) {
    ResetForModeSwitch();
    EndOpeningSwing();
    modeName = name;
    modeStartTime = engine::Time::time();
    currentMode = mode;
    gameState = GameState::Config;
    Show(gameplayPanel, true);
    ShowWidget(HudMasteryMeter(), true);
    Show(tackHighlight, false);
    SetAllowInput(true);
}

void POSModuleManager::SwitchToBasicMode() {
    StartQuiz(GameMode::Basic, "Basic");
}
void POSModuleManager::SwitchToAdvancedMode() {
    StartQuiz(GameMode::Advanced, "Advanced");
}

void POSModuleManager::SwitchToModeMenu() {
    ResetForModeSwitch();
    modeName.clear();
    Show(modeMenu, true);
    Show(tackHighlight, true);
    gameState = GameState::Idle;
    // Between modes the boat does not turn, and no question clock is left showing.
    SetAllowInput(false);
    ShowWidget(HudTimer(), false);
}

void POSModuleManager::SubmitAnswer() {
    // Only an open question takes an answer: a second press while one is judged, or outside a quiz, is void.
    if (gameState == GameState::Playing) gameState = GameState::CheckAnswer;
}

void POSModuleManager::PressedMainMenuButton() {
    GameManager::instance().LoadMainMenu();
}

// ---- the frame ----

void POSModuleManager::Update() {
    // The camera is moved before the state is stepped, so a turn started by a right answer makes
    // its first move in the next frame.
    StepCameraTurn();
    StepState();
}

void POSModuleManager::StepCameraTurn() {
    if (!isCameraRotating) return;
    // Share of the turn done: with a lerpDuration of 2, 1 second gives 0.5 and 1.99 seconds give
    // 0.995, which is raised to 1 so that the turn lands exactly on lerpFinish and stops. A
    // duration of 0 or less finishes in one frame.
    float t = lerpDuration > 0 ? (engine::Time::time() - lerpTime) / lerpDuration : 1.0f;
    if (t > 0.99f) {
        t = 1;
        isCameraRotating = false;
    }
    if (engine::Camera* camera = engine::Camera::main()) {
        camera->transform().SetRotation(engine::Quat::Lerp(lerpStart, lerpFinish, t));
    }
}

void POSModuleManager::StepState() {
    // A state set here is acted on in the next call, so a submitted answer is judged in one frame
    // and its sound, text and score follow in the next. States without a case wait for a call from
    // outside.
    switch (gameState) {
        case GameState::Instructions:
            gameState = GameState::Config;
            if (engine::Camera* camera = engine::Camera::main()) {
                if (auto* blender = camera->GetComponent<QuaternionLerp>()) blender->StartLerp(5);
            }
            // Shares the end screen's step: HUD widgets hidden, input off. The state is already
            // Config, so the next frame goes on to Configure.
            [[fallthrough]];
        case GameState::WinScreen:
            ShowWidget(HudTimer(), false);
            ShowWidget(HudMasteryMeter(), false);
            SetAllowInput(false);
            break;
        case GameState::Config:
            Configure();
            break;
        case GameState::Intro:
            if (userClickedStart) gameState = GameState::SetRound;
            break;
        case GameState::SetRound:
            ChooseNextQuestion();
            // ChooseNextQuestion drops mastered terms, so the list can run empty. There would then
            // be no open question, and Playing would wait for an answer to nothing.
            if (randomListPoints.empty()) {
                engine::Log::Error("The points-of-sail quiz has no question to ask");
                SwitchToModeMenu();
                break;
            }
            OpenQuestion();
            gameState = GameState::Playing;
            break;
        case GameState::CheckAnswer: {
            const Term* open = openQuestion();
            // Both sides are display names: the title from the term file is converted, and
            // currAnimState already holds the picked zone's display name. With no open question
            // the answer counts as wrong.
            if (open && TitleAsDisplayName(open->pointOfSailAnswer) == currAnimState) {
                gameState = GameState::CorrectAnswer;
                if (currentMode == GameMode::Advanced) StartCameraTurn();
            } else {
                gameState = GameState::WrongAnswer;
            }
            break;
        }
        case GameState::WrongAnswer:
            HandleWrongAnswer();
            // Back to the same question, not to SetRound: it stays open until it is answered
            // rightly.
            gameState = GameState::Playing;
            break;
        case GameState::CorrectAnswer:
            if (HandleRightAnswer())
                FinishLesson();
            else
                gameState = GameState::SetRound;
            break;
        default:
            break;
    }
}

// ---- the quiz ----

void POSModuleManager::Configure() {
    // Builds the quiz from the term file: one Term per point, then a shuffled order of the same
    // objects. A file that cannot be read or holds no point is logged and leads to the mode menu,
    // since SetRound would have nothing to ask.
    std::optional<std::string> text = engine::Resources::LoadText(pointsOfSailAsset);
    if (!text) {
        engine::Log::Error("The points-of-sail term file '" + pointsOfSailAsset + "' cannot be read");
        SwitchToModeMenu();
        return;
    }
    allPoints = TextParser::Parse(*text);
    listOfPOSTerms.clear();
    for (int i = 0; i < static_cast<int>(allPoints.size()); ++i) {
        auto term = std::make_shared<Term>();
        // Position in listOfPOSTerms. The shuffled list loses this order, so scoring finds its
        // term through this number.
        term->initIndex = i;
        term->pointOfSailAnswer = allPoints[i].sailTitle;
        listOfPOSTerms.push_back(std::move(term));
    }
    if (listOfPOSTerms.empty()) {
        engine::Log::Error("The points-of-sail term file '" + pointsOfSailAsset + "' holds no point of sail");
        SwitchToModeMenu();
        return;
    }
    tempListPointTerms = listOfPOSTerms;
    randomListPoints.clear();
    engine::Random& random = engine::Random::Shared();
    while (!tempListPointTerms.empty()) {
        // Draws without putting back, so each term comes up once. From A, B, C a draw of 1 takes B
        // and leaves A, C; a second draw of 1 takes C, and A is last. Range must leave out its
        // upper bound, or the index could pass the end.
        const int draw = random.Range(0, static_cast<int>(tempListPointTerms.size()));
        randomListPoints.push_back(tempListPointTerms[draw]);
        tempListPointTerms.erase(tempListPointTerms.begin() + draw);
    }
    // Points for a full score: with 10 terms and a requiredMastery of 3 it is 30.
    totalMastery = requiredMastery * static_cast<int>(listOfPOSTerms.size());
    gameState = GameState::Intro;
}

void POSModuleManager::ChooseNextQuestion() {
    // Equality is enough, as a term gains one point at a time and leaves the list here before it
    // can be asked again.
    std::erase_if(randomListPoints,
                  [this](const std::shared_ptr<Term>& t) { return t->mastery == requiredMastery; });
    // Goes round the list: with 3 terms left and none dropped, 0, 1, 2 and then 0 again. An empty
    // list leaves 0, for which openQuestion returns null.
    currIndex = currIndex + 1;
    if (currIndex >= static_cast<int>(randomListPoints.size())) currIndex = 0;
}

const Term* POSModuleManager::openQuestion() const {
    if (currIndex < 0 || currIndex >= static_cast<int>(randomListPoints.size())) return nullptr;
    return randomListPoints[currIndex].get();
}

void POSModuleManager::OpenQuestion() {
    const Term* open = openQuestion();
    if (!open) return;
    if (currentQuestion) {
        currentQuestion->text = LocalizationManager::GetPhrase(LKeys::posmm002, this) + " " +
                                LocalizedPointOfSailName(TitleAsDisplayName(open->pointOfSailAnswer));
    }
    if (Timer* timer = HudTimer()) {
        ShowWidget(timer, true);
        // Started once per question: a wrong answer returns to Playing without passing here, so
        // the clock is not set going again.
        timer->DoCountdown(questionSeconds);
    }
}

float POSModuleManager::masteryValue() const {
    return totalMastery > 0 ? currMastery / static_cast<float>(totalMastery) : 0.0f;
}

void POSModuleManager::RecomputeMastery() {
    currMastery = 0;
    for (const auto& term : listOfPOSTerms) currMastery += static_cast<float>(term->mastery);
    if (MasteryMeter* meter = HudMasteryMeter()) meter->SetValue(masteryValue());
}

// Returns true when the quiz is won. A late right answer still counts in corrects but adds no
// point, so its term stays in the round and is asked again.
bool POSModuleManager::HandleRightAnswer() {
    Show(tackHighlight, false);
    PlaySound(&SoundtrackManager::correct);
    ShowText(wrongAnswerText, false);
    ShowText(correctText, true);
    Fade(correctText, 1);

    Timer* timer = HudTimer();
    const bool inTime = !(timer && timer->timesUp);
    const Term* open = openQuestion();
    if (inTime && open && open->initIndex >= 0 && open->initIndex < static_cast<int>(listOfPOSTerms.size())) {
        listOfPOSTerms[open->initIndex]->mastery += 1;
    }
    RecomputeMastery();
    ++corrects;
    // With a total of 30, 29 points give 0.967 and the quiz goes on; 30 give 1 and end it.
    return masteryValue() > 0.97f;
}

void POSModuleManager::HandleWrongAnswer() {
    Show(tackHighlight, true);
    PlaySound(&SoundtrackManager::wrong);
    // A term loses a point for each wrong answer but stops at 0.
    if (const Term* open = openQuestion(); open && open->mastery > 0) {
        listOfPOSTerms[open->initIndex]->mastery -= 1;
    }
    RecomputeMastery();
    // The question's time is over: a right answer to it from now on earns no mastery.
    if (Timer* timer = HudTimer()) {
        timer->timesUp = true;
        timer->timeLeft = 0;
    }
    ShowText(wrongAnswerText, true);
    if (wrongAnswerText) {
        wrongAnswerText->text = LocalizationManager::GetPhrase(LKeys::posmm003, this) + " " +
                                LocalizedPointOfSailName(currAnimState);
    }
    Fade(wrongAnswerText, 5);
    ++incorrects;
}

void POSModuleManager::StartCameraTurn() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const int pick = engine::Random::Shared().Range(0, static_cast<int>(randomRotateValues.size()));
    // A swing still running would go on writing the camera's rotation and undo this turn.
    if (auto* swing = camera->GetComponent<QuaternionLerp>()) swing->isLerping = false;
    lerpStart = camera->transform().rotation();
    lerpFinish = engine::Quat::Euler(90, randomRotateValues[pick], 0);
    lerpTime = engine::Time::time();
    isCameraRotating = true;
}

void POSModuleManager::FinishLesson() {
    gameState = GameState::WinScreen;
    Show(gameplayPanel, false);
    SetAllowInput(false);
    const float duration = engine::Time::time() - modeStartTime;
    if (AnalyticsHelper* analytics = AnalyticsHelper::instance()) {
        analytics->SendModeCompleteEvent(levelName, modeName, duration, {});
    }

    ModuleSummary* summary = ModuleSummary::instance();
    engine::Ref<POSModuleManager> self(this);
    // Makes a button callback out of one of the mode switches. It holds a Ref, so a press after
    // the manager is gone does nothing.
    auto again = [self](void (POSModuleManager::*mode)()) {
        return [self, mode] {
            if (self) (self.get()->*mode)();
        };
    };
    if (currentMode == GameMode::Learn) {
        if (summary) {
            summary->SetMessage(LocalizationManager::GetPhrase(TextKeys::sumPosLearn, this));
            summary->ShowTryAgainButton(again(&POSModuleManager::SwitchToLearningMode));
            summary->ShowContinueButton(again(&POSModuleManager::SwitchToModeMenu));
        }
    } else {
        const bool basic = currentMode == GameMode::Basic;
        // The quiz counts towards the rate-the-app cycle when its summary shows, like every lesson; counting
        // here as well moved the cycle by two and could ask over the award notices.
        const float accuracy = static_cast<float>(corrects) / static_cast<float>(corrects + incorrects);
        POSModuleSaveData* record = _posSaveData.get();
        // The earlier bests are copied here, before the record is updated below, so that the
        // summary sets this run against them and not against itself.
        const float bestTime =
            record ? (basic ? record->basicModeBestTime : record->advancedModeBestTime) : 0;
        const float bestAccuracy =
            record ? (basic ? record->basicModeBestAccuracy : record->advancedModeBestAccuracy) : 0;
        if (summary) {
            summary->SetMessage(LocalizationManager::GetPhrase(
                basic ? TextKeys::sumPosBasic : TextKeys::sumPosAdvanced, this));
            summary->SetTime(duration, bestTime);
            // Accuracy is the share of right answers, 30 right and 10 wrong giving 0.75. Its
            // divisor is not 0 here, as a quiz finishes on a right answer that has just been
            // counted.
            summary->SetAccuracy(accuracy, bestAccuracy);
            summary->ShowTryAgainButton(again(basic ? &POSModuleManager::SwitchToBasicMode
                                                    : &POSModuleManager::SwitchToAdvancedMode));
            summary->ShowContinueButton(again(&POSModuleManager::SwitchToModeMenu));
        }
        if (record) {
            float& recordBestTime = basic ? record->basicModeBestTime : record->advancedModeBestTime;
            float& recordBestAccuracy =
                basic ? record->basicModeBestAccuracy : record->advancedModeBestAccuracy;
            (basic ? record->completedBasicMode : record->completedAdvancedMode) = true;
            // A stored time of 0 means none yet, so the first run sets it. After a best of 95
            // seconds, a run of 110 leaves it and one of 80 replaces it.
            if (duration < recordBestTime || recordBestTime <= 0) recordBestTime = duration;
            if (accuracy > recordBestAccuracy) recordBestAccuracy = accuracy;
            if (duration < (basic ? basisModeCompletionTime : advancedModeCompletionTime)) {
                (basic ? record->completedBasicInTime : record->completedAdvancedInTime) = true;
            }
            if (incorrects == 0)
                (basic ? record->completedBasicPerfect : record->completedAdancedPerfect) = true;
        }
    }
    // The stars are set before the notices are shown, so an award earned in this run is already in
    // the save data by then.
    AwardStarsAndSave();
    ShowSummaryAfterNotices(AwardNotificationScreen::instance(), summary);
}

// Reads the flags of the current mode only, so finishing a quiz does not touch the learn star.
// Without a record nothing is awarded or saved.
void POSModuleManager::AwardStarsAndSave() {
    POSModuleSaveData* record = _posSaveData.get();
    if (!record) return;
    SaveDataManager& saves = SaveDataManager::instance();
    switch (currentMode) {
        case GameMode::Basic:
            if (record->completedBasicPerfect) saves.SetAwardDataStarCount(completeBasicPerfectAwardIndex, 1);
            // The in-time award promises no mistakes too, so it needs a perfect basic run as well.
            if (record->completedBasicInTime && record->completedBasicPerfect) {
                saves.SetAwardDataStarCount(completedBasicInTimeAwardIndex, 1);
            }
            break;
        case GameMode::Advanced:
            if (record->completedAdancedPerfect)
                saves.SetAwardDataStarCount(completeAdvancedPerfectAwardIndex, 1);
            if (record->completedAdvancedInTime && record->completedAdancedPerfect) {
                saves.SetAwardDataStarCount(completedAdvancedInTimeAwardIndex, 1);
            }
            break;
        case GameMode::Learn:
            if (record->completedLearnMode) saves.SetAwardDataStarCount(completeLearnAwardIndex, 1);
            break;
    }
    // A clone is handed over, so later changes to _posSaveData stay out of levelSaveData until the
    // next save.
    levelSaveData = record->DeepClone();
    SaveLevelSaveData();
}

// ---- the picker's calls ----

void POSModuleManager::SelectedPoS(int index) {
    // Notes the picked zone and goes on only once all have been picked. A mode switch does not
    // clear posTapped, so once it is full each further pick runs the rest of the method.
    if (index < 0 || index >= static_cast<int>(posTapped.size())) return;
    posTapped[index] = true;
    for (bool tapped : posTapped) {
        if (!tapped) return;
    }
    // Learn mode has no end of its own: the pick that earns its award is the learner's finish, so the
    // award's notice and then the learn summary show now, not after some later quiz.
    const bool finishesLearning = currentMode == GameMode::Learn && gameState == GameState::TestPage &&
                                  _posSaveData && !AwardEarned(completeLearnAwardIndex);
    // Set before either call below: AwardStarsAndSave gives the learn star only when it finds this
    // flag. finishesLearning is worked out earlier, as after those calls the award could already
    // be earned.
    if (_posSaveData) _posSaveData->completedLearnMode = true;
    if (finishesLearning)
        FinishLesson();
    else
        AwardStarsAndSave();
}

bool POSModuleManager::AwardEarned(int awardIndex) {
    const std::optional<AwardData> award = SaveDataManager::instance().GetAwardData(awardIndex);
    // An award the table lacks can never be shown, so it counts as earned.
    return !award || award->isComplete();
}

void POSModuleManager::UpdateLearnMoreButtonInteractable() {
    // These two points have no learn-more text; LearnMoreButtonUpdateDetails clears the text for
    // them.
    if (learnMoreButton)
        learnMoreButton->SetInteractable(currAnimState != "In Irons" && currAnimState != "Run");
}

void POSModuleManager::LearnMoreButtonUpdateDetails() {
    if (!posInformationPanelAuxText) return;
    const std::string& s = currAnimState;
    // Both tacks of a point share one text. The names must match the zones' display names letter
    // for letter; a name not listed leaves the old text in place.
    std::string_view key;
    if (s == "Close Hauled Port Tack" || s == "Close Hauled Starboard Tack")
        key = TextKeys::posLmCloseHauled;
    else if (s == "Close Reach Port Tack" || s == "Close Reach Starboard Tack")
        key = TextKeys::posLmCloseReach;
    else if (s == "Beam Reach Port Tack" || s == "Beam Reach Starboard Tack")
        key = TextKeys::posLmBeamReach;
    else if (s == "Broad Reach Port Tack" || s == "Broad Reach Starboard Tack")
        key = TextKeys::posLmBroadReach;
    else if (s == "Run" || s == "In Irons") {
        posInformationPanelAuxText->text.clear();
        return;
    } else {
        return;
    }
    posInformationPanelAuxText->text = LocalizationManager::GetPhrase(key, this);
}

// ---- helpers ----

std::string POSModuleManager::LocalizedPointOfSailName(std::string_view s) {
    // Looks for parts of the name, so one test covers both tacks: "Close Hauled Port Tack"
    // contains "Hauled" and "Port" and gives the close-hauled phrase, a space and the port-tack
    // phrase. "Close Reach" is tested as a pair of words, because "Reach" alone also stands in the
    // beam and broad names.
    auto has = [s](std::string_view part) { return s.find(part) != std::string_view::npos; };
    std::string_view point;
    if (has("Irons"))
        point = LKeys::gInIrons;
    else if (has("Hauled"))
        point = LKeys::gCloseHauled;
    else if (has("Close Reach"))
        point = LKeys::gCloseReach;
    else if (has("Beam"))
        point = LKeys::gBeamReach;
    else if (has("Broad"))
        point = LKeys::gBroadReach;
    else if (has("Run"))
        point = LKeys::gRun;
    const std::string pointName = point.empty() ? std::string() : LocalizationManager::GetPhrase(point);
    // Run and in irons have no tack, so the name ends here without a trailing space.
    if (point == LKeys::gRun || point == LKeys::gInIrons) return pointName;
    const std::string_view tack = has("Starboard") ? LKeys::gStarboardTack
                                  : has("Port")    ? LKeys::gPortTack
                                                   : std::string_view();
    const std::string tackName = tack.empty() ? std::string() : LocalizationManager::GetPhrase(tack);
    return pointName + " " + tackName;
}

void POSModuleManager::SetAllowInput(bool allow) {
    if (animHandler) animHandler->SetAllowInput(allow);
}

void POSModuleManager::Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void POSModuleManager::ShowText(const engine::Ref<engine::Text>& text, bool shown) {
    if (text) text->gameObject().SetActive(shown);
}

void POSModuleManager::Fade(const engine::Ref<engine::Text>& text, float seconds) {
    if (!text) return;
    if (auto* fader = text->GetComponent<Fader>()) fader->StartFadeOut(seconds);
}

void POSModuleManager::Inspect(engine::Inspector& out) const {
    BaseLevelManager::Inspect(out);
    out.Field("gameState", StateName(gameState));
    out.Field("currentMode", ModeName(currentMode));
    out.Field("currIndex", currIndex);
    out.Field("requiredMastery", requiredMastery);
    out.Field("totalMastery", totalMastery);
    out.Field("currMastery", currMastery);
    out.Field("masteryValue", masteryValue());
    out.Field("corrects", corrects);
    out.Field("incorrects", incorrects);
    out.Field("currAnimState", currAnimState);
    out.Field("isCameraRotating", isCameraRotating);
    out.Field("modeStartTime", modeStartTime);
    const Term* open = openQuestion();
    // randomListPoints survives the return to the mode menu, so the state is tested too; otherwise
    // Idle would show a question that is no longer being asked.
    out.Field("openQuestion", open && gameState != GameState::Idle
                                  ? TitleAsDisplayName(open->pointOfSailAnswer)
                                  : std::string());
    std::vector<std::string> order;
    for (const auto& term : randomListPoints) order.push_back(TitleAsDisplayName(term->pointOfSailAnswer));
    out.Field("randomListPoints", order);
    std::vector<int> mastery;
    for (const auto& term : listOfPOSTerms) mastery.push_back(term->mastery);
    out.Field("termMastery", mastery);
    std::vector<int> tapped;
    for (bool t : posTapped) tapped.push_back(t ? 1 : 0);
    out.Field("posTapped", tapped);
    if (const POSModuleSaveData* record = _posSaveData.get()) {
        out.Field("completedLearnMode", record->completedLearnMode);
        out.Field("completedBasicMode", record->completedBasicMode);
        out.Field("completedBasicPerfect", record->completedBasicPerfect);
        out.Field("completedBasicInTime", record->completedBasicInTime);
        out.Field("completedAdvancedMode", record->completedAdvancedMode);
        out.Field("completedAdancedPerfect", record->completedAdancedPerfect);
        out.Field("completedAdvancedInTime", record->completedAdvancedInTime);
        out.Field("basicModeBestTime", record->basicModeBestTime);
        out.Field("basicModeBestAccuracy", record->basicModeBestAccuracy);
        out.Field("advancedModeBestTime", record->advancedModeBestTime);
        out.Field("advancedModeBestAccuracy", record->advancedModeBestAccuracy);
    }
}
