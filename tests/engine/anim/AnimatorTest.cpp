/*
 * Checks the Animator by stepping the engine frame by frame and reading back state names, poses,
 * events and logged warnings. The fixture builds a three-state controller on one panel; tests that
 * need other clips put their own controller on the same animator. Expected values follow from
 * frames of a sixtieth of a second, and the tolerances on moving poses leave room for about one
 * frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// The curve spans the whole clip, so Slide("enter", -10, 0, 0.5f) passes x = -5 at 0.25 s.
std::shared_ptr<AnimationClip> Slide(const std::string& name, float from, float to, float length) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->Curve("", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0, from, length, to));
    return clip;
}

class AnimatorTest : public testing_support::EngineTest {
protected:
    AnimatorTest() {
        auto c = std::make_shared<AnimatorController>();
        // Hidden is the state the animator starts in. Away needs both a speed above 2 and, by its
        // exit time of 1.0, a finished entry clip.
        c->Parameter("onScreen", AnimatorParameterType::Trigger)
            .Parameter("speed", AnimatorParameterType::Float)
            .State({"Hidden", Slide("hidden", -10, -10, 1)})
            .State({"OnScreen", Slide("enter", -10, 0, 0.5f)})
            .State({"Away", Slide("away", 0, 10, 0.5f)})
            .Transition({"Hidden", "OnScreen", {{"onScreen"}}})
            .Transition({"OnScreen", "Away", {{"speed", AnimatorCondition::Mode::Greater, 2}}, true, 1.0f});
        controller = c;
        animator = &panel.AddComponent<Animator>();
        animator->controller = controller;
    }
    std::shared_ptr<AnimatorController> controller;
    // Initialised before the constructor body runs, which already adds the Animator to it.
    GameObject& panel = GameObject::Create("Panel");
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ATriggerMovesToItsStateOnceAndIsUsedUp) {
    Frame();
    EXPECT_EQ(animator->currentStateName(), "Hidden");
    EXPECT_NEAR(panel.transform().localPosition().x, -10, 1e-4f);
    animator->SetTrigger("onScreen");
    Frames(15);  // a quarter second into the half-second entry
    EXPECT_EQ(animator->currentStateName(), "OnScreen");
    // -10 + 20 * 0.25 = -5. One frame moves the panel by 0.33, so being a frame off still passes.
    EXPECT_NEAR(panel.transform().localPosition().x, -5, 0.4f);
    EXPECT_FALSE(animator->GetBool("onScreen"));  // consumed
    Frames(30);
    EXPECT_NEAR(panel.transform().localPosition().x, 0, 1e-4f);  // a clip that ended holds its last pose
}

TEST_F(AnimatorTest, ExitTimeHoldsAConditionBackUntilTheClipEnds) {
    animator->Play("OnScreen");
    animator->SetFloat("speed", 3);
    // The speed of 3 meets the condition from the start, yet 20 frames are only 0.33 s of the 0.5
    // s clip. The next 12 bring it to 0.53 s, just past the end.
    Frames(20);
    EXPECT_EQ(animator->currentStateName(), "OnScreen");
    Frames(12);
    EXPECT_EQ(animator->currentStateName(), "Away");
}

TEST_F(AnimatorTest, CrossFadeBlendsBothPoses) {
    animator->Play("OnScreen", 1.0f);  // holding x = 0
    Frame();
    animator->CrossFade("Hidden", 1.0f);
    // Half of the fade: equal parts of x = 0 and x = -10 give -5. The 31 frames after it go one
    // past the end of the fade.
    Frames(30);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_NEAR(panel.transform().localPosition().x, -5, 0.3f);
    Frames(31);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(panel.transform().localPosition().x, -10, 1e-4f);
}

TEST_F(AnimatorTest, AParameterCanDriveTheClipTimeAsTheSailTrimDoes) {
    auto c = std::make_shared<AnimatorController>();
    auto sail = std::make_shared<AnimationClip>();
    sail->length = 1;
    sail->Curve("", AnimatedProperty::LocalEulerY, AnimationCurve::Linear(0, 0, 1, 80));
    // The last argument names the parameter that sets the clip time, so elapsed frames do not
    // matter: 0.25 of the way to 80 degrees is 20 after a single frame.
    c->Parameter("sailtrim", AnimatorParameterType::Float).State({"Trim", sail, 1, "sailtrim"});
    animator->controller = c;
    animator->Play("Trim");
    animator->SetFloat("sailtrim", 0.25f);
    Frame();
    EXPECT_NEAR(panel.transform().localEulerAngles().y, 20, 1e-3f);
    animator->SetFloat("sailtrim", 1.5f);  // beyond the clip: held at its end
    Frame();
    EXPECT_NEAR(panel.transform().localEulerAngles().y, 80, 1e-3f);
}

TEST_F(AnimatorTest, EventsFireOnceAsPlaybackPassesThem) {
    auto c = std::make_shared<AnimatorController>();
    auto spin = std::make_shared<AnimationClip>();
    spin->length = 0.5f;
    spin->loop = true;
    spin->Event(0.25f, "half");
    c->State({"Spin", spin});
    animator->controller = c;
    std::vector<std::string> events;
    animator->onAnimationEvent.AddListener([&](const std::string& e) { events.push_back(e); });
    // One second passes the event at 0.25 s and 0.75 s, both far from the last frame, so rounding
    // cannot change the count.
    Frames(60);  // two loops of the clip
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(AnimatorTest, AShortLoopHoursIntoItsStateStillCountsItsPasses) {
    // A 1 ms flicker nine hours in: a float time of 32768 s no longer moves by adding 1 ms to it.
    auto c = std::make_shared<AnimatorController>();
    auto flicker = std::make_shared<AnimationClip>();
    flicker->length = 0.001f;
    flicker->loop = true;
    flicker->Event(0.0005f, "flash");
    c->State({"Flicker", flicker});
    animator->controller = c;
    // The start is counted in clip lengths, hence the division. Near 32768 s neighbouring floats
    // are about 0.0039 s apart, so a step of 0.001 s would be rounded away.
    animator->Play("Flicker", 32768.0f / 0.001f);
    int flashes = 0;
    animator->onAnimationEvent.AddListener([&](const std::string&) { ++flashes; });
    Frame();  // a sixtieth of a second: about 16 passes
    // 0.0167 s / 0.001 s is 16.7 passes, so the flash falls 16 or 17 times, with one less allowed
    // for rounding.
    EXPECT_GE(flashes, 15);
    EXPECT_LE(flashes, 17);
}

TEST_F(AnimatorTest, WidgetsFadeAndSlideAndMissingNamesWarnOnce) {
    auto& card = GameObject::CreateWith<RectTransform>("Card", &panel.transform());
    auto& group = card.AddComponent<CanvasGroup>();
    auto c = std::make_shared<AnimatorController>();
    auto fade = std::make_shared<AnimationClip>();
    fade->length = 1;
    fade->Curve("Card", AnimatedProperty::Alpha, AnimationCurve::Linear(0, 0, 1, 1))
        .Curve("Card", AnimatedProperty::AnchoredPositionY, AnimationCurve::Linear(0, -100, 1, 0))
        .Curve("Missing/Child", AnimatedProperty::LocalPositionX, AnimationCurve::Constant(0, 1, 5));
    c->State({"Fade", fade});
    animator->controller = c;
    Frames(30);
    // Halfway through the clip: alpha 0.5, and y = -100 + 50 = -50.
    EXPECT_NEAR(group.alpha, 0.5f, 0.02f);
    EXPECT_NEAR(static_cast<RectTransform&>(card.transform()).anchoredPosition().y, -50, 2.0f);
    animator->SetFloat("nothing", 1);
    animator->SetFloat("nothing", 2);
    EXPECT_EQ(Log::Count("Animator on 'Panel' has no parameter 'nothing'"), 1);
    animator->Play("Nowhere");
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Animator on 'Panel' has no state 'Nowhere'"));
    // An unknown state name leaves the current state playing.
    EXPECT_EQ(animator->currentStateName(), "Fade");
}

// What was warned about belongs to one run of the engine: the next run warns again, once.
TEST_F(AnimatorTest, AMisspeltParameterWarnsOncePerEngineRun) {
    for (int run = 0; run < 3; ++run) {
        engine.reset();
        // Emptied between the runs so that the count below covers this run alone.
        Log::Clear();
        engine = std::make_unique<Engine>(1u);
        auto& boat = GameObject::Create("Boat").AddComponent<Animator>();
        boat.controller = controller;
        boat.SetBool("heeling", true);
        boat.SetBool("heeling", false);
        // Setters of different kinds share one warning per name, so three calls still log once.
        boat.SetTrigger("heeling");
        EXPECT_EQ(Log::Count("Animator on 'Boat' has no parameter 'heeling'"), 1) << "run " << run;
    }
}

}  // namespace
