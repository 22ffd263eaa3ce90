/*
 * Checks the lesson HUD widgets by building them with LessonHudWidgets under one canvas, stepping
 * engine time with Frame and Seconds, and reading back the text, flags and image fill a learner
 * would see. The timer tests start it with DoCountdown or by writing its public fields, since
 * lesson code may drive it either way. The start countdown is checked by its text and by when and
 * how often its callback runs. The meter tests go through SetValue and the fill image, and the
 * last test reaches the meter and timer through the CommonUI instance. Waits end slightly off
 * whole seconds where a step must clearly have passed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UiKit.h"
#include "game/ui/hud/CommonUI.h"
#include "game/ui/hud/Countdown.h"
#include "game/ui/hud/LessonHudWidgets.h"
#include "game/ui/hud/MasteryMeter.h"
#include "game/ui/hud/Timer.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;

// Gives each test a stretched HUD canvas of its own; `root` is that canvas's transform, the parent
// the widget builders need.
class LessonWidgets : public testing_support::EngineTest {
protected:
    LessonWidgets() {
        GameObject& canvas = UiKit::Canvas("HUD", 0);
        UiKit::Rect(canvas).Stretch();
        root = &canvas.transform();
    }
    engine::Transform* root = nullptr;
};

// ---- the question timer ----

TEST(TimerText, RunningRoundsUpTheWayALearnerCountsFrozenCutsToWholeSeconds) {
    struct Case {
        float left;
        const char* running;
        const char* frozen;
    };
    // The running column fits floor plus one: 24.5 gives 25, and exactly 25.0 gives 26, which
    // rounding up alone would leave at 25. The frozen column drops the fraction, so 24.5 gives 24.
    // Slightly negative values must read "0" in both, without a minus sign, and so must NaN.
    for (const Case& c : std::vector<Case>{{24.5f, "25", "24"},
                                           {25.0f, "26", "25"},
                                           {0.5f, "1", "0"},
                                           {0.01f, "1", "0"},
                                           {-0.01f, "0", "0"},
                                           {-0.99f, "0", "0"},
                                           {std::numeric_limits<float>::quiet_NaN(), "0", "0"}}) {
        EXPECT_EQ(Timer::RunningText(c.left), c.running) << c.left;
        EXPECT_EQ(Timer::FrozenText(c.left), c.frozen) << c.left;
    }
}

TEST_F(LessonWidgets, ATwentyFiveSecondQuestionCountsDownRunsOutAndStays) {
    Timer& timer = LessonHudWidgets::BuildTimer(*root, {0, 0});
    Frame();
    timer.DoCountdown(25);
    EXPECT_FALSE(timer.timesUp);
    EXPECT_FLOAT_EQ(timer.amtOfSeconds, 25);
    Seconds(0.5f);
    EXPECT_EQ(timer.timerText->text, "25");  // 24.5 seconds left
    // Half a second of 25 is 0.5 / 25 = 0.02 elapsed; the radial image shows the rest, 0.98.
    EXPECT_NEAR(timer.normTime, 0.02f, 0.002f);
    EXPECT_NEAR(timer.timerRadialImage->fillAmount(), 0.98f, 0.002f);

    Seconds(24.0f);  // the last half second
    EXPECT_NEAR(timer.timeLeft, 0.5f, 0.02f);
    EXPECT_EQ(timer.timerText->text, "1");
    EXPECT_FALSE(timer.timesUp);

    // Only half a second was left, so this wait runs about 0.1 past the end.
    Seconds(0.6f);
    EXPECT_TRUE(timer.timesUp);
    EXPECT_EQ(timer.timerText->text, "0");
    const float frozen = timer.timeLeft;
    // The value freezes on the frame that crosses zero, so it is below zero by at most about a
    // frame. Had it kept counting through the whole wait it would be near -0.1 and fail the lower
    // bound.
    EXPECT_LT(frozen, 0);
    EXPECT_GT(frozen, -0.05f);
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(timer.timeLeft, frozen) << "an expired timer keeps its last value";
    EXPECT_EQ(timer.timerText->text, "0");
}

TEST_F(LessonWidgets, PausingTheTimerOrTheGameStopsTheCountdown) {
    Timer& timer = LessonHudWidgets::BuildTimer(*root, {0, 0});
    Frame();
    timer.DoCountdown(10);
    Seconds(3.3f);
    timer.Pause();
    const float left = timer.timeLeft;
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(timer.timeLeft, left);
    // While running, the same 6.7 would read "7"; pausing switches the text to the frozen form.
    EXPECT_EQ(timer.timerText->text, "6");  // 6.7 left, cut to whole seconds while frozen

    // The lesson's own restart, as the trim lesson does it: the same values DoCountdown writes.
    timer.totalTime = engine::Time::time() + 10;
    // All four fields matter: the end time and length define the new countdown, and clearing both
    // flags lets it run again.
    timer.amtOfSeconds = 10;
    timer.pause = false;
    timer.timesUp = false;
    Frame();
    // One frame has passed, so slightly less than 10 is left and floor plus one gives 10; exactly
    // 10 would read "11".
    EXPECT_EQ(timer.timerText->text, "10");

    engine::Time::SetTimeScale(0);  // the game paused
    Seconds(3.0f);
    EXPECT_EQ(timer.timerText->text, "10");
    // Restoring the scale lets the countdown go on from where it stood: just under 10 minus 1 is
    // just under 9, shown as "9".
    engine::Time::SetTimeScale(1);
    Seconds(1.0f);
    EXPECT_EQ(timer.timerText->text, "9");
}

TEST_F(LessonWidgets, ALessonEndsAQuestionEarlyByWritingTheFields) {
    Timer& timer = LessonHudWidgets::BuildTimer(*root, {0, 0});
    Frame();
    timer.DoCountdown(25);
    Seconds(5.0f);
    // About 20 seconds remain on the clock here. With timesUp set, the timer must leave the
    // written 0 alone; working it out again from totalTime would bring back about 19 after the
    // next second.
    timer.timesUp = true;
    timer.timeLeft = 0;
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(timer.timeLeft, 0);
    EXPECT_EQ(timer.timerText->text, "0");
}

TEST_F(LessonWidgets, ACountdownOfNoLengthIsOverWithoutDividingByZero) {
    Timer& timer = LessonHudWidgets::BuildTimer(*root, {0, 0});
    Frame();
    timer.DoCountdown(0);
    Frame();
    EXPECT_TRUE(timer.timesUp);
    // The elapsed share is a fraction of the length, and with a length of 0 a plain division gives
    // NaN or infinity. isfinite rejects both, for the share and for the fill.
    EXPECT_TRUE(std::isfinite(timer.normTime));
    EXPECT_TRUE(std::isfinite(timer.timerRadialImage->fillAmount()));
}

// ---- the start countdown ----

TEST_F(LessonWidgets, ThreeShowsThreeTwoOneAndCallsBackOnceAfterThreeSeconds) {
    Countdown& countdown = LessonHudWidgets::BuildCountdown(*root);
    Frame();
    // Storing the time of each call lets one list prove both how often the callback ran and when.
    std::vector<float> calls;
    countdown.StartCountdown(3, [&] { calls.push_back(engine::Time::time()); });
    const float start = engine::Time::time();
    EXPECT_EQ(countdown.countdownText->text, "3");
    // The extra 0.02 carries over to the later waits, so the checks fall at about 1.02, 2.02 and
    // 3.02 seconds, just after each change of number.
    Seconds(1.02f);
    EXPECT_EQ(countdown.countdownText->text, "2");
    Seconds(1.0f);
    EXPECT_EQ(countdown.countdownText->text, "1");
    EXPECT_TRUE(calls.empty());
    Seconds(1.0f);
    // An ASSERT, because the next line reads calls[0].
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0] - start, 3.0f, 0.05f);
    EXPECT_EQ(countdown.countdownText->text, "");
    EXPECT_FALSE(countdown.running());
    Seconds(3.0f);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(LessonWidgets, ARestartedCountdownNeverCallsTheOldCallback) {
    Countdown& countdown = LessonHudWidgets::BuildCountdown(*root);
    Frame();
    int oldCalls = 0, newCalls = 0;
    countdown.StartCountdown(3, [&] { ++oldCalls; });
    Seconds(1.5f);
    countdown.StartCountdown(2, [&] { ++newCalls; });
    EXPECT_EQ(countdown.countdownText->text, "2");
    // 1.5 + 1.55 = 3.05 seconds since the first start, past its end at 3, while the second
    // countdown still has about 0.45 of its 2 seconds to go. The next half second finishes it.
    Seconds(1.55f);  // the old one would have ended here
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(newCalls, 0);
    Seconds(0.5f);
    EXPECT_EQ(newCalls, 1);
    Seconds(3.0f);
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(newCalls, 1);
}

TEST_F(LessonWidgets, ACallbackMayStartTheNextCountdownAndHalfSecondsRoundUp) {
    Countdown& countdown = LessonHudWidgets::BuildCountdown(*root);
    Frame();
    int second = 0;
    // The inner start happens while the first countdown is still finishing. Whatever that finish
    // clears must be cleared before the callback runs, or it would wipe out the new countdown, and
    // running() below would be false.
    countdown.StartCountdown(1, [&] { countdown.StartCountdown(2.5f, [&] { ++second; }); });
    Seconds(1.02f);
    EXPECT_TRUE(countdown.running());
    EXPECT_EQ(countdown.countdownText->text, "3");  // 2.5 rounds away from zero
    Seconds(3.0f);
    EXPECT_EQ(second, 1);
}

TEST_F(LessonWidgets, NoLengthCallsBackAtOnce) {
    Countdown& countdown = LessonHudWidgets::BuildCountdown(*root);
    Frame();
    int calls = 0;
    countdown.StartCountdown(0, [&] { ++calls; });
    // No frame runs in between, so the callback must have been called inside StartCountdown
    // itself.
    EXPECT_EQ(calls, 1);
    countdown.StartCountdown(-2);  // no callback given: nothing to call
    EXPECT_EQ(countdown.countdownText->text, "");
}

// ---- the mastery meter ----

TEST_F(LessonWidgets, TheMasteryValueIsTheBarsFillHeldBetweenEmptyAndFull) {
    MasteryMeter& meter = LessonHudWidgets::BuildMasteryMeter(*root, {0, 0});
    Frame();
    struct Case {
        float in, out;
    };
    for (const Case& c : std::vector<Case>{{0.25f, 0.25f},
                                           {1.0f, 1.0f},
                                           {1.7f, 1.0f},
                                           {-0.2f, 0.0f},
                                           {std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        // The value is held to 0..1, so 1.7 reads back as 1 and -0.2 as 0. NaN needs its own care,
        // as comparisons with it are false and a plain clamp can let it through; it must come out
        // as 0.
        meter.SetValue(c.in);
        EXPECT_FLOAT_EQ(meter.value(), c.out) << c.in;
        EXPECT_FLOAT_EQ(meter.masteryFillImage->fillAmount(), c.out) << c.in;
    }
    // What the bar shows is the value: a fill written on the image reads back.
    meter.masteryFillImage->SetFillAmount(0.4f);
    EXPECT_FLOAT_EQ(meter.value(), 0.4f);
}

TEST_F(LessonWidgets, TheHudRegistryReachesTheMeterAndTheTimer) {
    GameObject& hud = GameObject::Create("Registry");
    CommonUI& registry = hud.AddComponent<CommonUI>();
    MasteryMeter& meter = LessonHudWidgets::BuildMasteryMeter(*root, {0, 0});
    Timer& timer = LessonHudWidgets::BuildTimer(*root, {0, 0});
    registry.SetMasteryMeter(&meter);
    registry.SetTimer(&timer);
    // An ASSERT, since the lines below call through this pointer.
    ASSERT_EQ(CommonUI::instance(), &registry);
    EXPECT_EQ(CommonUI::instance()->masteryMeter(), &meter);
    EXPECT_EQ(CommonUI::instance()->timer(), &timer);

    engine::Inspector out;
    timer.Inspect(out);
    const std::string fields = out.ToJsonText();
    for (const char* name :
         {"timeLeft", "pause", "timesUp", "normTime", "totalTime", "amtOfSeconds", "timerText"}) {
        // Searching with the quotes matches a whole name and not a part of a longer one. Only the
        // presence of the fields is checked, not their values.
        EXPECT_NE(fields.find(std::string("\"") + name + "\""), std::string::npos) << name;
    }
}

}  // namespace
