/*
 * Runs the trim lesson as a small state machine: a mode switch resets the counters and widgets and
 * turns the boat to a first heading, then accepted submits move it on until Win closes the run.
 * posIndex is the shared cursor into the shuffled heading lists, and state decides which submit
 * handler and which scoring branch respond. The test keeps its score in listOfTrimAnswers, keyed
 * by position name, and sums it into currMastery. Win has to work out bests and stars before it
 * resets, because the reset clears the counters they come from.
 */
#include "game/lessons/trim/TrimManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/SceneSwitches.h"
#include "game/core/SoundtrackManager.h"
#include "game/core/behaviours/Fader.h"
#include "game/lessons/trim/TrimPositions.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextKeys.h"
#include "game/sailing/BoatWakeControl.h"
#include "game/sailing/NavBoatControl.h"
#include "game/save/SaveDataManager.h"
#include "game/services/AnalyticsHelper.h"
#include "game/ui/AwardNotificationScreen.h"
#include "game/ui/ModuleSummary.h"
#include "game/ui/UiKit.h"
#include "game/ui/hud/CommonUI.h"
#include "game/ui/hud/MasteryMeter.h"
#include "game/ui/hud/Timer.h"
#include "game/ui/hud/UICompass.h"
#include "game/ui/hud/UISpeedometer.h"
#include "game/ui/hud/UIWindIndicator.h"
#include "game/ui/menus/InstructionPage.h"

namespace {

const char* TrimStateName(TrimManager::TrimManagerState state) {
    switch (state) {
        case TrimManager::TrimManagerState::ModeMenu:
            return "ModeMenu";
        case TrimManager::TrimManagerState::Learning:
            return "Learning";
        case TrimManager::TrimManagerState::Test:
            return "Test";
    }
    return "";
}

// Every i picks its partner from i onwards, so each order is equally likely.
void TrimShuffle(std::vector<float>& list) {
    // Range has to leave n out, since list[n] would lie past the end. On the last pass i is n - 1
    // and the element swaps with itself.
    engine::Random& random = engine::Random::Shared();
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) std::swap(list[i], list[random.Range(i, n)]);
}

}  // namespace

// ---- the record ----

void TrimManager::LoadLevelSaveData() {
    _trimSaveData = FetchOrCreateRecord<TrimModuleSaveData>("a sail trim record");
    LevelDataLoaded();
}

void TrimManager::LevelDataLoaded() {
    if (submitButton) {
        // The label's colour is read before Learn mode lets Update repaint it, so an enabled
        // button goes back to the scene's own colour.
        if (engine::Text* label = UiKit::ButtonLabel(*submitButton))
            submitButtonTextActiveColor = label->color;
        submitButtonTextDisabledColor = submitButton->colors.disabledColor;
        SetShown(submitButton.get(), false);
    }
    // Cleared first so that a second load does not list the same wakes twice.
    wakeTrails.clear();
    for (BoatWakeControl* wake : engine::FindObjectsOfType<BoatWakeControl>(true))
        wakeTrails.emplace_back(wake);
    // ui has to be set before HideLessonWidgets, which reaches the HUD through it and skips the
    // HUD when it is null.
    ui = CommonUI::instance();
    HideLessonWidgets();
}

// ---- modes ----

void TrimManager::ResetGame() {
    // One entry per heading, starting at mastery 0. Entries are looked up by name later, so
    // shuffling the heading lists afterwards does not disturb them. state is left alone here: the
    // callers set it after the reset.
    listOfTrimAnswers.clear();
    for (int i = 0; i < static_cast<int>(ListOfPositions.size()); ++i) {
        listOfTrimAnswers.push_back({0, TrimPositions::PositionNameOfHeading(ListOfPositions[i]), i});
    }
    TrimShuffle(ListOfPositions);
    TrimShuffle(ListOfPositionsForTest);

    SetShown(chooseModePanel.get(), false);
    SetShown(learnModeInstructions.get(), false);
    HideLessonWidgets();
    posIndex = 0;
    correctAnswers = 0;
    incorrectAnswers = 0;
    currMastery = 0;
}

void TrimManager::HideLessonWidgets() {
    SetShown(gameplayUI.get(), false);
    if (CommonUI* hud = ui.get()) {
        SetShown(hud->boomSlider(), false);
        SetShown(hud->rudderSlider(), false);
        SetShown(hud->speedometer(), false);
        SetShown(hud->windIndicator(), false);
        SetShown(hud->compass(), false);
        SetShown(hud->pointOfSailDisplay(), false);
        SetShown(hud->timer(), false);
        if (MasteryMeter* meter = hud->masteryMeter()) {
            meter->SetValue(0);
            SetShown(meter, false);
        }
    }
    SetShown(submitButton.get(), false);
    SetShown(testSubmitButton.get(), false);
    SetShown(sailEfficiency.get(), false);
    SetShown(goodJob.get(), false);
    SetShown(wrongAnswerText.get(), false);
    // Between modes the boat waits where it is.
    if (NavBoatControl* boat = navBoatControl.get()) {
        // PlaceBoat releases the body again, so a mode that started without placing the boat would
        // leave it frozen.
        if (engine::Rigidbody* body = boat->rigidbody()) body->SetIsKinematic(true);
    }
}

void TrimManager::SwitchToModeMenu() {
    ResetGame();
    state = TrimManagerState::ModeMenu;
    SetShown(chooseModePanel.get(), true);
    modeName.clear();
}

void TrimManager::SwitchToLearnMode() {
    // The reset comes first because it hides the widgets this mode then shows, and shuffles the
    // list whose first heading is used below.
    ResetGame();
    state = TrimManagerState::Learning;
    SetShown(gameplayUI.get(), true);
    if (CommonUI* hud = ui.get()) {
        SetShown(hud->boomSlider(), true);
        SetShown(hud->speedometer(), true);
        SetShown(hud->windIndicator(), true);
        SetShown(hud->compass(), true);
        SetShown(hud->pointOfSailDisplay(), true);
    }
    SetShown(sailEfficiency.get(), true);
    SetShown(submitButton.get(), true);
    modeName = "Learn";
    PlaceBoat(ListOfPositions[0]);
    modeStartTime = engine::Time::time();
}

void TrimManager::SwitchToTestMode() {
    ResetGame();
    state = TrimManagerState::Test;
    SetShown(gameplayUI.get(), true);
    if (CommonUI* hud = ui.get()) {
        SetShown(hud->boomSlider(), true);
        SetShown(hud->speedometer(), true);
        SetShown(hud->windIndicator(), true);
        SetShown(hud->compass(), true);
        SetShown(hud->pointOfSailDisplay(), true);
        SetShown(hud->masteryMeter(), true);
        SetShown(hud->timer(), true);
    }
    // The efficiency panel stays hidden at the start; a wrong answer brings it up and the next
    // right one hides it.
    SetShown(testSubmitButton.get(), true);
    modeName = "Test";
    // The first question comes from the shuffled nine headings; later ones from the eighteen.
    PlaceBoat(ListOfPositions[0]);
    StartQuestionTime();
    modeStartTime = engine::Time::time();
}

void TrimManager::PressedMainMenuButton() {
    GameManager::instance().LoadMainMenu();
}

// ---- the frame ----

void TrimManager::Update() {
    if (state != TrimManagerState::Learning || !submitButton) return;
    // The comparison is strict, so a reading of exactly 0.9 keeps the button locked, as does a
    // missing slider, which reads 0.
    const bool good = efficiencyReading() > correctEfficiency;
    submitButton->SetInteractable(good);
    if (engine::Text* label = UiKit::ButtonLabel(*submitButton)) {
        label->color = good ? submitButtonTextActiveColor : submitButtonTextDisabledColor;
    }
}

float TrimManager::efficiencyReading() const {
    return sailEfficiencySlider ? sailEfficiencySlider->value() : 0.0f;
}

std::string TrimManager::CurrentPositionName() const {
    const NavBoatControl* boat = navBoatControl.get();
    if (!boat) return {};
    // The name comes from what the boat is sailing at this moment, which can differ from the
    // heading asked for once the boat turns.
    return TrimPositions::PositionName(boat->currentPointOfSail, boat->currentTack);
}

float TrimManager::CurrentHeading() const {
    return _currentHeading;
}

// ---- placing the boat ----

void TrimManager::PlaceBoat(float heading) {
    _currentHeading = heading;
    NavBoatControl* boat = navBoatControl.get();
    if (!boat) {
        engine::Log::Warning("TrimManager has no boat to turn to its heading");
        return;
    }
    if (engine::Rigidbody* body = boat->rigidbody()) {
        // HideLessonWidgets made the body kinematic, so it is released before its velocity is set.
        // One hundredth of the speed is kept: 5 becomes 0.05.
        body->SetIsKinematic(false);
        body->SetVelocity(body->velocity() * 0.01f);
    }
    boat->ClearBoatWake();
    engine::Transform& t = boat->transform();
    if (startPoint) t.SetPosition(startPoint->position());
    // Only the yaw is chosen; pitch and roll go back to zero with the new heading.
    t.SetRotation(engine::Quat::Euler(0, heading, 0));
}

void TrimManager::ApplyBoomPreset() {
    CommonUI* hud = ui.get();
    engine::Slider* boom = hud ? hud->boomSlider() : nullptr;
    if (!boom) return;
    // Callers run this before they raise posIndex, so next is the value it is about to take:
    // posIndex 2 gives 3 and a boom of 5, posIndex 5 gives 6 and a boom of 80.
    const int next = posIndex + 1;
    boom->SetValue(next >= 3 && next <= 5 ? 5.0f : 80.0f);
}

void TrimManager::StartQuestionTime() {
    CommonUI* hud = ui.get();
    Timer* timer = hud ? hud->timer() : nullptr;
    if (!timer) return;
    timer->amtOfSeconds = questionSeconds;
    // totalTime is a point on the game clock, not a length: a question begun at 100 seconds ends
    // at 125.
    timer->totalTime = engine::Time::time() + questionSeconds;
    timer->pause = false;
    // A wrong answer sets timesUp, so without this the next question's right answer would earn no
    // mastery.
    timer->timesUp = false;
    timer->timeLeft = questionSeconds;
}

void TrimManager::PauseWakes() {
    for (const auto& wake : wakeTrails) {
        if (!wake) continue;
        wake->SetEnabled(false);
        wake->SetCanEmit(false);
    }
    // The callback runs 1.5 seconds later, when the lesson may be gone, so it holds a Ref and
    // checks it instead of using a bare this.
    engine::Ref<TrimManager> self(this);
    Invoke(
        [self] {
            if (!self) return;
            for (const auto& wake : self->wakeTrails) {
                if (!wake) continue;
                wake->SetEnabled(true);
                wake->SetCanEmit(true);
            }
        },
        1.5f);
}

// ---- submitting ----

void TrimManager::NextPOSButton() {
    if (state != TrimManagerState::Learning) return;
    // The button only reacts to a good trim; a click that reaches it some other way is no answer.
    if (!(efficiencyReading() > correctEfficiency)) return;
    PlayStockSound(&SoundtrackManager::correct);
    ApplyBoomPreset();
    ++posIndex;
    if (NavBoatControl* boat = navBoatControl.get()) {
        if (engine::Rigidbody* body = boat->rigidbody()) body->SetVelocity(body->velocity() * 0.01f);
        boat->ClearBoatWake();
    }
    if (goodJob) {
        goodJob->SetActive(true);
        if (auto* fader = goodJob->GetComponent<Fader>()) fader->StartFade();
    }
    // After the ninth heading posIndex is 9, equal to the list's size, so the lesson has to end
    // before the list is indexed below.
    if (posIndex >= static_cast<int>(ListOfPositions.size())) {
        Win();
        return;
    }
    PlaceBoat(ListOfPositions[posIndex]);
}

bool TrimManager::IsAnswerCorrect() const {
    const NavBoatControl* boat = navBoatControl.get();
    // A reading of 0.87 is right on a broad reach or a run, where the threshold is 0.85, but wrong
    // elsewhere, where it is 0.9. Without a boat the stricter threshold applies.
    const bool downwind = boat && (boat->currentPointOfSail == PointOfSail::BroadReach ||
                                   boat->currentPointOfSail == PointOfSail::Run);
    return efficiencyReading() > (downwind ? specialCorrectEfficiency : correctEfficiency);
}

void TrimManager::NextPOSButtonTestMode() {
    if (state != TrimManagerState::Test) return;
    engine::Log::Info("NextPOSButtonTestMode");
    CommonUI* hud = ui.get();
    Timer* timer = hud ? hud->timer() : nullptr;
    MasteryMeter* meter = hud ? hud->masteryMeter() : nullptr;
    // Read before PlaceBoat turns the boat, so the score goes to the position just trimmed.
    const std::string position = CurrentPositionName();
    auto entry = std::find_if(listOfTrimAnswers.begin(), listOfTrimAnswers.end(),
                              [&](const TrimAnswer& a) { return a.pointOfSailName == position; });
    // A wrong answer leaves posIndex and the boat's placing alone: the learner tries the same
    // question again, now with the efficiency panel in view.
    if (!IsAnswerCorrect()) {
        PlayStockSound(&SoundtrackManager::wrong);
        SetShown(timer, false);
        SetShown(meter, false);
        SetShown(sailEfficiency.get(), true);
        if (timer) {
            // With the time marked as up, a later right answer to this question still moves the
            // test on but adds no mastery.
            timer->timesUp = true;
            timer->timeLeft = 0;
        }
        if (wrongAnswerText) {
            wrongAnswerText->SetActive(true);
            if (auto* fader = wrongAnswerText->GetComponent<Fader>()) fader->StartFadeOut(5);
        }
        // Mastery stops at 0, so repeated misses on a position not yet mastered only add to
        // incorrectAnswers.
        if (entry != listOfTrimAnswers.end() && entry->mastery > 0) entry->mastery -= 1;
        RecomputeMastery();
        ++incorrectAnswers;
        return;
    }

    SetShown(sailEfficiency.get(), false);
    SetShown(meter, true);
    SetShown(timer, true);
    SetShown(wrongAnswerText.get(), false);
    PlayStockSound(&SoundtrackManager::correct);
    ApplyBoomPreset();
    ++posIndex;
    PlayStockSound(&SoundtrackManager::correct);
    if (NavBoatControl* boat = navBoatControl.get()) {
        if (engine::Rigidbody* body = boat->rigidbody()) body->SetVelocity(body->velocity() * 0.01f);
        boat->ClearBoatWake();
    }
    if (goodJob) {
        goodJob->SetActive(true);
        if (auto* fader = goodJob->GetComponent<Fader>()) fader->StartFade();
    }
    PauseWakes();
    ++correctAnswers;
    // correctAnswers has already counted this answer, in time or not; mastery needs it in time.
    // With no timer it counts as in time.
    if (!(timer && timer->timesUp) && entry != listOfTrimAnswers.end()) {
        entry->mastery += 1;
        engine::Log::Info("Trim mastery: " + entry->pointOfSailName);
    }
    RecomputeMastery();
    // Seventeen points of eighteen give about 0.944, under the limit, and eighteen give 1, so the
    // full score is needed without comparing floats for equality.
    if (masteryValue() > 0.97f) {
        Win();
        return;
    }

    const int count = static_cast<int>(ListOfPositionsForTest.size());
    if (posIndex >= count) posIndex = 0;
    auto masteryOf = [this](float heading) {
        const std::string name = TrimPositions::PositionNameOfHeading(heading);
        for (const TrimAnswer& a : listOfTrimAnswers) {
            if (a.pointOfSailName == name) return a.mastery;
        }
        // A heading with no entry counts as mastered, so the search below passes over it.
        return positionRequiredMastery;
    };
    // Looks from posIndex onwards, wrapping round, for a heading still short of mastery 2. If
    // index 17 is mastered and index 0 is not, the second try gives 18 % 18 = 0 and the test goes
    // there. The bound of count tries ends the search after one lap.
    for (int tries = 0; tries < count; ++tries) {
        const int index = (posIndex + tries) % count;
        if (masteryOf(ListOfPositionsForTest[index]) < positionRequiredMastery) {
            posIndex = index;
            break;
        }
    }
    StartQuestionTime();
    PlaceBoat(ListOfPositionsForTest[posIndex]);
}

float TrimManager::masteryValue() const {
    // The test list holds nine headings twice, which matches nine entries at a required mastery of
    // 2. The lists and positionRequiredMastery have to change together, or 1 no longer means
    // complete.
    return currMastery / static_cast<float>(ListOfPositionsForTest.size());
}

void TrimManager::RecomputeMastery() {
    currMastery = 0;
    for (const TrimAnswer& a : listOfTrimAnswers) currMastery += static_cast<float>(a.mastery);
    CommonUI* hud = ui.get();
    if (MasteryMeter* meter = hud ? hud->masteryMeter() : nullptr) meter->SetValue(masteryValue());
}

// ---- finishing ----

bool TrimManager::AllPagesRead() const {
    // One unread page or one empty reference makes this false; an empty list of pages counts as
    // read.
    for (const auto& page : learningModePages) {
        if (!page || !page->pageHasBeenRead()) return false;
    }
    return true;
}

void TrimManager::Win() {
    PlayStockSound(&SoundtrackManager::bell);
    const float duration = engine::Time::time() - modeStartTime;
    if (AnalyticsHelper* analytics = AnalyticsHelper::instance()) {
        analytics->SendModeCompleteEvent(levelName, modeName, duration, {});
    }
    ModuleSummary* summary = ModuleSummary::instance();
    engine::Ref<TrimManager> self(this);
    // Wraps a mode switch as a button callback that does nothing if the lesson is gone when the
    // button is pressed.
    auto run = [self](void (TrimManager::*action)()) {
        return [self, action] {
            if (self) (self.get()->*action)();
        };
    };
    TrimModuleSaveData* record = _trimSaveData.get();
    if (state == TrimManagerState::Test) {
        const int answers = correctAnswers + incorrectAnswers;
        // Eighteen right and two wrong give 18 / 20 = 0.9. A right answer after the time ran out
        // still counts as right.
        const float accuracy =
            answers > 0 ? static_cast<float>(correctAnswers) / static_cast<float>(answers) : 0;
        // The old bests are copied before the record is updated, so the summary receives the
        // earlier values beside this run's.
        const float bestAccuracy = record ? record->highestAccuracy : 0;
        const float fastest = record ? record->fastestTime : 0;
        if (record) {
            if (record->highestAccuracy < accuracy) record->highestAccuracy = accuracy;
            // A stored time of 0 or less means none has been set, so the first finish is taken
            // whatever its length.
            if (duration < record->fastestTime || record->fastestTime <= 0) record->fastestTime = duration;
        }
        if (summary) {
            summary->SetMessage(LocalizationManager::GetPhrase(TextKeys::sumTrimTest, this));
            summary->SetTime(duration, fastest);
            summary->SetAccuracy(accuracy, bestAccuracy);
            summary->ShowTryAgainButton(run(&TrimManager::SwitchToTestMode));
        }
    } else if (state == TrimManagerState::Learning) {
        if (record) record->completedLearnMode = AllPagesRead();
        if (summary) {
            summary->SetMessage(LocalizationManager::GetPhrase(TextKeys::sumTrimLearn, this));
            summary->ShowTryAgainButton(run(&TrimManager::SwitchToLearnMode));
        }
    } else {
        ResetGame();
        return;
    }
    if (summary) summary->ShowContinueButton(run(&TrimManager::SwitchToModeMenu));
    // Has to run before ResetGame and before state changes, since it reads both state and
    // incorrectAnswers.
    CalculateStarsEarned(duration);
    AwardNotificationScreen* notices = AwardNotificationScreen::instance();
    if (notices) {
        engine::Ref<ModuleSummary> show(summary);
        // The listener is added before the first notice is asked for, so that a completion during
        // that call still brings up the summary.
        notices->onComplete.AddListener([show] {
            if (show) show->ShowSummary();
        });
        notices->ShowNextNotification();
    } else if (summary) {
        summary->ShowSummary();
    }
    // The lesson waits behind the summary with nothing running: its buttons lead on.
    ResetGame();
    // ResetGame does not change state. In ModeMenu both submit handlers and Update return at once.
    state = TrimManagerState::ModeMenu;
}

void TrimManager::CalculateStarsEarned(float duration) {
    SaveDataManager& saves = SaveDataManager::instance();
    TrimModuleSaveData* record = _trimSaveData.get();
    if (state == TrimManagerState::Test) {
        // The time star sits inside the perfect one, so a fast run with one miss earns neither.
        // The test takes at least eighteen right answers, so finishing under 120 seconds leaves
        // less than 6.7 seconds for each on average.
        if (incorrectAnswers == 0) {
            saves.SetAwardDataStarCount(perfectAwardIndex, 1);
            if (duration < testCompletionTime) saves.SetAwardDataStarCount(timeAwardIndex, 1);
        }
    } else if (state == TrimManagerState::Learning && record && record->completedLearnMode) {
        saves.SetAwardDataStarCount(learnAwardIndex, 1);
    }
    if (!record) return;
    // The base class gets a clone, so the lesson keeps its own record and can go on changing it
    // after the save.
    levelSaveData = record->DeepClone();
    SaveLevelSaveData();
}

void TrimManager::Inspect(engine::Inspector& out) const {
    BaseLevelManager::Inspect(out);
    out.Field("state", TrimStateName(state));
    out.Field("posIndex", posIndex);
    out.Field("currentHeading", _currentHeading);
    out.Field("currentPositionName", CurrentPositionName());
    out.Field("efficiency", efficiencyReading());
    out.Field("answerCorrect", IsAnswerCorrect());
    out.Field("correctAnswers", correctAnswers);
    out.Field("incorrectAnswers", incorrectAnswers);
    out.Field("currMastery", currMastery);
    out.Field("masteryValue", masteryValue());
    out.Field("modeStartTime", modeStartTime);
    out.Field("ListOfPositions", ListOfPositions);
    out.Field("ListOfPositionsForTest", ListOfPositionsForTest);
    // The two lists run in step: the same index in answerMastery and answerNames is the same
    // position.
    std::vector<int> mastery;
    std::vector<std::string> names;
    for (const TrimAnswer& a : listOfTrimAnswers) {
        mastery.push_back(a.mastery);
        names.push_back(a.pointOfSailName);
    }
    out.Field("answerMastery", mastery);
    out.Field("answerNames", names);
    if (const TrimModuleSaveData* record = _trimSaveData.get()) {
        out.Field("completedLearnMode", record->completedLearnMode);
        out.Field("highestAccuracy", record->highestAccuracy);
        out.Field("fastestTime", record->fastestTime);
    }
}
