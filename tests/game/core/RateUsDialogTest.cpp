// The rate-the-app dialog on the game manager's real overlay: its three states, what each button does, the
// pause menu's entry and the waiting periods.

#include <gtest/gtest.h>

#include "ShellTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/save/PrefKeys.h"
#include "game/services/RateUsManager.h"
#include "game/ui/HelpButton.h"

namespace {

using engine::Application;
using engine::GameObject;
using engine::Preferences;

// The tests press the buttons through `rating` and read its state and texts there, but look up the
// panel by its path in the overlay. A press is thus checked both in the manager's fields and in
// what is on screen.
class RateUsDialogTest : public shell_test::ShellTest {
protected:
    // The scene is opened first, then `GameManager::instance()` is called for its effect alone.
    // `rating` is fetched only after a frame has run, and the first test checks that it is not
    // null.
    RateUsDialogTest() {
        Open("Lesson");
        GameManager::instance();
        Frame();
        rating = RateUsManager::instance();
    }
    // The device kind is static and outlives a test, so the destructor puts it back to Desktop. It
    // also runs when an ASSERT ends the test body early.
    ~RateUsDialogTest() override { Application::SetDeviceKind(engine::DeviceKind::Desktop); }

    static GameObject* Dialog() { return GameObject::FindAtPath("GameManager/RateUsDialog/RateUsPanel"); }
    static bool Shown() { return Dialog() && Dialog()->activeSelf(); }
    // A missing text component reads as an empty string, so the comparison fails with a message
    // instead of crashing the run.
    std::string Title() const { return rating->rateUsTitleText ? rating->rateUsTitleText->text : ""; }
    std::string Left() const { return rating->rateUsLeftBtnText ? rating->rateUsLeftBtnText->text : ""; }
    std::string Right() const { return rating->rateUsRightBtnText ? rating->rateUsRightBtnText->text : ""; }

    RateUsManager* rating = nullptr;
};

TEST_F(RateUsDialogTest, ItHasAnObjectOfItsOwnAndStartsHidden) {
    ASSERT_NE(rating, nullptr);
    EXPECT_EQ(rating->gameObject().name, "RateUsDialog");
    EXPECT_FALSE(Shown());
    rating->ReturnToInitialDialogState();
    EXPECT_EQ(Title(), "What do you think of Bowline?");
    EXPECT_EQ(Left(), "It's OK");
    EXPECT_EQ(Right(), "I love it!");
    // Showing and hiding the dialog leaves the rest of the overlay alone.
    GameObject* pause = GameObject::FindAtPath("GameManager/PauseMenu");
    // The pause menu's state is noted before the dialog is shown and compared after it is hidden.
    // If there is no pause menu, the comparison is skipped.
    const bool pauseActive = pause && pause->activeSelf();
    rating->ShowRateAppDialogFromPauseMenu();
    rating->Hide();
    if (pause) {
        EXPECT_EQ(pause->activeSelf(), pauseActive);
    }
}

TEST_F(RateUsDialogTest, ThePauseMenuEntryResumesStopsTimeAndAsks) {
    // The game is paused first, so that `isPaused` being false later proves the button resumed it.
    GameManager::instance().PauseGame();
    Frame();
    HelpButton* feedback = nullptr;
    for (HelpButton* button : engine::FindObjectsOfType<HelpButton>(true))
        if (button->gameObject().name == "FeedbackButton") feedback = button;
    ASSERT_NE(feedback, nullptr);
    feedback->PressedPauseMenuFeedback();
    EXPECT_FALSE(GameManager::instance().isPaused);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(rating->dialogState, 0);
    // Time stands still although `isPaused` is false: the stop belongs to the open dialog, not to
    // the pause menu.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(Application::openedURLs().empty()) << "the dialog asks before any page opens";
}

TEST_F(RateUsDialogTest, LikingItLeadsToTheReviewPageAndNeverAsksAgain) {
    rating->ShowRateAppDialogFromPauseMenu();
    rating->RightButtonPress();
    // State 0 is the opening question; the right button leads from it to 2 and the left button to
    // 1. The same button then means something else, so the order of presses matters.
    EXPECT_EQ(rating->dialogState, 2);
    EXPECT_EQ(Title(), "Glad you like it! Please tell other sailors why and rate Bowline in the store.");
    rating->RightButtonPress();
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    ASSERT_FALSE(Application::openedURLs().empty());
    EXPECT_EQ(Application::openedURLs().back(), rating->AndroidReviewURL);
    // This route sets both keys. The feedback route in the next test sets only `appReviewed`.
    EXPECT_TRUE(Preferences::HasKey(PrefKeys::userHasReviewedApp));
    EXPECT_EQ(Preferences::GetString(PrefKeys::appReviewed), "true");
    rating->ShowRateAppDialogFromPauseMenu();
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << "after a review the pause entry leaves the game running";
}

TEST_F(RateUsDialogTest, NotLikingItOffersFeedbackOrAThirtyDayRest) {
    rating->ShowRateAppDialogFromPauseMenu();
    rating->LeftButtonPress();
    EXPECT_EQ(rating->dialogState, 1);
    EXPECT_EQ(Right(), "Send feedback");
    rating->RightButtonPress();
    ASSERT_FALSE(Application::openedURLs().empty());
    EXPECT_EQ(Application::openedURLs().back(), GameManager::instance().feedbackPageUrl);
    EXPECT_EQ(Preferences::GetString(PrefKeys::appReviewed), "true");
    // Sending feedback does not count as a review, and the test goes on to use the pause menu's
    // entry a second time.
    EXPECT_FALSE(Preferences::HasKey(PrefKeys::userHasReviewedApp));

    rating->ShowRateAppDialogFromPauseMenu();
    rating->LeftButtonPress();
    rating->LeftButtonPress();  // no thanks
    EXPECT_FALSE(Shown());
    // The wait is kept twice, as text in the preferences and as a number in the manager, and both
    // have to change together.
    EXPECT_EQ(Preferences::GetString(PrefKeys::minDaysUntilCanRateApp), "30");
    EXPECT_DOUBLE_EQ(rating->minDaysUntilCanRateApp, 30);
    EXPECT_FALSE(rating->MeetsRateAppDaysRequirement()) << "the thirty days start now";
}

TEST_F(RateUsDialogTest, TheDaysBasedCheckWaitsItsPeriodOnPhones) {
    Application::SetDeviceKind(engine::DeviceKind::Handheld);
    Preferences::SetString(PrefKeys::isFirstRun, "false");
    // The fixture has already created the manager, so its own field is set along with the stored
    // preference.
    rating->isFirstRun = false;
    Preferences::SetString(PrefKeys::completedSignificantModule, "true");
    // This is 3 * 86400 + 60 = 259260 seconds ago, a minute more than three full days, so the
    // result does not hang on the exact boundary.
    std::time_t past = std::time(nullptr) - 3 * 86400 - 60;
    std::tm local{};
    localtime_r(&past, &local);
    char text[32];
    // The date is written in local time and takes 19 characters plus the terminator, which fits
    // the 32-byte buffer.
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
    Preferences::SetString(PrefKeys::firstRunDate, text);
    EXPECT_TRUE(rating->MeetsRateAppDaysRequirement());
    rating->DoRateAppCheck();
    EXPECT_TRUE(Shown());
    rating->Hide();
    // Nothing but hiding the dialog happens between the two checks, so it is the earlier showing
    // that holds this one back.
    rating->DoRateAppCheck();
    EXPECT_FALSE(Shown()) << "once a run";
}

}  // namespace
