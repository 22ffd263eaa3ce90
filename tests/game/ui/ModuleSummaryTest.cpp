/*
 * Checks the panel shown at the end of a lesson: how times and accuracies become text, when a
 * result counts as a new best, and which parts appear. The tests fill the summary through its
 * setters and button requests, then call ShowSummary, which turns the gathered flags into visible
 * objects. Close hides everything and clears those flags, so a test that shows the summary several
 * times closes it in between and asks again for what it needs. Button tests press through the UI
 * system and follow the action, the closing and the scene change.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameManager.h"
#include "game/ui/ModuleSummary.h"
#include "game/ui/UiKit.h"

namespace {

using engine::GameObject;
using engine::LogLevel;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The overlay's summary, with the game's standard panel.
class Summary : public ui_test::UiTest {
protected:
    Summary() {
        // The summary belongs to the game manager; this pointer only borrows it. The frame lets it
        // start up before a test touches it.
        summary = GameManager::instance().moduleSummary.get();
        Frame();
    }

    // False for an empty reference as well as for an object hidden by itself or by a parent, so
    // tests can ask about parts without checking for null.
    static bool Shown(const engine::Ref<GameObject>& object) { return object && object->activeInHierarchy(); }
    template <class T>
    static bool Shown(const engine::Ref<T>& component) {
        return component && component->gameObject().activeInHierarchy();
    }
    bool AnyChildShown() const {
        // Looks at the own flag of each direct child, so the answer does not depend on whether the
        // summary or a parent is active.
        for (engine::Transform* child : summary->transform().children()) {
            if (child->gameObject().activeSelf()) return true;
        }
        return false;
    }

    ModuleSummary* summary = nullptr;
};

TEST(SummaryTimeText, MinutesAndSecondsEachTwoDigitsWithAClosingDoubleQuote) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Seconds are cut, not rounded: 83.7 is one minute and 23.7 seconds, so 01'23", and 59.99
    // stays at 59. Minutes may grow past two digits, up to a ceiling of 99999'59". Negative,
    // infinite and NaN values read as zero. The limits have to act before any conversion to an
    // integer, because C++ leaves the conversion of a float outside the integer's range undefined.
    for (const Case& c : std::vector<Case>{{83.7f, "01'23\""},
                                           {75, "01'15\""},
                                           {0, "00'00\""},
                                           {59.99f, "00'59\""},
                                           {60, "01'00\""},
                                           {3600, "60'00\""},
                                           {6000.5f, "100'00\""},
                                           {-5, "00'00\""},
                                           {kNaN, "00'00\""},
                                           // Values no run gives, as a damaged save file may hold them.
                                           {1e30f, "99999'59\""},
                                           {std::numeric_limits<float>::max(), "99999'59\""},
                                           {std::numeric_limits<float>::infinity(), "00'00\""},
                                           {-1e30f, "00'00\""}}) {
        EXPECT_EQ(ModuleSummary::SecondsToTimeText(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(Summary, AFirstTimeIsANewBestAndShowsInBothFields) {
    ASSERT_NE(summary, nullptr);
    // A fastest time of 0 means that there is no earlier time, so 75 seconds becomes the best,
    // although 0 is the smaller number.
    summary->SetTime(75, 0);
    EXPECT_EQ(summary->timeText->text, "01'15\"");
    EXPECT_EQ(summary->fastestTimeText->text, "01'15\"");
    EXPECT_TRUE(summary->showNewBest);
    EXPECT_TRUE(summary->showTime);
}

TEST_F(Summary, ASlowerTimeShowsAgainstTheBestWithoutTheBadge) {
    summary->SetTime(75, 60);
    EXPECT_EQ(summary->timeText->text, "01'15\"");
    EXPECT_EQ(summary->fastestTimeText->text, "01'00\"");
    EXPECT_FALSE(summary->showNewBest);
    // Beating the old 60 seconds puts the new time into the best field as well, so both fields
    // agree.
    summary->SetTime(59, 60);
    EXPECT_EQ(summary->fastestTimeText->text, "00'59\"");
    EXPECT_TRUE(summary->showNewBest);
}

// Either a faster time or a higher accuracy earns the badge, and a worse value in the other does
// not take it away. Both comparisons are strict: 60 against 60 at 0.8 against 0.8 earns nothing,
// while 59.5 against 60 is enough at an equal accuracy.
TEST_F(Summary, OnlyABetterResultEarnsTheBadgeNeverATie) {
    const struct {
        const char* what;
        float time, fastest, accuracy, highest;
        bool newBest;
    } cases[] = {
        {"an equal time and accuracy", 60, 60, 0.8f, 0.8f, false},
        {"a repeated 100 % run, slower", 75, 60, 1.0f, 1.0f, false},
        {"a repeated 100 % run in the same time", 60, 60, 1.0f, 1.0f, false},
        {"a faster time at the same accuracy", 59.5f, 60, 1.0f, 1.0f, true},
        {"a higher accuracy in a slower time", 75, 60, 0.9f, 0.8f, true},
        {"a lower accuracy in the same time", 60, 60, 0.7f, 0.8f, false},
    };
    for (const auto& c : cases) {
        // Clears the badge and figures of the row before, so that a row expecting no badge does
        // not inherit one.
        summary->Close();
        summary->SetTime(c.time, c.fastest);
        summary->SetAccuracy(c.accuracy, c.highest);
        EXPECT_EQ(summary->showNewBest, c.newBest) << c.what;
    }
}

TEST_F(Summary, ANotANumberAccuracyIsLoggedAndCountsAsNone) {
    // NaN counts as 0, which does not beat 0.5, so there is no badge and the old best stays at
    // 50%. The accuracy is still marked for display.
    summary->SetAccuracy(kNaN, 0.5f);
    EXPECT_TRUE(engine::Log::Contains("SetAccuracy: accuracy is NaN."));
    EXPECT_EQ(summary->accuracyText->text, "0%");
    EXPECT_EQ(summary->highestAccuracyText->text, "50%");
    EXPECT_FALSE(summary->showNewBest);
    EXPECT_TRUE(summary->showAccuracy);

    // Here the old best is the unusable number and counts as none, so 0.875 becomes the new best
    // and fills both fields.
    summary->SetAccuracy(0.875f, kNaN);
    EXPECT_TRUE(engine::Log::Contains("SetAccuracy: highestAccuracy is NaN."));
    EXPECT_EQ(summary->accuracyText->text, "88%");  // seven eighths, rounded
    EXPECT_EQ(summary->highestAccuracyText->text, "88%");
    EXPECT_TRUE(summary->showNewBest);
}

TEST(SummaryAccuracyText, AnyFloatReadsAsAPercentageFromNoneToAll) {
    for (const auto& [accuracy, text] :
         std::vector<std::pair<float, const char*>>{{1e30f, "100%"},
                                                    {std::numeric_limits<float>::max(), "100%"},
                                                    {-1e30f, "0%"},
                                                    {std::numeric_limits<float>::infinity(), "0%"},
                                                    {1.5f, "100%"},
                                                    {-0.25f, "0%"},
                                                    {0.5f, "50%"}}) {
        EXPECT_EQ(ModuleSummary::AccuracyToText(accuracy), text) << accuracy;
    }
}

TEST_F(Summary, PercentagesFollowTheDevicesNumberStyle) {
    EXPECT_EQ(ModuleSummary::AccuracyToText(1.0f), "100%");
    EXPECT_EQ(ModuleSummary::AccuracyToText(0.004f), "0%");
    // A float holds 0.125 exactly, so 12.5 is a true half. Rounding halves to the even neighbour
    // would give 12 instead.
    EXPECT_EQ(ModuleSummary::AccuracyToText(0.125f), "13%");  // halves away from zero
    engine::Application::SetSystemLanguage("de-DE");
    // German puts a no-break space between the number and the percent sign.
    EXPECT_EQ(ModuleSummary::AccuracyToText(0.875f), "88\u00A0%");
}

TEST_F(Summary, TheShowRulesFollowWhatWasFilled) {
    struct Case {
        const char* what;
        bool time, accuracy, best;
    };
    // The accuracy of 0.5 is below its best of 0.9, so in these rows the badge can come only from
    // the time, which has no earlier best. The dividers need both figures, while the panel around
    // them needs just one.
    for (const Case& c : std::vector<Case>{{"time only", true, false, true},
                                           {"accuracy only", false, true, false},
                                           {"both", true, true, true},
                                           {"neither", false, false, false}}) {
        if (c.time) summary->SetTime(75, 0);
        if (c.accuracy) summary->SetAccuracy(0.5f, 0.9f);
        summary->ShowSummary();
        EXPECT_TRUE(summary->showing) << c.what;
        EXPECT_EQ(Shown(summary->timeText), c.time) << c.what;
        EXPECT_EQ(Shown(summary->fastestTimeText), c.time) << c.what;
        EXPECT_EQ(Shown(summary->accuracyText), c.accuracy) << c.what;
        EXPECT_EQ(Shown(summary->highestAccuracyText), c.accuracy) << c.what;
        EXPECT_EQ(Shown(summary->statsPannel), c.time || c.accuracy) << c.what;
        for (const auto& divider : summary->dividers)
            EXPECT_EQ(Shown(divider), c.time && c.accuracy) << c.what;
        EXPECT_EQ(Shown(summary->newPersonalBest), c.best) << c.what;
        summary->Close();
    }
}

TEST_F(Summary, ButtonsShowAsAskedAndTheShareRowOnlyOffTheDesktopOnceItHoldsAWayToShare) {
    summary->ShowTryAgainButton({});
    summary->ShowMainMenuButton();
    engine::Application::SetDeviceKind(engine::DeviceKind::Desktop);
    summary->ShowSummary();
    EXPECT_TRUE(Shown(summary->tryAgainButton));
    EXPECT_TRUE(Shown(summary->mainMenuButton));
    EXPECT_FALSE(Shown(summary->continueButton));
    EXPECT_FALSE(Shown(summary->shareButtons));
    summary->Close();

    engine::Application::SetDeviceKind(engine::DeviceKind::Handheld);
    // Close dropped the earlier requests, so the button is asked for again; the try-again button
    // is left out to show that its request is gone.
    summary->ShowContinueButton({});
    summary->ShowSummary();
    EXPECT_FALSE(Shown(summary->tryAgainButton)) << "Close forgot the earlier request";
    EXPECT_TRUE(Shown(summary->continueButton));
    EXPECT_FALSE(Shown(summary->shareButtons)) << "an empty row of share buttons would only leave a gap";
    summary->Close();

    // One child is enough for the row to count as filled. Its content does not matter here.
    engine::GameObject& share = engine::GameObject::CreateWith<engine::RectTransform>(
        "ShareOnSomething", &summary->shareButtons->transform());
    (void)share;
    summary->ShowContinueButton({});
    summary->ShowSummary();
    EXPECT_TRUE(Shown(summary->shareButtons));
}

TEST_F(Summary, ALearnSummaryWithoutFiguresLeavesNoGap) {
    // Reads the height at the moment of the call, so the same lambda measures the panel both
    // before and after the figures are added.
    const auto panelHeight = [this] {
        return static_cast<engine::RectTransform&>(
                   summary->messageText->transform().parent()->gameObject().transform())
            .sizeDelta()
            .y;
    };
    summary->SetMessage("You learnt every point of sail!");
    summary->ShowTryAgainButton({});
    summary->ShowContinueButton({});
    summary->ShowSummary();
    const float learn = panelHeight();
    // Positions grow upwards, so the message has the larger y. The limit below works out at 55 +
    // 44 + 30 = 129 units between the message and the row of buttons.
    const engine::Vector2 message =
        static_cast<engine::RectTransform&>(summary->messageText->transform()).anchoredPosition();
    const engine::Vector2 buttons =
        static_cast<engine::RectTransform&>(*summary->tryAgainButton->transform().parent())
            .anchoredPosition();
    // The buttons follow the message directly: the two are a gap apart, not a whole band of figures.
    EXPECT_LT(message.y - buttons.y, 110.0f / 2 + 88.0f / 2 + 30);
    summary->Close();
    summary->SetTime(75, 60);
    summary->SetAccuracy(0.5f, 0.9f);
    summary->ShowTryAgainButton({});
    summary->ShowSummary();
    EXPECT_GT(panelHeight(), learn + 150) << "a quiz's figures get their band";
}

TEST_F(Summary, ItStartsHiddenShowsOnceAndCloseForgetsEverything) {
    EXPECT_FALSE(AnyChildShown());
    EXPECT_FALSE(summary->showing);
    summary->SetMessage("Well sailed!");
    summary->SetTime(75, 0);
    summary->ShowSummary();
    EXPECT_EQ(summary->messageText->text, "Well sailed!");
    // Already showing: a second call changes nothing, even with new flags.
    summary->SetAccuracy(0.5f, 0.2f);
    // The flag for the accuracy is set by now, but a summary that is already showing does not read
    // it again, so the field stays hidden.
    summary->ShowSummary();
    EXPECT_FALSE(Shown(summary->accuracyText));

    summary->Close();
    EXPECT_FALSE(summary->showing);
    EXPECT_FALSE(AnyChildShown());
    for (bool flag : {summary->showTime, summary->showAccuracy, summary->showNewBest, summary->showTryAgain,
                      summary->showContinue, summary->showMainMenu}) {
        EXPECT_FALSE(flag);
    }
}

// Asking for the button twice must leave a single action, the later one. The action notes whether
// the summary is still showing, which proves that it runs before Close.
TEST_F(Summary, ATryAgainPressRunsTheLessonsActionThenClosesAndANewBindingReplacesTheOld) {
    std::vector<std::string> calls;
    summary->ShowTryAgainButton([&] { calls.push_back("first"); });
    summary->ShowTryAgainButton(
        [&] { calls.push_back(summary->showing ? "second, while showing" : "second, already closed"); });
    summary->ShowSummary();
    Frame();
    std::string problem;
    // Click reports through `problem` why a press did not land, and the assertion prints it.
    ASSERT_TRUE(engine::UiSystem::Click(summary->tryAgainButton->gameObject(), &problem)) << problem;
    EXPECT_EQ(calls, (std::vector<std::string>{"second, while showing"}));
    EXPECT_FALSE(summary->showing);
    EXPECT_FALSE(AnyChildShown());
}

TEST_F(Summary, TheMainMenuButtonLeadsToTheMainMenuAndTheLoadClosesTheSummary) {
    summary->ShowMainMenuButton();
    // Sets a flag that can be seen to clear, so that the last check proves a full Close and not
    // just a hidden panel.
    summary->SetTime(10, 0);
    summary->ShowSummary();
    Frame();
    std::string problem;
    ASSERT_TRUE(engine::UiSystem::Click(summary->mainMenuButton->gameObject(), &problem)) << problem;
    // The test does not call Close itself; carrying the load through to the end is what makes the
    // summary close.
    FinishLoading();
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_FALSE(summary->showing);
    EXPECT_FALSE(summary->showTime);
}

TEST_F(Summary, ASecondSummaryRemovesItself) {
    // The reference turns empty once its object is destroyed, so the test can ask about the copy
    // after the frame that removes it; a plain pointer would be left dangling.
    engine::Ref<GameObject> copy(&UiKit::Node("AnotherSummary", nullptr));
    copy->AddComponent<ModuleSummary>();
    Frame();
    EXPECT_FALSE(copy);
    EXPECT_EQ(GameObject::Find("AnotherSummary"), nullptr);
    // The first summary must stay the registered instance; a copy that put itself there would
    // leave the game without one after its removal.
    EXPECT_EQ(ModuleSummary::instance(), summary);
}

}  // namespace
