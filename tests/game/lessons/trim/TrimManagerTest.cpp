/*
 * Plays the trim lesson in its loaded scene through its learning and test modes, and checks the
 * table that names the lesson's headings. Tests put a value straight into the sail efficiency
 * slider and call the submit methods, then read the manager's state and counters, the saved record
 * and the stars. AnswerTest submits one test answer, while AnswerAllRight and LearnAll repeat
 * submissions until the manager leaves the mode. Times are simulated by moving modeStartTime back,
 * so long runs need no long waiting.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/lessons/trim/TrimManager.h"
#include "game/lessons/trim/TrimPositions.h"
#include "game/sailing/NavBoatControl.h"
#include "game/save/SaveDataManager.h"
#include "game/scenes/SceneList.h"
#include "game/ui/UiKit.h"
#include "game/ui/hud/CommonUI.h"
#include "game/ui/hud/Timer.h"
#include "game/ui/menus/InstructionPage.h"
#include "support/ShellTest.h"

namespace trim_test {

using State = TrimManager::TrimManagerState;

// The trim scene as the game builds it, on a fresh data folder, with its instructions put away.
class TrimManagerTest : public testing_support::ShellTest {
protected:
    // Hides the instructions first and then switches to the mode menu, so that every test of this
    // fixture chooses its mode from the same state.
    TrimManagerTest() {
        StartRun();
        RegisterGameScenes();
        engine::SceneManager::LoadScene("Trim");
        Frames(2);
        engine::GameObject::FindAtPath("Canvas/Instructions")->SetActive(false);
        Manager().SwitchToModeMenu();
        Frame();
    }
    static TrimManager& Manager() { return *engine::FindObjectOfType<TrimManager>(); }
    static NavBoatControl& Boat() { return *Manager().navBoatControl; }
    static void SetMeter(float value) { Manager().sailEfficiencySlider->SetValue(value); }
    static int Stars(int award) { return SaveDataManager::instance().GetAwardData(award)->currentStars; }
    static TrimModuleSaveData Stored() {
        auto record =
            ModuleSaveDataAs<TrimModuleSaveData>(SaveDataManager::instance().GetLevelSaveData("trim001"));
        EXPECT_NE(record, nullptr);
        return record ? *record : TrimModuleSaveData();
    }
    // Returns -1 when no answer entry has the current position's name, which keeps a missing entry
    // apart from a mastery of 0.
    static int MasteryOfCurrentPosition() {
        for (const TrimAnswer& a : Manager().listOfTrimAnswers) {
            if (a.pointOfSailName == Manager().CurrentPositionName()) return a.mastery;
        }
        return -1;
    }
    // Lets the boat name its new point of sail, then submits a trim judged right or wrong.
    void AnswerTest(bool right) {
        // The meter is set after these frames and right before submitting, so nothing that happens
        // to the slider during them can change the judged value.
        Frames(10);
        SetMeter(right ? 1.0f : 0.0f);
        Manager().NextPOSButtonTestMode();
    }
    // A won test leaves State::Test and ends the loop. The limit stops it when the win never
    // comes, so a broken lesson fails a check instead of hanging.
    void AnswerAllRight(int limit = 40) {
        for (int i = 0; i < limit && Manager().state == State::Test; ++i) AnswerTest(true);
    }
    // One submission for each of the nine lesson headings is enough to finish. The state check
    // stops the loop if the lesson ends earlier.
    void LearnAll() {
        for (int i = 0; i < 9 && Manager().state == State::Learning; ++i) {
            Frames(2);
            SetMeter(1);
            Manager().NextPOSButton();
        }
    }
};

// Only the exact lesson headings have names, not the ranges around them: 178 is Run, yet 180 gives
// an empty name, and so does 90 although 95 is a beam reach.
TEST(TrimPositionsTest, NamesEachLessonHeadingAndNothingElse) {
    const struct {
        float heading;
        const char* name;
    } cases[] = {{36, "CloseHauled Port"},
                 {67, "CloseReach Port"},
                 {95, "BeamReach Port"},
                 {135, "BroadReach Port"},
                 {178, "Run"},
                 {225, "BroadReach Starboard"},
                 {265, "BeamReach Starboard"},
                 {293, "CloseReach Starboard"},
                 {325, "CloseHauled Starboard"},
                 {0, ""},
                 {90, ""},
                 {180, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(TrimPositions::PositionNameOfHeading(c.heading), c.name) << c.heading;
    // Run carries no side in its name, so the tack passed in makes no difference.
    EXPECT_EQ(TrimPositions::PositionName(PointOfSail::Run, Tack::Port), "Run");
}

TEST_F(TrimManagerTest, TheScenesWindPutsEveryHeadingOnItsNamedPointOfSail) {
    Manager().SwitchToLearnMode();
    for (float heading : {36.0f, 67.0f, 95.0f, 135.0f, 178.0f, 225.0f, 265.0f, 293.0f, 325.0f}) {
        // Turning the boat about the vertical axis changes its heading. The frames that follow let
        // it work out its point of sail from the scene's wind before the name is compared with the
        // table's.
        Boat().transform().SetRotation(engine::Quat::Euler(0, heading, 0));
        Frames(10);
        EXPECT_EQ(Manager().CurrentPositionName(), TrimPositions::PositionNameOfHeading(heading)) << heading;
    }
}

TEST_F(TrimManagerTest, LearnSubmitIsUsableOnlyAboveTheMark) {
    Manager().SwitchToLearnMode();
    engine::Button& submit = *Manager().submitButton;
    // The mark of 0.9 itself is not enough: 0.9 leaves the button disabled and 0.9001 enables it.
    const struct {
        float meter;
        bool usable;
    } cases[] = {{0.5f, false}, {0.9f, false}, {0.9001f, true}, {1.0f, true}};
    for (const auto& c : cases) {
        SetMeter(c.meter);
        // Calls the manager's Update alone instead of running a frame, so no other object can move
        // the meter between setting it and the check.
        Manager().Update();
        EXPECT_EQ(submit.interactable(), c.usable) << c.meter;
        EXPECT_EQ(UiKit::ButtonLabel(submit)->color,
                  c.usable ? Manager().submitButtonTextActiveColor : Manager().submitButtonTextDisabledColor);
    }
    // A submission that reaches the lesson with a poor trim is no answer.
    SetMeter(0.9f);
    // The direct call goes past the disabled button, so posIndex staying at 0 shows that the
    // method tests the trim itself.
    Manager().NextPOSButton();
    EXPECT_EQ(Manager().posIndex, 0);
}

TEST_F(TrimManagerTest, TheTestJudgesDownwindTrimsMoreKindly) {
    Manager().SwitchToTestMode();
    // Broad reach and run accept 0.86 but not 0.85, while the beam reach refuses 0.86 and accepts
    // 0.91. The close hauled row at exactly 0.9 is still wrong.
    const struct {
        PointOfSail point;
        float meter;
        bool right;
    } cases[] = {{PointOfSail::BroadReach, 0.86f, true}, {PointOfSail::Run, 0.86f, true},
                 {PointOfSail::BeamReach, 0.86f, false}, {PointOfSail::CloseHauled, 0.9f, false},
                 {PointOfSail::BeamReach, 0.91f, true},  {PointOfSail::BroadReach, 0.85f, false}};
    for (const auto& c : cases) {
        // The point of sail is written directly and judged with no frame in between, so the boat
        // cannot replace it with the one it really sails.
        Boat().currentPointOfSail = c.point;
        SetMeter(c.meter);
        EXPECT_EQ(Manager().IsAnswerCorrect(), c.right) << static_cast<int>(c.point) << " at " << c.meter;
    }
}

TEST_F(TrimManagerTest, ARightAnswerAfterTheTimeRanOutCountsButAddsNoMastery) {
    Manager().SwitchToTestMode();
    Frames(10);
    Timer& timer = *CommonUI::instance()->timer();
    // Sets the flag by hand instead of waiting for the timer to run down. The answer then counts
    // as correct but leaves mastery at 0.
    timer.timesUp = true;
    AnswerTest(true);
    EXPECT_EQ(Manager().correctAnswers, 1);
    EXPECT_EQ(Manager().currMastery, 0);
    // The next question has its own time again.
    EXPECT_FALSE(timer.timesUp);
    EXPECT_FLOAT_EQ(timer.amtOfSeconds, 25);
}

TEST_F(TrimManagerTest, WrongAnswersLowerMasteryToZeroAndNoFurther) {
    Manager().SwitchToTestMode();
    Frames(10);
    const std::string position = Manager().CurrentPositionName();
    // Starts the position at a mastery of 1, so two wrong answers show both the drop from 1 to 0
    // and the stop at 0 instead of -1.
    for (TrimAnswer& a : Manager().listOfTrimAnswers) {
        if (a.pointOfSailName == position) a.mastery = 1;
    }
    AnswerTest(false);
    AnswerTest(false);
    EXPECT_EQ(Manager().CurrentPositionName(), position) << "a wrong answer keeps the heading";
    EXPECT_EQ(MasteryOfCurrentPosition(), 0);
    EXPECT_EQ(Manager().incorrectAnswers, 2);
    // A wrong answer leaves the time marked as up. This is why the next right answer at the same
    // heading earns no mastery.
    EXPECT_TRUE(CommonUI::instance()->timer()->timesUp);
}

TEST_F(TrimManagerTest, TheEighteenthMasteryPointWinsAndAPerfectQuickTestEarnsBothAwards) {
    Manager().SwitchToTestMode();
    // Each right answer in time adds one point, so the test is still running at 17 and ends with
    // the eighteenth. 17 of 18 is about 0.94, below the 0.97 checked here.
    for (int i = 0; i < 17; ++i) AnswerTest(true);
    EXPECT_EQ(Manager().state, State::Test);
    EXPECT_FLOAT_EQ(Manager().currMastery, 17);
    EXPECT_LT(Manager().masteryValue(), 0.97f);
    AnswerTest(true);
    EXPECT_EQ(Manager().state, State::ModeMenu);
    const TrimModuleSaveData record = Stored();
    EXPECT_FLOAT_EQ(record.highestAccuracy, 1);
    EXPECT_GT(record.fastestTime, 0);
    EXPECT_EQ(Stars(Manager().perfectAwardIndex), 1);
    EXPECT_EQ(Stars(Manager().timeAwardIndex), 1);
    EXPECT_EQ(Stars(Manager().learnAwardIndex), 0);
}

TEST_F(TrimManagerTest, TheAwardsFollowMistakesAndTime) {
    // The second row is quick but has one mistake and gets no time star, so that award asks for a
    // perfect test as well as speed. The first row is perfect but too slow for it.
    const struct {
        const char* name;
        int wrong;
        float seconds;
        int perfect;
        int time;
    } cases[] = {{"perfect in 130 s", 0, 130, 1, 0}, {"one mistake in 60 s", 1, 60, 0, 0}};
    for (const auto& c : cases) {
        // Stars outlast a run, so both are set back to 0 to keep one row from deciding the next.
        SaveDataManager::instance().SetAwardDataStarCount(Manager().perfectAwardIndex, 0);
        SaveDataManager::instance().SetAwardDataStarCount(Manager().timeAwardIndex, 0);
        Manager().SwitchToTestMode();
        for (int i = 0; i < c.wrong; ++i) AnswerTest(false);
        // A right answer after a mistake comes too late for mastery, so the count is by mastery.
        for (int i = 0; i < 40 && Manager().currMastery < 17; ++i) AnswerTest(true);
        // Moved back only now, with one point to go, so the measured time is the row's seconds
        // plus the few frames of the last answer, however long the answers above took. In the row
        // with a mistake it takes 18 right answers to reach 17 points, because the first of them
        // adds none.
        Manager().modeStartTime = engine::Time::time() - c.seconds;
        AnswerTest(true);
        // Stops the test here if the lesson was not won, since the stars mean nothing before the
        // run has ended.
        ASSERT_EQ(Manager().state, State::ModeMenu) << c.name;
        EXPECT_EQ(Stars(Manager().perfectAwardIndex), c.perfect) << c.name;
        EXPECT_EQ(Stars(Manager().timeAwardIndex), c.time) << c.name;
    }
}

TEST_F(TrimManagerTest, TheFirstTestTimeIsKeptUntilAFasterOne) {
    Manager().SwitchToTestMode();
    Manager().modeStartTime = engine::Time::time() - 80;
    AnswerAllRight();
    const float first = Stored().fastestTime;
    EXPECT_GE(first, 80);
    Manager().SwitchToTestMode();
    // The mistake gives this run an accuracy below 1 and the next line makes it slower than the
    // first, so neither of its results may replace the stored ones.
    AnswerTest(false);
    Manager().modeStartTime = engine::Time::time() - 200;
    AnswerAllRight();
    EXPECT_FLOAT_EQ(Stored().fastestTime, first);
    EXPECT_NEAR(Stored().highestAccuracy, 1, 1e-6) << "the best accuracy stays";
}

TEST_F(TrimManagerTest, LearnModeIsCompletedOnlyWithEveryPageRead) {
    Manager().SwitchToLearnMode();
    LearnAll();
    EXPECT_EQ(Manager().state, State::ModeMenu);
    EXPECT_FALSE(Stored().completedLearnMode) << "the pages after the first were never shown";
    EXPECT_EQ(Stars(Manager().learnAwardIndex), 0);

    // LearnAll submits trims without turning pages, so the pages are marked as read by hand.
    // Finishing all headings is not enough for the flag or the star.
    for (const auto& page : Manager().learningModePages) page->PageHasBeenRead(true);
    Manager().SwitchToLearnMode();
    LearnAll();
    EXPECT_TRUE(Stored().completedLearnMode);
    EXPECT_EQ(Stars(Manager().learnAwardIndex), 1);

    // The flag follows the last learn run.
    Manager().learningModePages.front()->PageHasBeenRead(false);
    Manager().SwitchToLearnMode();
    LearnAll();
    EXPECT_FALSE(Stored().completedLearnMode);
}

TEST_F(TrimManagerTest, EveryModeSwitchShowsItsOwnWidgets) {
    // The three switches follow each other with no frames between them, so each one has to show
    // and hide its widgets within the call, including those left by the mode before.
    CommonUI& hud = *CommonUI::instance();
    Manager().SwitchToLearnMode();
    EXPECT_TRUE(Manager().submitButton->gameObject().activeSelf());
    EXPECT_FALSE(Manager().testSubmitButton->gameObject().activeSelf());
    EXPECT_TRUE(Manager().sailEfficiency->activeSelf());
    EXPECT_FALSE(hud.timer()->gameObject().activeSelf());
    Manager().SwitchToTestMode();
    EXPECT_FALSE(Manager().submitButton->gameObject().activeSelf());
    EXPECT_TRUE(Manager().testSubmitButton->gameObject().activeSelf());
    EXPECT_FALSE(Manager().sailEfficiency->activeSelf())
        << "in the test the meter shows only after a mistake";
    EXPECT_TRUE(hud.timer()->gameObject().activeSelf());
    EXPECT_TRUE(hud.boomSlider()->gameObject().activeSelf());
    Manager().SwitchToModeMenu();
    EXPECT_TRUE(Manager().chooseModePanel->activeSelf());
    EXPECT_FALSE(hud.boomSlider()->gameObject().activeSelf());
    EXPECT_FALSE(Manager().gameplayUI->activeSelf());
}

}  // namespace trim_test
