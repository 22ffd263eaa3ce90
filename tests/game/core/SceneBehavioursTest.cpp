/*
 * Drives small scene components on objects built by hand in the Lesson scene and checks what they
 * do to transforms, colours, texts and physics bodies. A test typically adds a component, sets its
 * public fields and then runs frames of 1/60 second, so settings read on the first run must be in
 * place before the first frame. Elapsed time comes in whole frames, and the tolerances on moving
 * values allow for small differences in the frame count. The time scale, preferences, water
 * settings and instance pointers live outside these objects, so the tests that use them set them
 * to known values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ShellTest.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/WaterSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/behaviours/Billboard.h"
#include "game/core/behaviours/BreatheAnimation.h"
#include "game/core/behaviours/CheckReadPage.h"
#include "game/core/behaviours/ColorChange.h"
#include "game/core/behaviours/DestroyAfterX.h"
#include "game/core/behaviours/DestroyTrigger.h"
#include "game/core/behaviours/DestroyableObject.h"
#include "game/core/behaviours/Fader.h"
#include "game/core/behaviours/FollowPosition.h"
#include "game/core/behaviours/InitialStateSaver.h"
#include "game/core/behaviours/Move.h"
#include "game/core/behaviours/ReflectionsToggle.h"
#include "game/core/behaviours/RotateInfinite.h"
#include "game/core/behaviours/RotationLock.h"
#include "game/core/behaviours/ScaleByDistance.h"
#include "game/core/behaviours/ScaleByPosition.h"
#include "game/core/behaviours/SinusoidalAlpha.h"
#include "game/core/behaviours/Timer1.h"
#include "game/core/behaviours/TurnOffEmission.h"
#include "game/sailing/WindManager.h"
#include "game/save/PrefKeys.h"
#include "game/ui/menus/ChooseYourModuleStrobe.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Vector3;

class SceneBehavioursTest : public shell_test::ShellTest {
protected:
    SceneBehavioursTest() { Open("Lesson"); }

    // Image and Text go on objects that have a RectTransform, so UI objects are made here and not
    // with a plain `Create`.
    static GameObject& Widget(const char* name) {
        return GameObject::CreateWith<engine::RectTransform>(name);
    }
    // Game time moves on by whole frames; this many seconds of them.
    void After(float seconds) { Seconds(seconds); }
};

// The tolerance applies to each coordinate on its own, not to the distance between the points.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// ---- Fader ----

TEST_F(SceneBehavioursTest, AFadeOutTakesTheImageAndTextFromFullToClearOverItsTime) {
    GameObject& sign = Widget("Sign");
    auto& image = sign.AddComponent<engine::Image>();
    auto& text = sign.AddComponent<engine::Text>();
    Fader& fader = sign.AddComponent<Fader>();
    Frame();
    fader.StartFadeOut(2);
    // One of two seconds leaves alpha at 0.5. A frame changes it by 1/120, so 0.02 allows for a
    // little over two frames.
    After(1);
    EXPECT_NEAR(image.color.a, 0.5f, 0.02f);
    EXPECT_NEAR(text.color.a, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(image.color.r, 1);
    EXPECT_TRUE(fader.fading);
    // This makes 2.1 seconds in all, past the end of the fade, so alpha must be exactly 0 and not
    // just close to it.
    After(1.1f);
    EXPECT_FLOAT_EQ(image.color.a, 0);
    EXPECT_FALSE(fader.fading);
}

TEST_F(SceneBehavioursTest, FadeColoursFollowTheSettings) {
    // `from` and `to` are the expected end colours. For the custom pair a fade in runs backwards,
    // from the end colour (blue) to the start colour (red).
    struct Case {
        const char* name;
        bool custom, black, out;
        engine::Color from, to;
    };
    const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    for (const Case& c : {Case{"white out", false, false, true, {1, 1, 1, 1}, {1, 1, 1, 0}},
                          Case{"white in", false, false, false, {1, 1, 1, 0}, {1, 1, 1, 1}},
                          Case{"black out", false, true, true, {0, 0, 0, 1}, {0, 0, 0, 0}},
                          Case{"custom out", true, false, true, red, blue},
                          Case{"custom in", true, false, false, blue, red}}) {
        SCOPED_TRACE(c.name);
        GameObject& sign = Widget("Sign");
        auto& image = sign.AddComponent<engine::Image>();
        Fader& fader = sign.AddComponent<Fader>();
        fader.customColors = c.custom;
        fader.isBlack = c.black;
        // The custom colours are set in all five cases, so the white and black ones also show that
        // they are ignored while `customColors` is false.
        fader.customStartColor = red;
        fader.customEndColor = blue;
        Frame();
        c.out ? fader.StartFadeOut(1) : fader.StartFadeIn(1);
        Frame();
        // One frame into a one-second fade the mix is 1/60, about 0.017: "custom out" has red near
        // 0.983 and "custom in" near 0.017. This catches a fade that starts from the wrong end.
        EXPECT_NEAR(image.color.a, glm::mix(c.from, c.to, 1.0f / 60).a, 0.02f);
        EXPECT_NEAR(image.color.r, glm::mix(c.from, c.to, 1.0f / 60).r, 0.02f);
        After(1.1f);
        EXPECT_EQ(image.color, c.to);
        // The object goes before the next case makes another one with the same name.
        engine::Destroy(sign);
    }
}

TEST_F(SceneBehavioursTest, AFaderSetFadingInTheSceneStartsWhenItFirstRuns) {
    GameObject& sign = Widget("Sign");
    auto& image = sign.AddComponent<engine::Image>();
    Fader& fader = sign.AddComponent<Fader>();
    // The fields are set before the first frame and no Start method is called, as when a scene
    // file supplies them. `oneToZeroAlpha` makes it a fade out.
    fader.fading = true;
    fader.oneToZeroAlpha = true;
    fader.fadeTime = 0.5f;
    After(0.6f);
    EXPECT_FLOAT_EQ(image.color.a, 0);
    EXPECT_FALSE(fader.fading);
}

// ---- InitialStateSaver ----

TEST_F(SceneBehavioursTest, ResetStatePutsTheChildrenBackButNotTheIgnoredOnes) {
    GameObject& group = GameObject::Create("Group");
    GameObject& buoy = GameObject::Create("Buoy", &group.transform());
    buoy.transform().SetPosition({1, 0, 2});
    GameObject& flag = GameObject::Create("Flag", &group.transform());
    GameObject& boat = GameObject::Create("Boat", &group.transform());
    boat.AddComponent<engine::BoxCollider>();
    auto& body = boat.AddComponent<engine::Rigidbody>();
    // Without gravity, the body's velocities are only those the test gives it.
    body.SetUseGravity(false);
    InitialStateSaver& saver = group.AddComponent<InitialStateSaver>();
    // The list is filled before the first frame, when the saver records its children.
    saver.ignore = {&flag.transform()};
    Frame();
    // The ignored flag is counted as well: being ignored matters when resetting, not when
    // recording.
    EXPECT_EQ(saver.recordedChildCount(), 3);

    buoy.transform().SetPosition({9, 9, 9});
    buoy.transform().SetRotation(engine::Quat::Euler(0, 90, 0));
    // The buoy is moved, turned and switched off, so the reset has to restore three separate
    // things.
    buoy.SetActive(false);
    flag.transform().SetPosition({5, 5, 5});
    body.SetVelocity({3, 0, 0});
    body.SetAngularVelocity({0, 2, 0});
    Frame();
    saver.ResetState();
    ExpectNear(buoy.transform().position(), {1, 0, 2});
    // The angle between the rotations is compared, not their components, because a quaternion and
    // its negative stand for the same rotation.
    EXPECT_LT(engine::Quat::Angle(buoy.transform().rotation(), engine::Quat::identity), 0.01f);
    EXPECT_TRUE(buoy.activeSelf());
    ExpectNear(flag.transform().position(), {5, 5, 5});
    // Putting the transform back is not enough for a moving body: with its old velocities it would
    // drift away again on the next step.
    ExpectNear(body.velocity(), {0, 0, 0});
    ExpectNear(body.angularVelocity(), {0, 0, 0});
}

TEST_F(SceneBehavioursTest, WithResetOnEnableEveryEnableResets) {
    GameObject& group = GameObject::Create("Group");
    GameObject& mark = GameObject::Create("Mark", &group.transform());
    InitialStateSaver& saver = group.AddComponent<InitialStateSaver>();
    // The flag is set before the frame in which the saver first runs, while the mark still stands
    // at the origin.
    saver.resetOnEnable = true;
    Frame();
    mark.transform().SetPosition({4, 0, 0});
    group.SetActive(false);
    // The reset happens inside this call; no frame runs before the position is checked.
    group.SetActive(true);
    ExpectNear(mark.transform().position(), {0, 0, 0});
}

// ---- DestroyAfterX, DestroyTrigger ----

TEST_F(SceneBehavioursTest, DestroyAfterXRemovesItsObjectAfterXSecondsOfGameTime) {
    GameObject& splash = GameObject::Create("Splash");
    splash.AddComponent<DestroyAfterX>().x = 1;
    After(0.9f);
    EXPECT_NE(GameObject::Find("Splash"), nullptr);
    // At time scale 0 the frames still run but add no game time, so the count stays at 0.9
    // seconds.
    engine::Time::SetTimeScale(0);
    After(2);
    EXPECT_NE(GameObject::Find("Splash"), nullptr) << "paused time does not count";
    engine::Time::SetTimeScale(1);
    // The count now reaches 0.9 + 0.2 = 1.1 seconds, just past the limit of 1.
    After(0.2f);
    EXPECT_EQ(GameObject::Find("Splash"), nullptr);
}

TEST_F(SceneBehavioursTest, ADestroyTriggerRemovesOnlyTheListedLayersThatEnterIt) {
    GameObject& net = GameObject::Create("Net");
    net.AddComponent<engine::BoxCollider>().SetSize({4, 4, 4});
    // The crate carries layer 5, which is listed, and the buoy layer 1, which is not. The number
    // comes from the `DestroyableObject` component.
    net.AddComponent<DestroyTrigger>().destroyableLayers = {2, 5};
    // Makes a weightless ball that moves towards the net at 4 units a second from whichever side
    // it starts on.
    auto drift = [](const char* name, float x, int layer) {
        GameObject& thing = GameObject::Create(name);
        thing.transform().SetPosition({x, 0, 0});
        thing.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
        auto& body = thing.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetVelocity({x < 0 ? 4.0f : -4.0f, 0, 0});
        thing.AddComponent<DestroyableObject>().destroyableLayerIndex = layer;
    };
    drift("Crate", -6, 5);
    drift("Buoy", 6, 1);
    Frame();
    EXPECT_TRUE(net.GetComponent<engine::BoxCollider>()->isTrigger()) << "made a trigger when it first runs";
    // The net reaches 2 units either side of the origin and the balls have radius 0.3, so they
    // touch it after (6 - 2.3) / 4, about 0.93 seconds. Two seconds is ample for both, so the buoy
    // survives because of its layer and not because it never arrived.
    After(2);
    EXPECT_EQ(GameObject::Find("Crate"), nullptr);
    EXPECT_NE(GameObject::Find("Buoy"), nullptr);
}

// ---- FollowPosition, RotateInfinite, Move ----

TEST_F(SceneBehavioursTest, FollowPositionCopiesOnlyTheChosenCoordinates) {
    GameObject& boat = GameObject::Create("Boat");
    GameObject& shadow = GameObject::Create("Shadow");
    shadow.transform().SetPosition({0, -1, 0});
    FollowPosition& follow = shadow.AddComponent<FollowPosition>();
    follow.followObject = &boat;
    follow.y = false;
    boat.transform().SetPosition({3, 7, -2});
    Frame();
    // The 3 and the -2 come from the boat, while the shadow keeps its own height of -1 instead of
    // taking the boat's 7.
    ExpectNear(shadow.transform().position(), {3, -1, -2});
}

TEST_F(SceneBehavioursTest, FollowPositionWithoutATargetLogsItsErrorOnce) {
    GameObject& lost = GameObject::Create("Shadow");
    lost.AddComponent<FollowPosition>();
    Frames(5);
    // Five frames without a target may give only one message; logging on every frame would make
    // this count 5.
    EXPECT_EQ(engine::Log::Count("Shadow is missing a followObject reference."), 1);
    EXPECT_TRUE(engine::Log::Contains(LogLevel::Error, "Shadow is missing a followObject reference."));
}

TEST_F(SceneBehavioursTest, RotateInfiniteTurnsByItsRatesTimesTheFrameTime) {
    GameObject& gull = GameObject::Create("Gull");
    RotateInfinite& spin = gull.AddComponent<RotateInfinite>();
    spin.yAxis = 45;
    After(1);
    // 45 degrees a second for one second gives 45. A single frame turns it by 0.75 degrees, so the
    // tolerance is tighter than one frame.
    EXPECT_NEAR(gull.transform().eulerAngles().y, 45, 0.5f);
}

TEST_F(SceneBehavioursTest, MoveGlidesAlongItsOwnAxes) {
    GameObject& cloud = GameObject::Create("Cloud");
    // The quarter turn makes the object's own axes differ from the world's, so a glide along world
    // axes would end somewhere else.
    cloud.transform().SetRotation(engine::Quat::Euler(0, 90, 0));
    cloud.AddComponent<Move>();
    After(1);
    // Without any settings the object covers 5 units in a second. One frame is about 0.083 units,
    // which the tolerance of 0.1 takes in.
    ExpectNear(cloud.transform().position(), {5, 0, 0}, 0.1f);
}

TEST_F(SceneBehavioursTest, RotationLockHoldsItsAngleToTheWindLevel) {
    GameObject& flag = GameObject::Create("Flag");
    // All three angles start away from the expected result, so the check shows that the lock
    // overwrites pitch and roll too.
    flag.transform().SetRotation(engine::Quat::Euler(20, 10, 30));
    flag.AddComponent<RotationLock>();
    Frame();
    // There is no wind manager yet, and the flag then stands level at 45 degrees.
    ExpectNear(flag.transform().eulerAngles(), {0, 45, 0}, 0.01f);

    GameObject& windObject = GameObject::Create("Wind");
    WindManager& wind = windObject.AddComponent<WindManager>();
    wind.directionOfWind = {1, 0, 0};
    // The instance pointer is set by hand so that the flag finds this wind. Wind along +X has a
    // heading of 90 degrees, and the flag's own 45 on top gives 135.
    WindManager::s_instance = &wind;
    Frame();
    ExpectNear(flag.transform().eulerAngles(), {0, 135, 0}, 0.01f);
}

// ---- scaling ----

TEST_F(SceneBehavioursTest, ScaleByDistancePicksTheScaleFromWhereTheDistanceLies) {
    GameObject& marker = GameObject::Create("Marker");
    GameObject& boat = GameObject::Create("Boat");
    GameObject& origin = GameObject::Create("Origin");
    ScaleByDistance& scale = marker.AddComponent<ScaleByDistance>();
    scale.target = &boat.transform();
    scale.start = &origin.transform();
    scale.startScalingDist = 10;
    scale.stopScalingDist = 30;
    // The curve's input is how far the distance lies between the two limits: at 20 it is (20 - 10)
    // / (30 - 10) = 0.5, which gives scale 2. Below 10 and above 30 the ends hold, so 0 gives 1
    // and 80 gives 3.
    scale.scaleForDistance = engine::AnimationCurve::Linear(0, 1, 1, 3);
    struct Case {
        float distance, scale;
    };
    for (const Case& c : {Case{0, 1}, Case{10, 1}, Case{20, 2}, Case{30, 3}, Case{80, 3}}) {
        // Only the boat moves; the distance is its way from the object set as `start`.
        boat.transform().SetPosition({0, 0, c.distance});
        Frame();
        EXPECT_NEAR(marker.transform().localScale().x, c.scale, 1e-3) << c.distance;
        EXPECT_NEAR(marker.transform().localScale().z, c.scale, 1e-3) << c.distance;
    }
}

TEST_F(SceneBehavioursTest, ScaleByPositionGrowsFromTheMiddleOfTheScreenToItsEdges) {
    // A camera looking along +Z that shows 10 units either side of its middle, left to right.
    GameObject& eye = GameObject::Create("Eye");
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    camera.orthographic = true;
    // The orthographic size is half the view's height. 10 * 9 / 16 = 5.625 gives a half width of
    // 10 on a 16:9 view, which the positions below rely on.
    camera.orthographicSize = 10.0f * 9.0f / 16.0f;
    eye.transform().SetPosition({0, 0, -10});
    GameObject& marker = GameObject::Create("Marker");
    // 7 lies outside the curve's range of 1 to 3, so a scale that was touched too early would
    // show.
    marker.transform().SetLocalScale({7, 7, 7});
    ScaleByPosition& scale = marker.AddComponent<ScaleByPosition>();
    scale.camera = &camera;
    // The curve amounts to scale = 1 + u. At 5 units, half way out, u is 1 and the scale 2; at
    // -2.5 u is 0.5 and the scale 1.5, so the side does not matter.
    scale.scaleCurve = engine::AnimationCurve::Linear(0, 1, 2, 3);
    Frame();
    EXPECT_NEAR(marker.transform().localScale().x, 7, 1e-4) << "a zero scalar leaves the scale alone";
    scale.positionScalar = 1;
    struct Case {
        float x, scale;
    };
    // u = 2 |screen x - half the width| / half the width: 0 in the middle, 1 half way out, 2 at an edge.
    for (const Case& c : {Case{0, 1}, Case{5, 2}, Case{-5, 2}, Case{10, 3}, Case{-2.5f, 1.5f}}) {
        marker.transform().SetPosition({c.x, 0, 0});
        Frame();
        EXPECT_NEAR(marker.transform().localScale().x, c.scale, 1e-3) << c.x;
        EXPECT_NEAR(marker.transform().localScale().y, c.scale, 1e-3) << c.x;
        EXPECT_NEAR(marker.transform().localScale().z, c.scale, 1e-3) << c.x;
    }
}

TEST_F(SceneBehavioursTest, BreatheSwellsAroundTheStartingScale) {
    GameObject& button = GameObject::Create("Button");
    button.transform().SetLocalScale({2, 2, 2});
    BreatheAnimation& breathe = button.AddComponent<BreatheAnimation>();
    // The starting scale is taken on the first run, so it has to be set before this frame.
    Frame();
    ExpectNear(breathe.startScale, {2, 2, 2});
    // Both start beyond what the scale can reach, so the first sample replaces them.
    float lowest = 10, highest = 0;
    // 120 frames are 2 seconds, and one breath lasts 2 * pi * 0.3, about 1.89 seconds. The loop
    // therefore sees both the highest and the lowest point.
    for (int i = 0; i < 120; ++i) {
        Frame();
        const float s = button.transform().localScale().x;
        // The swing is 2 percent of the starting scale of 2, so between 1.96 and 2.04. Its phase
        // follows the time since the level loaded, not the age of the button.
        const float expected = 2 * (1 + 0.02f * std::sin(engine::Time::timeSinceLevelLoad() / 0.3f));
        EXPECT_NEAR(s, expected, 1e-4);
        lowest = std::min(lowest, s);
        highest = std::max(highest, s);
    }
    EXPECT_NEAR(highest, 2.04f, 0.005f);
    EXPECT_NEAR(lowest, 1.96f, 0.005f);
}

// ---- colours ----

TEST_F(SceneBehavioursTest, SinusoidalAlphaRisesAndFallsOncePerSecondEachWay) {
    for (float low : {0.0f, 0.6f}) {
        GameObject& hint = Widget("Hint");
        auto& text = hint.AddComponent<engine::Text>();
        hint.AddComponent<SinusoidalAlpha>().minAlpha = low;
        // 150 frames are 2.5 seconds, more than one full rise and fall of 2 seconds.
        for (int i = 0; i < 150; ++i) {
            Frame();
            const float t = engine::Time::time();
            // A triangle wave: it climbs from 0 to 1 in the first second and falls back in the
            // next, so 0.5 and 1.5 seconds both give 0.5. With a low point of 0.6 that makes alpha
            // 0.6 + 0.4 * 0.5 = 0.8.
            const float pulse = std::fmod(t, 2.0f) < 1 ? std::fmod(t, 2.0f) : 2 - std::fmod(t, 2.0f);
            EXPECT_NEAR(text.color.a, low + (1 - low) * pulse, 1e-3) << t;
            EXPECT_GE(text.color.a, low - 1e-4f) << "never fainter than its low point";
            EXPECT_FLOAT_EQ(text.color.r, 1);
        }
        engine::Destroy(hint);
    }
}

TEST_F(SceneBehavioursTest, WithReducedMotionNothingPulsesStrobesOrBlinks) {
    // The preference is set before the components exist, so they must be still from their very
    // first frame.
    engine::Preferences::SetInt(PrefKeys::reducedMotion, 1);
    GameObject& hint = Widget("Hint");
    auto& pulsing = hint.AddComponent<engine::Text>();
    hint.AddComponent<SinusoidalAlpha>();
    GameObject& caption = Widget("Caption");
    auto& strobing = caption.AddComponent<engine::Text>();
    auto& strobe = caption.AddComponent<ChooseYourModuleStrobe>();
    for (int i = 0; i < 120; ++i) {
        Frame();
        EXPECT_FLOAT_EQ(pulsing.color.a, 1) << i;
        // The strobing text rests at the strobe's own `maxAlpha`, which need not be 1.
        EXPECT_FLOAT_EQ(strobing.color.a, strobe.maxAlpha) << i;
    }
    // The same component has to start pulsing again, so the preference must be read while it runs
    // and not only once at the start.
    engine::Preferences::SetInt(PrefKeys::reducedMotion, 0);
    Frames(20);
    EXPECT_LT(pulsing.color.a, 0.99f) << "without it the hint pulses again";
}

TEST_F(SceneBehavioursTest, ColorChangeBlendsThroughItsColoursInTurn) {
    GameObject& title = Widget("Title");
    auto& text = title.AddComponent<engine::Text>();
    ColorChange& change = title.AddComponent<ColorChange>();
    change.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    change.changeColourTime = 1;
    Frame();
    EXPECT_EQ(change.nextIndex, 1);
    // Half way through the first blend, red has fallen to 0.5 and green has risen to 0.5.
    After(0.5f);
    EXPECT_NEAR(text.color.r, 0.5f, 0.03f);
    EXPECT_NEAR(text.color.g, 0.5f, 0.03f);
    // At 1.5 seconds the first blend is over and the second, from green to blue, is half done;
    // another second later the blend runs from blue back to red.
    After(1.0f);
    EXPECT_EQ(change.currentIndex, 1);
    EXPECT_EQ(change.nextIndex, 2);
    After(1.0f);
    EXPECT_EQ(change.currentIndex, 2);
    EXPECT_EQ(change.nextIndex, 0) << "wraps to the first colour";
}

TEST_F(SceneBehavioursTest, ColorChangeWithTooFewColoursWarnsAndNeverFails) {
    GameObject& title = Widget("Title");
    title.AddComponent<engine::Text>();
    title.AddComponent<ColorChange>().colors = {{1, 0, 0, 1}};
    GameObject& bare = Widget("Bare");
    // This one has neither colours nor a text to paint, so both gaps are covered at once.
    bare.AddComponent<ColorChange>();
    // 200 frames are over 3 seconds, so a failure that comes only when a blend ends would have
    // time to show as well.
    Frames(200);
    EXPECT_TRUE(
        engine::Log::Contains(LogLevel::Warning, "ColorChange on Title needs at least 2 colours to blend."));
    EXPECT_TRUE(
        engine::Log::Contains(LogLevel::Warning, "ColorChange on Bare needs at least 2 colours to blend."));
}

TEST_F(SceneBehavioursTest, TurnOffEmissionPutsTheGlowOut) {
    // The test keeps its handle on the same material that it gives to the component, so the change
    // can be read here.
    auto lantern = engine::Material::MakeLit();
    lantern->emission = {1, 0.8f, 0.2f, 1};
    GameObject::Create("Lantern").AddComponent<TurnOffEmission>().m = lantern;
    // A component without a material has to get through its first frame too.
    GameObject::Create("Nothing").AddComponent<TurnOffEmission>();
    Frame();
    EXPECT_EQ(lantern->emission, engine::Colors::Black);
}

// ---- Timer1 ----

TEST_F(SceneBehavioursTest, Timer1CountsDownInWholeSecondsAndTimesOut) {
    GameObject& clock = Widget("Clock");
    auto& text = clock.AddComponent<engine::Text>();
    GameObject& ring = Widget("Ring");
    auto& image = ring.AddComponent<engine::Image>();
    Timer1& timer = clock.AddComponent<Timer1>();
    // The ring sits on another object, so the timer has to be given it; the text is on the timer's
    // own object.
    timer.timerRadialImage = &image;
    Frame();
    EXPECT_EQ(Timer1::s_instance(), &timer);
    timer.Reset(3);
    Frame();
    EXPECT_EQ(text.text, "3");
    // While running, the text rounds up: just under 2 seconds are left, which reads "2", and the
    // ring stands at about 2/3.
    After(1.0f);
    EXPECT_EQ(text.text, "2");
    EXPECT_NEAR(image.fillAmount(), 2.0f / 3, 0.02f);
    // About half a second is left now, still rounded up to "1". The next 0.6 seconds take the
    // total past 3, and only then does the text read "0".
    After(1.5f);
    EXPECT_EQ(text.text, "1") << "the last second reads 1";
    EXPECT_FALSE(timer.timesUp);
    After(0.6f);
    EXPECT_TRUE(timer.timesUp);
    EXPECT_EQ(text.text, "0");
}

TEST_F(SceneBehavioursTest, APausedTimer1HoldsItsTimeAndGoesOnFromThereWhenUnpaused) {
    GameObject& clock = Widget("Clock");
    auto& text = clock.AddComponent<engine::Text>();
    Timer1& timer = clock.AddComponent<Timer1>();
    Frame();
    timer.Reset(5);
    After(1.5f);
    timer.Pause();
    Frame();
    // About 3.5 seconds are left. The paused text rounds down to 3, where the running one would
    // round up to 4.
    EXPECT_EQ(text.text, "3") << "while paused the text shows the whole seconds left";
    // Game time itself goes on for these ten seconds, so it is the timer that holds still and not
    // the clock.
    After(10);
    EXPECT_NEAR(timer.timeLeft, 3.5f, 0.05f);
    timer.Unpause();
    After(1.0f);
    // The count goes on from 3.5 and reaches 2.5; had the ten paused seconds counted, the time
    // would be up.
    EXPECT_NEAR(timer.timeLeft, 2.5f, 0.05f);
    EXPECT_FALSE(timer.timesUp);
}

// ---- the rest ----

TEST_F(SceneBehavioursTest, CheckReadPageNotesThePageWasShown) {
    GameObject& page = GameObject::Create("Page");
    // The page is switched off before the component is added, so nothing can mark it as read
    // before it is shown.
    page.SetActive(false);
    CheckReadPage& check = page.AddComponent<CheckReadPage>();
    Frames(3);
    EXPECT_FALSE(check.PageHasBeenRead());
    page.SetActive(true);
    Frame();
    EXPECT_TRUE(check.PageHasBeenRead());
}

TEST_F(SceneBehavioursTest, ReflectionsToggleSwitchesTheSeasReflectionOffAndBack) {
    engine::WaterSettings& water = engine::WaterSettings::Get();
    water.reflectionStrength = 0.7f;
    ReflectionsToggle& toggle = GameObject::Create("Toggle").AddComponent<ReflectionsToggle>();
    toggle.SetReflections(false);
    EXPECT_FLOAT_EQ(water.reflectionStrength, 0);
    // Switching off twice must not store the 0 as the strength to return to, or the next line
    // would bring back no reflection.
    toggle.SetReflections(false);
    toggle.SetReflections(true);
    EXPECT_FLOAT_EQ(water.reflectionStrength, 0.7f);
    toggle.SetReflections(true);
    EXPECT_FLOAT_EQ(water.reflectionStrength, 0.7f);
}

TEST_F(SceneBehavioursTest, BillboardFacesTheMainCamera) {
    GameObject& camera = GameObject::Create("Main Camera");
    // The camera is marked as the main one by its tag.
    camera.tag = "MainCamera";
    camera.AddComponent<engine::Camera>();
    camera.transform().SetPosition({0, 10, -10});
    GameObject& label = GameObject::Create("Label");
    label.transform().SetPosition({0, 0, 10});
    label.AddComponent<Billboard>();
    Frame();
    // The direction from the label to the camera is (0, 10, -20) normalised, about (0, 0.45,
    // -0.89), so the label has to tilt as well as turn.
    const Vector3 toCamera =
        engine::Vec::Normalized(camera.transform().position() - label.transform().position());
    // A dot product above 0.999 means the two directions are less than about 2.6 degrees apart.
    EXPECT_GT(engine::Vec::Dot(label.transform().forward(), toCamera), 0.999f);
    EXPECT_LT(label.transform().up().y, 0) << "world down is its up";
}

}  // namespace
