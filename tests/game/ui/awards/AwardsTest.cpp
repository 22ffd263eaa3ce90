/*
 * Checks how completed awards are announced and listed, and what the congratulations panel does at
 * the end of a lesson. Saving an award's last star queues it on the notification screen. Each
 * ShowNextNotification call then shows one queued award, and a call that finds the queue empty
 * closes the screen and runs the onComplete listeners. The notification screen and the summary
 * come from GameManager, while the awards page and the congratulations panel are built by their
 * layout classes on a canvas made by the test. Some changes need a few frames or a finished scene
 * load before they can be checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../UiTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/BaseLevelManager.h"
#include "game/core/GameManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/save/SaveDataManager.h"
#include "game/scenes/SceneList.h"
#include "game/ui/AwardNotificationScreen.h"
#include "game/ui/ModuleSummary.h"
#include "game/ui/UiKit.h"
#include "game/ui/awards/AwardPanel.h"
#include "game/ui/awards/AwardsCounter.h"
#include "game/ui/awards/AwardsMenu.h"
#include "game/ui/awards/AwardsMenuLayout.h"
#include "game/ui/awards/CertificateCourse.h"
#include "game/ui/awards/CongratulationsLayout.h"
#include "game/ui/awards/CongratulationsPopUp.h"

namespace {

using engine::GameObject;

// The stars a panel shows now, "*" filled and "." empty, in row order.
std::string Stars(const AwardPanel& panel) {
    std::string row;
    for (const engine::Transform* star : panel.awardLayoutGroup->children()) {
        if (!star->gameObject().activeSelf()) continue;  // an old star on its way out
        // Any active child not named "FilledStar" counts as empty, so one star earned out of three
        // reads "*..".
        row += star->gameObject().name == "FilledStar" ? '*' : '.';
    }
    return row;
}

class Awards : public ui_test::UiTest {
protected:
    Awards() {
        screen = GameManager::instance().awardNotificationScreen.get();
        summary = GameManager::instance().moduleSummary.get();
        Frame();
    }
    // Looks at the direct children only: the screen counts as shown when one of them is active,
    // whatever the state of the screen's own object.
    bool ScreenShown() const {
        for (const engine::Transform* child : screen->transform().children()) {
            if (child->gameObject().activeSelf()) return true;
        }
        return false;
    }
    // The notice's content changes as its animation starts.
    void ShowNext() {
        screen->ShowNextNotification();
        Frames(3);
    }
    AwardPanel& Panel() const { return *screen->awardPanel; }

    AwardNotificationScreen* screen = nullptr;
    ModuleSummary* summary = nullptr;
};

TEST_F(Awards, EachQueuedAwardShowsOnceInAwardOrderThenTheListenersRunOnce) {
    ASSERT_NE(screen, nullptr);
    // The queue is a map keyed by award index, so the second 3 adds no further notice and the
    // awards come out in ascending order: 1, then 3. The third ShowNext finds the queue empty,
    // closes the screen and runs the listener.
    screen->QueueAwardNotification(3);
    screen->QueueAwardNotification(1);
    screen->QueueAwardNotification(3);
    int completed = 0;
    screen->onComplete.AddListener([&] { ++completed; });

    ShowNext();
    EXPECT_TRUE(ScreenShown());
    EXPECT_EQ(screen->awardIndex, 1);
    EXPECT_EQ(Panel().awardIndex(), 1);
    EXPECT_EQ(Panel().courseText->text, "Points of Sail");
    EXPECT_EQ(Panel().descriptionText->text, "Complete EASY without making any mistakes");
    ShowNext();
    EXPECT_EQ(Panel().awardIndex(), 3);
    EXPECT_EQ(completed, 0);
    ShowNext();
    EXPECT_FALSE(ScreenShown());
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(screen->awardIndexForNotifications.empty());

    ShowNext();  // nothing queued and no listener left: it only closes again
    EXPECT_FALSE(ScreenShown());
    EXPECT_EQ(completed, 1);
    // Every call is logged, including the two that found nothing queued.
    EXPECT_EQ(engine::Log::Count("show next notification"), 4);
}

TEST_F(Awards, WithNothingQueuedTheSummaryShowsAtOnce) {
    summary->SetTime(42, 0);
    engine::Ref<ModuleSummary> shown(summary);
    // The listener tests its Ref before using it, so it does nothing if the Ref is empty.
    screen->onComplete.AddListener([shown] {
        if (shown) shown->ShowSummary();
    });
    // Called directly instead of through ShowNext, so no frame runs before the checks: the
    // listener must have run within the call itself.
    screen->ShowNextNotification();
    EXPECT_TRUE(summary->showing);
    EXPECT_FALSE(ScreenShown());
}

TEST_F(Awards, AListenerThatAddsTheNextLessonsListenerDoesNotRunItNow) {
    int later = 0;
    // The first call runs the outer listener, which adds the inner one while the listeners are
    // being run; `later` must stay 0. Listeners are dropped once they have run, so the second call
    // reaches the inner one and `later` becomes 1.
    screen->onComplete.AddListener([&] { screen->onComplete.AddListener([&] { ++later; }); });
    screen->ShowNextNotification();
    EXPECT_EQ(later, 0);
    screen->ShowNextNotification();
    EXPECT_EQ(later, 1);
}

TEST_F(Awards, AnAwardIsAnnouncedWhenItsStarsComplete) {
    SaveDataManager& save = SaveDataManager::instance();
    save.SetAwardDataStarCount(19, 2);
    EXPECT_TRUE(screen->awardIndexForNotifications.empty()) << "two of three stars complete nothing";
    save.SetAwardDataStarCount(19, 3);
    // Saving the same full count again must not queue the award anew: the map still holds the
    // single entry 19 with the value 1.
    save.SetAwardDataStarCount(19, 3);
    EXPECT_EQ(screen->awardIndexForNotifications, (std::map<int, int>{{19, 1}}));
    ShowNext();
    EXPECT_EQ(Panel().courseText->text, "Marina Tour");
    EXPECT_EQ(Stars(Panel()), "***");
}

TEST_F(Awards, AThreeStarAwardWithOneEarnedShowsOneFilledAndTwoEmptyStars) {
    SaveDataManager::instance().SetAwardDataStarCount(19, 1);
    Panel().SetAwardIndex(19);
    EXPECT_EQ(Stars(Panel()), "*..");
    // Award 0 has a single star. Right after the switch the three old stars are still children of
    // the row but inactive, which is why Stars skips them; they are removed during the next frame,
    // so the child count is checked only after it.
    Panel().SetAwardIndex(0);
    EXPECT_EQ(Stars(Panel()), ".");
    Frame();
    EXPECT_EQ(Panel().awardLayoutGroup->childCount(), 1) << "the old stars are gone after the frame";
}

TEST_F(Awards, AMissingAwardIsLoggedAndLeavesThePanelAsItWas) {
    Panel().SetAwardIndex(2);
    const std::string before = Panel().descriptionText->text;
    // The awards are numbered 0 to 35, so 99 has no data. The panel must keep showing award 2,
    // both its text and its one empty star.
    Panel().SetAwardIndex(99);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "AwardData 99 is null"));
    EXPECT_EQ(Panel().descriptionText->text, before);
    EXPECT_EQ(Stars(Panel()), ".");
}

TEST_F(Awards, TheLearnerReadsTheAwardsInTheirLanguage) {
    // The language is set before the index, so that the panel's texts are looked up in German.
    LocalizationManager::instance().SetLanguage(Language::de_de);
    Panel().SetAwardIndex(19);
    EXPECT_EQ(Panel().courseText->text, "Hafenrunde");
    EXPECT_EQ(Panel().descriptionText->text, "Sammle die 3 Sterne, die auf der Hafenrunde versteckt sind");
}

TEST_F(Awards, LeavingTheSceneDropsTheQueue) {
    screen->QueueAwardNotification(5);
    GameManager::instance().LoadMainMenu();
    // The queue is checked once the main menu has loaded. `screen` is still used after that, so
    // the notification screen has to outlive the lesson scene.
    FinishLoading();
    EXPECT_TRUE(screen->awardIndexForNotifications.empty());
    EXPECT_FALSE(ScreenShown());
}

TEST_F(Awards, ThePageListsEveryAwardInTableOrderAndCountsTheCompletedOnes) {
    SaveDataManager& save = SaveDataManager::instance();
    // Award 0 needs one star and award 22 three, so both are complete. Award 19 has one of its
    // three, so the counter must read 2 and not 3.
    save.SetAwardDataStarCount(0, 1);
    save.SetAwardDataStarCount(22, 3);
    save.SetAwardDataStarCount(19, 1);  // started, not complete
    GameObject& canvas = UiKit::Canvas("Menu", 0);
    UiKit::Rect(canvas).Stretch();
    GameObject& page = AwardsMenuLayout::Build(canvas.transform());
    // Hides one cell before the first frame. Its panel must still receive its index, and the total
    // must still be 36.
    page.transform()
        .Find("ScrollView/Viewport/Content/Lesson01/Awards/Award05")
        ->gameObject()
        .SetActive(false);
    Frame();

    std::vector<AwardPanel*> panels = page.GetComponentsInChildren<AwardPanel>(true);
    ASSERT_EQ(panels.size(), 36u);
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(panels[static_cast<size_t>(i)]->awardIndex(), i) << "hidden ones too";
    EXPECT_EQ(Stars(*panels[19]), "*..");
    EXPECT_EQ(Stars(*panels[22]), "***");
    EXPECT_EQ(panels[35]->courseText->text, "Tack Master");

    AwardsCounter* counter = page.GetComponentInChildren<AwardsCounter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->currentAwardsText->text, "2");
    EXPECT_EQ(counter->totalAwardsText->text, "36");
}

TEST_F(Awards, ThePageGroupsTheAwardsByLessonAndMarksTheLessonsStillToCome) {
    // The game's lessons as registered in a run: only points of sail has a scene of its own here.
    engine::SceneManager::Register(SceneNames::PointsOfSail, SceneIndices::PointsOfSail,
                                   [](engine::Scene&) {});
    GameObject& canvas = UiKit::Canvas("Menu", 0);
    UiKit::Rect(canvas).Stretch();
    GameObject& page = AwardsMenuLayout::Build(canvas.transform());
    Frame();
    engine::Transform& content = *page.transform().Find("ScrollView/Viewport/Content");
    ASSERT_EQ(content.childCount(), 11) << "six lessons and five navigation courses";
    int listed = 0;
    for (engine::Transform* lesson : content.children()) {
        engine::Transform* cells = lesson->Find("Awards");
        ASSERT_NE(cells, nullptr) << lesson->Path();
        const std::vector<AwardPanel*> panels = cells->gameObject().GetComponentsInChildren<AwardPanel>(true);
        ASSERT_FALSE(panels.empty()) << lesson->Path();
        for (AwardPanel* panel : panels) {
            // `listed` runs on from group to group, so all awards from 0 to 35 must appear exactly
            // once and in order across the whole page.
            EXPECT_EQ(panel->awardIndex(), listed++) << "in table order";
            EXPECT_EQ(panel->courseText->text, panels.front()->courseText->text) << "one lesson per group";
        }
        EXPECT_EQ(lesson->Find("Heading/Title")->gameObject().GetComponent<engine::Text>()->text,
                  panels.front()->courseText->text);
        const bool coming = lesson->Find("Heading/ComingSoon") != nullptr;
        // Lesson00 is the one group whose scene was registered above, so it alone must carry no
        // marker.
        EXPECT_EQ(coming, lesson->gameObject().name != "Lesson00") << lesson->Path();
    }
    EXPECT_EQ(listed, 36);
    EXPECT_EQ(
        content.Find("Lesson01/Heading/ComingSoon/Label")->gameObject().GetComponent<engine::Text>()->text,
        "Coming soon");
    // The groups follow one another down the list without overlapping.
    engine::UiSystem::UpdateLayout();
    // Screen y grows upwards, so a group further down must have its top (yMax) at or below the
    // bottom (y) of the one before, give or take half a pixel. Starting from the first group's own
    // top lets that group pass its own comparison.
    float above = static_cast<engine::RectTransform&>(*content.GetChild(0)).ScreenRect().yMax();
    for (engine::Transform* lesson : content.children()) {
        const engine::UiRect box = static_cast<engine::RectTransform&>(*lesson).ScreenRect();
        EXPECT_LE(box.yMax(), above + 0.5f) << lesson->Path();
        // A group collapsed to no height would pass the overlap check, so a minimum height is
        // required as well.
        EXPECT_GT(box.height, 48) << lesson->Path();
        above = box.y;
    }
}

TEST_F(Awards, ThePageRemembersWhenItOpened) {
    GameObject& canvas = UiKit::Canvas("Menu", 0);
    GameObject& page = AwardsMenuLayout::Build(canvas.transform());
    // The page is active as soon as it is built. Hiding it and showing it a second later proves
    // that the start time is taken at each opening and not just once.
    page.SetActive(false);
    Seconds(1.0f);
    page.SetActive(true);
    EXPECT_FLOAT_EQ(page.GetComponent<AwardsMenu>()->viewStartTime, engine::Time::time());
    Seconds(2.0f);
    page.SetActive(false);  // reports the time it was open; no analytics service to receive it here
    EXPECT_FALSE(page.activeSelf());
}

// ---- the congratulations panel ----

// A lesson that ends with a certificate, the way a navigation course presents itself.
class CourseLesson : public BaseLevelManager, public CertificateCourse {
public:
    std::string CertificateCourseName() const override { return "Harbor Tour"; }
};

class Congratulations : public ui_test::UiTest {
protected:
    Congratulations() {
        GameObject& canvas = UiKit::Canvas("LessonCanvas", 0);
        UiKit::Rect(canvas).Stretch();
        popUp = &CongratulationsLayout::Build(canvas.transform());
        Frame();
    }
    // Horizontal shift of the main menu button from its centred place: 0 while the share button is
    // hidden, shareButtonRoom while it is shown.
    float MainMenuOffset() const {
        return static_cast<engine::RectTransform&>(popUp->mainMenuButton->transform()).anchoredPosition().x;
    }
    CongratulationsPopUp* popUp = nullptr;
};

TEST_F(Congratulations, ALessonIsNamedAndTheMainMenuButtonStaysCentredOnADesktop) {
    engine::Application::SetDeviceKind(engine::DeviceKind::Desktop);
    EXPECT_FALSE(popUp->congratsPanel->activeSelf());
    popUp->InitializeCongratulationsPanel("Man Overboard");
    EXPECT_TRUE(popUp->congratsPanel->activeSelf());
    EXPECT_EQ(popUp->descriptionOfActionText->text,
              "Congratulations! You completed the Man Overboard lesson!");
    EXPECT_FALSE(popUp->shareButton->activeSelf());
    EXPECT_FLOAT_EQ(MainMenuOffset(), 0);
    // Showing the panel also marks the module as completed in GameManager.
    EXPECT_TRUE(GameManager::instance().GetCompletedSignificantModule());
}

TEST_F(Congratulations, ACourseOnAPhoneNamesItselfAndOffersItsCertificate) {
    engine::Application::SetDeviceKind(engine::DeviceKind::Handheld);
    // The course is only placed in the scene and never handed to the panel, which has to find it
    // there. Its name then replaces the title passed in, and the sentence ends without the word
    // "lesson".
    GameObject::Create("Course").AddComponent<CourseLesson>();
    Frame();
    popUp->InitializeCongratulationsPanel("ignored");
    EXPECT_EQ(popUp->descriptionOfActionText->text, "Congratulations! You completed the Harbor Tour!");
    EXPECT_TRUE(popUp->shareButton->activeSelf());
    EXPECT_FLOAT_EQ(MainMenuOffset(), CongratulationsPopUp::shareButtonRoom);
    // Hiding the share button must also move the main menu button back to the centre.
    popUp->ShowShareButton(false);
    EXPECT_FLOAT_EQ(MainMenuOffset(), 0);
}

TEST_F(Congratulations, TheMainMenuButtonHidesThePanelAndGoesHome) {
    popUp->InitializeCongratulationsPanel("Man Overboard");
    Frame();
    std::string problem;
    // The panel is hidden by the click itself, while the scene change takes until FinishLoading.
    // If the click fails, `problem` goes into the failure message.
    ASSERT_TRUE(engine::UiSystem::Click(*popUp->mainMenuButton, &problem)) << problem;
    EXPECT_FALSE(popUp->congratsPanel->activeSelf());
    FinishLoading();
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

TEST_F(Congratulations, ACertificateNeverReportedSavedShowsTheErrorAfterFivePollsOfRealTime) {
    popUp->InitializeCongratulationsPanel("Man Overboard");
    popUp->PressedShare();
    EXPECT_FALSE(popUp->congratsPanel->activeSelf());
    EXPECT_TRUE(popUp->shareScreensParent->activeSelf());
    EXPECT_EQ(popUp->ShareScreenText1->text, popUp->beforeImgSaveMsg);
    // With the time scale at 0 only real time moves on, so the polls must be counted in real time.
    // After 4.5 seconds the waiting text still stands; after 5.5 seconds the last try is used up
    // and the error has replaced it.
    engine::Time::SetTimeScale(0);  // a paused game does not stop the wait
    Seconds(4.5f);
    EXPECT_EQ(popUp->ShareScreenText1->text, popUp->beforeImgSaveMsg);
    Seconds(1.0f);
    EXPECT_EQ(popUp->certSaveTriesCount, popUp->certSaveMaxTries);
    EXPECT_EQ(popUp->ShareScreenText1->text, popUp->imageSaveErrorMsg);
    // Two empty strings would also compare equal above, so the error text must be shown to hold
    // something.
    EXPECT_FALSE(popUp->imageSaveErrorMsg.empty());
}

TEST_F(Congratulations, AReportedSaveEndsTheWaitWithoutTheError) {
    popUp->PressedShare();
    Seconds(1.5f);
    popUp->UpdateLastCertSavedSuccess(true);
    // By now 7.5 seconds have passed since sharing began, well beyond the 5.5 after which an
    // unreported save shows its error. The count staying below the maximum shows that the polling
    // stopped and did not merely keep quiet.
    Seconds(6.0f);
    EXPECT_EQ(popUp->ShareScreenText1->text, popUp->beforeImgSaveMsg);
    EXPECT_LT(popUp->certSaveTriesCount, popUp->certSaveMaxTries);
    // The file check is separate from the report: it logs False even though the save was just
    // reported as a success.
    popUp->DoCertFileCheck();
    EXPECT_TRUE(engine::Log::Contains("doing cert file check. found?: False"));
    popUp->HideShareScreen();
    EXPECT_FALSE(popUp->shareScreensParent->activeSelf());
    // activeSelf reads the object's own flag, so it can be true while the parent is hidden; the
    // default screen is then the one ready when the parent is shown again.
    EXPECT_TRUE(popUp->defaultShareScreen->activeSelf());
}

}  // namespace
