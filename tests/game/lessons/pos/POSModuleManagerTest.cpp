/*
 * Plays the points-of-sail lesson through its manager and checks the scoring, the saved record,
 * the awards, the camera turns and the screens around them. Answers change the mastery of the open
 * question, total mastery decides when a quiz is won, and the win brings the record, the stars and
 * the summary that the tests read back. Learn mode has its own path: ten tapped points lead to an
 * award, a notice and then a summary. Every test opens the scene first, with Open(false) where the
 * instructions are to stay up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "PosSceneTest.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/camera/QuaternionLerp.h"
#include "game/localization/LocalizationManager.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/AwardNotificationScreen.h"
#include "game/ui/ModuleSummary.h"
#include "game/ui/hud/MasteryMeter.h"

namespace {

using Mode = POSModuleManager::GameMode;
using State = POSModuleManager::GameState;

class POSModuleManagerTest : public pos_test::PosSceneTest {
protected:
    // Returns a copy. With no record of the right type the test is marked as failed and goes on
    // with a default record, so callers need no null check.
    POSModuleSaveData Stored() {
        auto record =
            ModuleSaveDataAs<POSModuleSaveData>(SaveDataManager::instance().GetLevelSaveData("pos001"));
        EXPECT_NE(record, nullptr);
        return record ? *record : POSModuleSaveData();
    }
    static int Stars(int award) { return SaveDataManager::instance().GetAwardData(award)->currentStars; }
    // Answers right until the quiz is won (or `limit` answers were given).
    void AnswerAllRight(int limit = 40) {
        // A win takes at least 20 right answers, one mastery point each. The limit of 40 leaves
        // room for answers without gain and ends the loop if the quiz cannot be won, so callers
        // check gameState afterwards.
        for (int i = 0; i < limit && Manager().gameState != State::WinScreen; ++i) AnswerRight();
    }
    // Whether the main camera looks straight down at one of the advanced quiz's nine headings.
    static bool CameraAtAQuizHeading() {
        // A pitch of 90 degrees points the camera straight down, and the heading turns it about
        // the vertical. Half a degree of difference is allowed for the end of a turn.
        const engine::Quaternion camera = engine::Camera::main()->transform().rotation();
        bool matches = false;
        for (float heading : Manager().randomRotateValues) {
            matches = matches || engine::Quat::Angle(camera, engine::Quat::Euler(90, heading, 0)) < 0.5f;
        }
        return matches;
    }
    static bool NoticeShowing() {
        // The notice counts as showing when a child of the screen is active; the screen object's
        // own state is not asked.
        for (engine::Transform* child : AwardNotificationScreen::instance()->transform().children())
            if (child->gameObject().activeSelf()) return true;
        return false;
    }
    // The picks go straight to the picker, all within one frame, and the frame after them lets the
    // screens follow.
    void TapAllTen() {
        for (const PointOfSailZone& zone : kPointOfSailZones)
            Picker().SetAnimationStateForPOS(std::string(zone.zoneName));
        Frame();
    }
    // Lets game time run on to `seconds` after the mode began.
    void WaitUntilModeTime(float seconds) {
        // The wait is measured from the mode's start, so time already spent on answers is taken
        // off. If the mode began at 7 and it is now 12, waiting for 20 runs another 15 seconds. A
        // moment already past waits for nothing.
        const float wait = Manager().modeStartTime + seconds - engine::Time::time();
        if (wait > 0) Seconds(wait);
    }
};

TEST_F(POSModuleManagerTest, TheSceneStoresAFreshRecordAndOpensOnTheInstructions) {
    Open(false);
    EXPECT_TRUE(engine::GameObject::FindAtPath("Canvas/Instructions")->activeSelf());
    EXPECT_EQ(Manager().gameState, State::Idle);
    EXPECT_EQ(Manager().currAnimState, "In Irons");
    const POSModuleSaveData record = Stored();
    EXPECT_EQ(record.levelName, "POS");
    EXPECT_EQ(record.CourseType(), BaseModuleSaveData::ModuleType::POS);
    EXPECT_FALSE(record.completedLearnMode);
    EXPECT_TRUE(
        engine::Log::Contains(engine::LogLevel::Warning,
                              "POSModuleManager's ApparentWIndAnimHandler component is missing a reference "
                              "for moduleManager.\n<color=#FFFFFFFF>Note: This is only a problem if we are "
                              "in the ApparentWind module scene.</color>"));
}

TEST_F(POSModuleManagerTest, TheInstructionsSkipAndStartLeadToTheModeMenu) {
    Open(false);
    Click("Canvas/Instructions/Deck/SkipButton");
    Click("Canvas/Instructions/Deck/Slides/Slide4/Card/DoneButton");
    EXPECT_FALSE(engine::GameObject::FindAtPath("Canvas/Instructions")->activeSelf());
    EXPECT_TRUE(engine::GameObject::FindAtPath("Canvas/ModeMenu")->activeSelf());
    Click("Canvas/ModeMenu/Panel/BasicButton");
    Frames(3);
    EXPECT_EQ(Manager().gameState, State::Playing);
    EXPECT_EQ(Manager().modeName, "Basic");
}

TEST_F(POSModuleManagerTest, AQuizAsksEveryPointInAShuffledOrderWithA25SecondClock) {
    Open();
    StartQuiz(Mode::Basic);
    EXPECT_EQ(Manager().gameState, State::Playing);
    // Ten points have to be learned with two marks each, which makes 20.
    EXPECT_EQ(Manager().totalMastery, 20);
    std::set<std::string> asked;
    // The set drops repeated answers, so a size of ten proves that ten different points are asked.
    for (const auto& term : Manager().randomListPoints) asked.insert(term->pointOfSailAnswer);
    EXPECT_EQ(asked.size(), 10u) << "each point once";
    EXPECT_TRUE(QuestionTimer().gameObject().activeSelf());
    EXPECT_EQ(QuestionTimer().amtOfSeconds, 25);
    EXPECT_EQ(Manager().currentQuestion->text,
              "Show me: " + POSModuleManager::LocalizedPointOfSailName(OpenAnswer()));
    EXPECT_FALSE(Manager().tackHighlight->activeSelf()) << "the quiz hides the tack hint";
}

TEST_F(POSModuleManagerTest, ARightAnswerAfterTheClockRanOutCountsButEarnsNoMastery) {
    Open();
    StartQuiz(Mode::Basic);
    const std::string first = OpenAnswer();
    // 26 seconds take the question just past its 25-second clock.
    Seconds(26);
    EXPECT_TRUE(QuestionTimer().timesUp);
    AnswerRight();
    // The answer counts as correct and moves the quiz on, although mastery stays at zero. Corrects
    // and mastery are separate counts.
    EXPECT_EQ(Manager().corrects, 1);
    EXPECT_EQ(Manager().currMastery, 0);
    EXPECT_EQ(Manager().gameState, State::Playing) << "the next question is open";
    EXPECT_TRUE(Manager().correctText->gameObject().activeSelf());
    EXPECT_FALSE(QuestionTimer().timesUp) << "the new question has its own 25 seconds";
}

TEST_F(POSModuleManagerTest, AWrongAnswerCostsAPointButNeverBelowNoneAndEndsTheQuestionsTime) {
    Open();
    StartQuiz(Mode::Basic);
    // The term is kept as a pointer, so the checks below compare the question itself and not its
    // text, and can watch its mastery change.
    const Term* open = Manager().openQuestion();
    AnswerWrong();
    // The term had no mastery yet, so the lost point stops at 0 and does not become -1.
    EXPECT_EQ(open->mastery, 0);
    EXPECT_EQ(Manager().incorrects, 1);
    EXPECT_EQ(Manager().openQuestion(), open) << "the same question stays open";
    // A wrong answer uses up the question's time. That is why the right answer that follows earns
    // nothing.
    EXPECT_TRUE(QuestionTimer().timesUp);
    EXPECT_EQ(QuestionTimer().timeLeft, 0);
    EXPECT_TRUE(Manager().tackHighlight->activeSelf()) << "a wrong answer shows the tack hint";
    EXPECT_EQ(Manager().wrongAnswerText->text,
              "Not quite! You chose: " + POSModuleManager::LocalizedPointOfSailName(Manager().currAnimState));
    AnswerRight();
    EXPECT_EQ(open->mastery, 0) << "no gain once the question's time is over";
    EXPECT_NE(Manager().openQuestion(), open) << "then the quiz moves on";

    // A point learned once loses it again with a wrong answer.
    const Term* next = Manager().openQuestion();
    AnswerRight();
    // With one mark of two the term is still unlearned and comes round again. The loop answers the
    // others until it does, and the wrong answer then takes the mark from 1 back to 0.
    EXPECT_EQ(next->mastery, 1);
    while (Manager().openQuestion() != next) AnswerRight();
    AnswerWrong();
    EXPECT_EQ(next->mastery, 0);
}

TEST_F(POSModuleManagerTest, NineteenOfTwentyPointsGoOnAndTheTwentiethWins) {
    Open();
    StartQuiz(Mode::Basic);
    // Nineteen of 20 marks give 0.95. Nine points have both marks and have left the list, and the
    // tenth lacks one.
    for (int i = 0; i < 19; ++i) AnswerRight();
    EXPECT_FLOAT_EQ(Manager().masteryValue(), 0.95f);
    EXPECT_FLOAT_EQ(CommonUI::instance()->masteryMeter()->value(), 0.95f);
    EXPECT_EQ(Manager().gameState, State::Playing);
    EXPECT_EQ(Manager().randomListPoints.size(), 1u) << "only the last unlearned point is left";
    AnswerRight();
    EXPECT_EQ(Manager().gameState, State::WinScreen);
    EXPECT_FALSE(Manager().gameplayPanel->activeSelf());
    EXPECT_FALSE(Picker().allowInput());
    // The timer is checked a frame later than the panel and the picker, which have changed as soon
    // as the win is reached.
    Frame();
    EXPECT_FALSE(QuestionTimer().gameObject().activeSelf());
}

TEST_F(POSModuleManagerTest, APerfectQuickBasicRunSetsEveryFlagBothAwardsAndShowsTheSummary) {
    Open();
    StartQuiz(Mode::Basic);
    AnswerAllRight();
    ASSERT_EQ(Manager().gameState, State::WinScreen);
    const POSModuleSaveData record = Stored();
    EXPECT_TRUE(record.completedBasicMode);
    EXPECT_TRUE(record.completedBasicPerfect);
    EXPECT_TRUE(record.completedBasicInTime);
    EXPECT_FALSE(record.completedAdvancedMode);
    EXPECT_GT(record.basicModeBestTime, 0);
    // The answers follow each other without waiting, so the whole run takes under 5 seconds of
    // game time.
    EXPECT_LT(record.basicModeBestTime, 5);
    EXPECT_FLOAT_EQ(record.basicModeBestAccuracy, 1);
    // Award 1 belongs to the faultless basic quiz and award 3 to the faultless one in time. Award
    // 0 is for learn mode, so the quiz must leave it alone.
    EXPECT_EQ(Stars(1), 1);
    EXPECT_EQ(Stars(3), 1);
    EXPECT_EQ(Stars(0), 0);
    ModuleSummary* summary = ModuleSummary::instance();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->messageText->text, "You completed the Easy Points of Sail quiz!");
    EXPECT_TRUE(summary->showTime);
    EXPECT_TRUE(summary->showAccuracy);
    EXPECT_TRUE(summary->showTryAgain);
    EXPECT_TRUE(summary->showContinue);
}

TEST_F(POSModuleManagerTest, A39SecondBasicRunWithOneMistakeIsInTimeButNotPerfect) {
    Open();
    StartQuiz(Mode::Basic);
    AnswerWrong();
    AnswerRight();  // no mastery for the question answered wrong first
    // These 18 answers bring 18 marks, and the two timed answers below bring the last two. With
    // the one that earned nothing that makes 21 right answers out of 22, the accuracy checked
    // below.
    for (int i = 0; i < 18; ++i) AnswerRight();
    // Each question has 25 seconds. An answer at 20 leaves the last question open for 19 seconds;
    // a single wait until 39 would run out the clock and cost the winning mark.
    WaitUntilModeTime(20);
    AnswerRight();
    ASSERT_EQ(Manager().gameState, State::Playing);
    WaitUntilModeTime(39);
    AnswerRight();
    ASSERT_EQ(Manager().gameState, State::WinScreen);
    const POSModuleSaveData record = Stored();
    EXPECT_NEAR(record.basicModeBestTime, 39, 0.2f);
    // The in-time flag looks at the time alone, while award 3 also asks for a run without
    // mistakes. The flag can therefore be set with no star earned.
    EXPECT_TRUE(record.completedBasicInTime);
    EXPECT_FALSE(record.completedBasicPerfect);
    EXPECT_NEAR(record.basicModeBestAccuracy, 21.0f / 22.0f, 1e-5f);
    EXPECT_EQ(Stars(1), 0) << "not perfect";
    EXPECT_EQ(Stars(3), 0) << "the in-time award asks for no mistakes as well";
}

TEST_F(POSModuleManagerTest, TheFirstTimeReplacesAStoredZeroAndASlowerRunKeepsTheBest) {
    Open();
    // Zero stands for no time yet. It has to be replaced by the first real time, since a plain
    // comparison for the smaller value would keep it for good.
    ASSERT_EQ(Stored().basicModeBestTime, 0);
    StartQuiz(Mode::Basic);
    AnswerAllRight();
    const float first = Stored().basicModeBestTime;
    EXPECT_GT(first, 0);
    StartQuiz(Mode::Basic);
    // The pause makes the second run at least 3 seconds long in addition to its answers, so it is
    // slower than the first.
    Seconds(3);
    AnswerAllRight();
    ASSERT_EQ(Manager().gameState, State::WinScreen);
    EXPECT_FLOAT_EQ(Stored().basicModeBestTime, first);
    EXPECT_TRUE(Stored().completedBasicPerfect) << "flags are never cleared";
}

TEST_F(POSModuleManagerTest, TheAdvancedQuizTurnsTheCameraAfterEveryRightAnswer) {
    Open();
    Seconds(6);  // the opening swing is over
    StartQuiz(Mode::Advanced);
    AnswerRight();
    EXPECT_TRUE(Manager().isCameraRotating);
    // A turn takes about half a second, so 0.6 seconds see it finished.
    Seconds(0.6f);
    EXPECT_FALSE(Manager().isCameraRotating);
    EXPECT_TRUE(CameraAtAQuizHeading()) << "looking straight down at one of the nine headings";
    AnswerAllRight();
    ASSERT_EQ(Manager().gameState, State::WinScreen);
    EXPECT_TRUE(Stored().completedAdvancedMode);
    // The advanced quiz has flags and an award of its own: star 2 is earned while star 1 of the
    // basic quiz stays at zero.
    EXPECT_TRUE(Stored().completedAdancedPerfect);
    EXPECT_EQ(Stars(2), 1);
    EXPECT_EQ(Stars(1), 0);
}

TEST_F(POSModuleManagerTest, TappingAllTenPointsInLearnModeEarnsTheLearnAward) {
    Open();
    Manager().SwitchToLearningMode();
    Frame();
    EXPECT_TRUE(Manager().learningPanel->activeSelf());
    EXPECT_TRUE(Manager().tackHighlight->activeSelf());
    // These are the first nine zones of the table. STCloseHaul is the tenth, so the record must
    // still be open after the loop and is completed by that pick alone, without a frame in
    // between.
    for (int i = 0; i < 9; ++i) Picker().SetAnimationStateForPOS(std::string(kPointOfSailZones[i].zoneName));
    EXPECT_FALSE(Stored().completedLearnMode);
    Picker().SetAnimationStateForPOS("STCloseHaul");
    EXPECT_TRUE(Stored().completedLearnMode);
    EXPECT_EQ(Stars(0), 1);
}

TEST_F(POSModuleManagerTest, EarningTheLearnAwardShowsItsNoticeThenTheLearnSummary) {
    Open();
    Manager().SwitchToLearningMode();
    Frame();
    TapAllTen();
    ASSERT_EQ(Stars(0), 1);
    EXPECT_TRUE(NoticeShowing()) << "the learner sees the award at once";
    EXPECT_EQ(AwardNotificationScreen::instance()->awardIndex, 0);
    ModuleSummary& summary = *ModuleSummary::instance();
    // The order is fixed: the notice comes first, and closing it brings up the summary. Picker
    // input stays off until the learner chooses to go on.
    EXPECT_FALSE(summary.showing) << "the summary waits for the notice";
    EXPECT_FALSE(Picker().allowInput()) << "the boat keeps still under the notice";

    Click("GameManager/AwardNotificationScreen/Panel/ContinueButton");
    EXPECT_FALSE(NoticeShowing());
    EXPECT_TRUE(summary.showing);
    EXPECT_EQ(summary.messageText->text, "You completed Points of Sail Learning Module!");
    // Learn mode has no clock and no score, so its summary leaves out both figures.
    EXPECT_FALSE(summary.showTime);
    EXPECT_FALSE(summary.showAccuracy);

    // Trying again explores on, and the award, earned, does not interrupt again.
    ASSERT_TRUE(summary.tryAgainButton);
    Click(summary.tryAgainButton->transform().Path().c_str());
    EXPECT_EQ(Manager().gameState, State::TestPage);
    EXPECT_TRUE(Picker().allowInput());
    // All ten points are tapped a second time. With the star already earned, neither notice nor
    // summary may appear and the mode must go on.
    TapAllTen();
    EXPECT_FALSE(NoticeShowing());
    EXPECT_FALSE(summary.showing);
    EXPECT_EQ(Manager().gameState, State::TestPage);
}

TEST_F(POSModuleManagerTest, ALearnAwardEarnedBeforeEndsNothing) {
    Open();
    // The star is set through the save data, as if from an earlier session, so the ten taps below
    // find the award already earned.
    SaveDataManager::instance().SetAwardDataStarCount(0, 1);
    AwardNotificationScreen::instance()->Close();  // the earlier run's notice was seen then
    Manager().SwitchToLearningMode();
    TapAllTen();
    EXPECT_EQ(Manager().gameState, State::TestPage);
    EXPECT_FALSE(NoticeShowing());
    EXPECT_FALSE(ModuleSummary::instance()->showing);
}

TEST_F(POSModuleManagerTest, AnAdvancedQuizStartedDuringTheOpeningSwingKeepsItsCameraTurns) {
    Open();
    StartQuiz(Mode::Advanced);  // well inside the scene's five-second opening swing
    AnswerRight();
    ASSERT_TRUE(Manager().isCameraRotating);
    Seconds(0.6f);
    EXPECT_TRUE(CameraAtAQuizHeading()) << "the first turn ends where it was headed";
    // Another 5 seconds go past the moment at which the opening swing would have ended. A swing
    // still running would have drawn the camera away from the quiz heading.
    Seconds(5);
    EXPECT_TRUE(CameraAtAQuizHeading()) << "and stays there once the swing's time is over";
}

TEST_F(POSModuleManagerTest, StartingAModeCutsTheOpeningSwingShortBeforeTheFirstQuestion) {
    Open();
    engine::Camera& camera = *engine::Camera::main();
    QuaternionLerp& swing = *camera.GetComponent<QuaternionLerp>();
    ASSERT_TRUE(swing.isLerping) << "the five-second opening swing runs";
    StartQuiz(Mode::Basic);
    // The swing has to stop before the quiz turns the camera, because both would otherwise set the
    // same rotation.
    EXPECT_FALSE(swing.isLerping) << "cut short when the learner starts a mode";
    ASSERT_NE(Manager().openQuestion(), nullptr);
    // The manager's own turn takes lerpDuration; the small extra lets it arrive. It ends at the
    // swing's target, so the view is the one the swing was heading for.
    Seconds(Manager().lerpDuration + 0.05f);
    EXPECT_LT(engine::Quat::Angle(camera.transform().rotation(), swing.lerpEnd), 0.5f)
        << "half a second later the wind is at the top, long before the swing would have ended";
    EXPECT_FALSE(Manager().isCameraRotating);
}

TEST_F(POSModuleManagerTest, TheTenthPointInAQuizSetsTheLearnFlagButAwardsOnlyTheQuizsStars) {
    Open();
    StartQuiz(Mode::Basic);
    // The picks are made during a quiz without being submitted as answers. They still mark the
    // points as tapped, which is enough for the learn flag.
    for (const PointOfSailZone& zone : kPointOfSailZones)
        Picker().SetAnimationStateForPOS(std::string(zone.zoneName));
    EXPECT_TRUE(Stored().completedLearnMode) << "saved at once";
    EXPECT_EQ(Stars(0), 0) << "the learn star comes only in learn mode";
    Manager().SwitchToLearningMode();
    // The tapped marks last through the change of mode, so a single pick in learn mode is enough
    // for the star.
    Picker().SetAnimationStateForPOS("Run");
    EXPECT_EQ(Stars(0), 1) << "once all ten were tapped, every further pick repeats the award";
}

TEST_F(POSModuleManagerTest, LearnMoreExplainsTheReachesAndStaysShutForIronsAndTheRun) {
    Open();
    Manager().SwitchToLearningMode();
    engine::Button& more = *Manager().learnMoreButton;
    // The boat starts in irons, for which there is nothing more to learn, so the button is shut
    // from the beginning.
    EXPECT_FALSE(more.interactable());
    Picker().SetAnimationStateForPOS("STBeamReach");
    EXPECT_TRUE(more.interactable());
    // The button's update is called directly and fills the panel from the currently picked point,
    // so it has to follow each pick.
    Manager().LearnMoreButtonUpdateDetails();
    EXPECT_EQ(Manager().posInformationPanelAuxText->text, "The wind is abeam of the boat (~90 degrees)");
    EXPECT_EQ(Picker().tackDescriptor->text, LocalizationManager::GetPhrase("awah013"));
    EXPECT_EQ(Picker().auxInfo->text, LocalizationManager::GetPhrase("awah014"));
    Picker().SetAnimationStateForPOS("PTCloseHaul");
    Manager().LearnMoreButtonUpdateDetails();
    EXPECT_EQ(Manager().posInformationPanelAuxText->text,
              "The boat is sailing as close to the wind as possible (~45 degrees)");
    // Run comes after a close haul on purpose: the texts must be emptied, or the explanation of
    // the previous point would stay on show.
    Picker().SetAnimationStateForPOS("Run");
    EXPECT_FALSE(more.interactable());
    EXPECT_EQ(Picker().auxInfo->text, "");
    Manager().LearnMoreButtonUpdateDetails();
    EXPECT_EQ(Manager().posInformationPanelAuxText->text, "");
}

TEST_F(POSModuleManagerTest, PointsOfSailReadInTheLearnersLanguage) {
    Open();
    struct Case {
        const char* display;
        const char* english;
    };
    // In Irons and Run have no tack and pass through whole. The other names are split into point
    // and tack, which English joins with "on".
    for (const Case& c : {Case{"In Irons", "In Irons"}, Case{"Run", "Run"},
                          Case{"Close Hauled Port Tack", "Close Hauled on Port Tack"},
                          Case{"Broad Reach Starboard Tack", "Broad Reach on Starboard Tack"},
                          Case{"Close Reach Starboard Tack", "Close Reach on Starboard Tack"}}) {
        EXPECT_EQ(POSModuleManager::LocalizedPointOfSailName(c.display), c.english);
    }
    LocalizationManager::instance().SetLanguage(Language::de_de);
    // The name passed in stays the English display name in any language; only the result is
    // translated. German sets the two phrases side by side with a space and no joining word.
    EXPECT_EQ(
        POSModuleManager::LocalizedPointOfSailName("Beam Reach Port Tack"),
        LocalizationManager::GetPhrase("gBeamReach") + " " + LocalizationManager::GetPhrase("gPortTack"));
    EXPECT_NE(POSModuleManager::LocalizedPointOfSailName("Beam Reach Port Tack"), "Beam Reach on Port Tack");
}

TEST_F(POSModuleManagerTest, SubmittingOutsideAnOpenQuestionChangesNothing) {
    Open();
    Manager().SwitchToLearningMode();
    Manager().SubmitAnswer();
    // Three frames give a late effect of the call the chance to show before the state is checked.
    Frames(3);
    EXPECT_EQ(Manager().gameState, State::TestPage);
    EXPECT_EQ(Manager().incorrects, 0);
}

TEST_F(POSModuleManagerTest, LeavingAQuizForTheModeMenuResetsTheCounts) {
    Open();
    StartQuiz(Mode::Basic);
    AnswerRight();
    // One right and one wrong answer bring both counts above zero, so the reset below has
    // something to clear.
    AnswerWrong();
    Manager().SwitchToModeMenu();
    EXPECT_EQ(Manager().gameState, State::Idle);
    EXPECT_EQ(Manager().corrects, 0);
    EXPECT_EQ(Manager().incorrects, 0);
    EXPECT_EQ(Manager().currMastery, 0);
    // The marks on the terms must go as well as the totals, or the next quiz would begin with
    // points already learned.
    for (const auto& term : Manager().listOfPOSTerms) EXPECT_EQ(term->mastery, 0);
    EXPECT_TRUE(Manager().modeMenu->activeSelf());
    EXPECT_FALSE(Manager().gameplayPanel->activeSelf());
    EXPECT_FALSE(CommonUI::instance()->masteryMeter()->gameObject().activeSelf());
}

TEST_F(POSModuleManagerTest, AnUnreadableTermFileSendsTheLearnerBackToTheModeMenu) {
    Open();
    // The name is changed after the scene has opened and still takes effect, because the term file
    // is read when a quiz starts.
    Manager().pointsOfSailAsset = "PointsOfSail/Missing";
    StartQuiz(Mode::Basic);
    EXPECT_EQ(Manager().gameState, State::Idle);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                      "The points-of-sail term file 'PointsOfSail/Missing' cannot be read"));
}

}  // namespace
