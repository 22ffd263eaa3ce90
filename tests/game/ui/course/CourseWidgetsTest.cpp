// The course widgets: the projected track's points, the boundary fence's counting, and the snap-zone levers
// with their keys, coupling and pause.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/BezierCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/ui/course/CourseMarkers.h"
#include "game/ui/course/CurvePathProjector.h"
#include "game/ui/course/PathCollider.h"
#include "game/ui/course/PathDrawer.h"
#include "game/ui/course/SliderSetter.h"
#include "game/ui/course/SnapzoneSlider.h"
#include "support/EngineTest.h"

namespace course_widgets_test {
namespace {

using namespace engine;

// These tests drive the widgets through their own methods, scripted keys and simulated frames.
// Components that read their settings on waking are built inside a BuildScope, which holds the
// waking back until the scope closes.
class CourseWidgets : public testing_support::EngineTest {
protected:
    // A key set to true stays down over the following frames until it is set to false, so the
    // tests that press keys release them before they end.
    ScriptedInput script;
};

TEST_F(CourseWidgets, TheProjectorTakesWholeStepsAndAShortLastOne) {
    GameObject& object = GameObject::Create("Track");
    CurvePathProjector& projector = object.AddComponent<CurvePathProjector>();
    struct Case {
        float length;
        std::size_t points;
        float lastStep;
    };
    // A step is 0.5 long and gives one point. Length 10 makes 20 points, and 10.2 makes 20 whole
    // steps plus a rest of 0.2, so 21 points with the last two 0.2 apart. At 0.3 the rest alone
    // gives a single point.
    for (const Case c : {Case{10, 20, 0.5f}, Case{10.2f, 21, 0.2f}, Case{0, 0, 0}, Case{0.3f, 1, 0}}) {
        SCOPED_TRACE(c.length);
        projector.SetPathLength(c.length);
        const auto path = projector.CreatePath();
        ASSERT_EQ(path.size(), c.points);
        // The size is unsigned, so size - 2 would wrap round to a huge index for a path of no
        // points or one point.
        if (path.size() >= 2) {
            EXPECT_NEAR(Vec::Distance(path[path.size() - 2], path.back()), c.lastStep, 1e-3f);
        }
    }
}

TEST_F(CourseWidgets, ANegativeLengthDrawsTheSameShapeAsternAndTheTurnIsSpreadOverTheSteps) {
    GameObject& object = GameObject::Create("Track");
    CurvePathProjector& projector = object.AddComponent<CurvePathProjector>();
    PathDrawer& drawer = object.AddComponent<PathDrawer>();
    // The drawer is attached before the curve and length are set, so those setters already redraw
    // through it. No call to the drawer itself is needed for the count of 20 below.
    projector.SetPathDrawer(&drawer);
    projector.SetCurve(90);
    projector.SetPathLength(10);
    const auto ahead = projector.CreatePath();
    EXPECT_EQ(drawer.pointCount(), 20) << "every change redraws";
    projector.SetPathLength(-10);
    const auto astern = projector.CreatePath();
    ASSERT_EQ(ahead.size(), astern.size());
    for (std::size_t i = 0; i < ahead.size(); ++i) {
        // Both x and z change sign, which is a half turn about the start and not a mirror image.
        // The path astern therefore bends with the same shape.
        EXPECT_NEAR(astern[i].x, -ahead[i].x, 1e-3f);
        EXPECT_NEAR(astern[i].z, -ahead[i].z, 1e-3f);
    }
    // The first step is already turned by a twentieth of the whole turn, to starboard.
    EXPECT_NEAR(Vec::Angle(Vec::forward, ahead[1] - ahead[0]), 4.5f, 0.01f);
    // The angle above has no sign: 90 / 20 = 4.5 degrees would fit either side. The positive x
    // settles that the turn goes to starboard.
    EXPECT_GT(ahead[1].x, 0);
}

TEST_F(CourseWidgets, TwoFenceBoxesTouchedAtOnceAreOneEntryAndTheExitWaitsForBoth) {
    // The pointer carries the fence out of the scope, since its boxes exist only after the scope
    // has closed.
    PathCollider* made = nullptr;
    {
        BuildScope scope;  // the fence builds its boxes once its settings are in
        GameObject& fence = GameObject::Create("Fence");
        BezierCurve& curve = fence.AddComponent<BezierCurve>();
        // Evenly spaced control points on a line make the curve run at an even pace from z 0 to z
        // 6. Its three boxes are therefore equal, and the middle one, child 1, is centred at z 3.
        curve.points = {Vector3(0, 0, 0), Vector3(0, 0, 2), Vector3(0, 0, 4), Vector3(0, 0, 6)};
        made = &fence.AddComponent<PathCollider>();
        made->sampleDensity = 2;
        made->colliderWidth = 0.5f;
    }
    PathCollider& collider = *made;
    GameObject& fence = collider.gameObject();
    int enters = 0, exits = 0;
    collider.OnEnterBoundary.AddListener([&] { ++enters; });
    collider.OnExitBoundary.AddListener([&] { ++exits; });
    ASSERT_EQ(fence.transform().childCount(), 3);
    EXPECT_EQ(fence.transform().children()[1]->gameObject().name, "Path Collider Segment");
    EXPECT_NEAR(fence.transform().children()[1]->position().z, 3, 0.05f);
    EXPECT_EQ(collider.segmentCount(), 3);
    GameObject& boat = GameObject::Create("Boat");
    boat.AddComponent<BoxCollider>().SetSize({1, 1, 1});
    // The calls stand in for physics contacts. The count goes 0, 1, 2, and the entry event belongs
    // to the step from 0 to 1. On the way back, 2 to 1 is silent and 1 to 0 raises the exit.
    collider.Entered(boat);
    collider.Entered(boat);  // the second box while in the first
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(collider.collisionCount(), 2);
    collider.Left(boat);
    EXPECT_EQ(exits, 0);
    collider.Left(boat);
    EXPECT_EQ(exits, 1);
    collider.Left(boat);  // never below 0
    EXPECT_EQ(collider.collisionCount(), 0);
}

// The pointers own nothing. The components belong to their game object and are valid as long as it
// lives.
struct Lever {
    Slider* slider = nullptr;
    SnapzoneSlider* snap = nullptr;
};

// The range, zone and keys are all set before the scope closes on return, so the lever wakes fully
// configured. The zone is centred on 0 and reaches 0.1, so 0.08 lies inside it and 0.5 outside.
Lever MakeLever(const char* name) {
    BuildScope scope;
    GameObject& object = GameObject::CreateWith<RectTransform>(name);
    Slider& slider = object.AddComponent<Slider>();
    slider.SetMinValue(-1);
    slider.SetMaxValue(1);
    SnapzoneSlider& snap = object.AddComponent<SnapzoneSlider>();
    snap.snapZones = {{0, 0.1f}};
    snap.positiveKeys = {KeyCode::W};
    snap.negativeKeys = {KeyCode::S};
    return {&slider, &snap};
}

TEST_F(CourseWidgets, ReleasedInsideAZoneTheLeverSnapsToItsCentreButNotWhileHeld) {
    Lever lever = MakeLever("Throttle");
    Frame();
    lever.snap->OnPointerDown();
    lever.slider->SetValue(0.08f);
    // Several frames pass with the lever held, so a snap that was merely late would show up here.
    Frames(3);
    EXPECT_FLOAT_EQ(lever.slider->value(), 0.08f);
    lever.snap->OnPointerUp();
    Frame();
    EXPECT_FLOAT_EQ(lever.slider->value(), 0.0f);
    lever.slider->SetValue(0.5f);  // outside the zone stays
    Frame();
    EXPECT_FLOAT_EQ(lever.slider->value(), 0.5f);
}

TEST_F(CourseWidgets, AKeyMovesTheLeverAUnitASecondAndBothKeysTogetherLeaveIt) {
    Lever lever = MakeLever("Throttle");
    lever.slider->SetValue(0.5f);
    Frame();
    script.Key("W", true);
    Seconds(0.25f);
    // One unit a second for a quarter of a second takes 0.5 to 0.75, still short of the maximum of
    // 1. The tolerance covers the rounding to whole frames.
    EXPECT_NEAR(lever.slider->value(), 0.75f, 0.03f);
    script.Key("S", true);
    // The value is taken after S goes down but before a frame runs. Over the next half second a
    // single key would move the lever by far more than 0.02, so the check can tell standing still
    // from moving.
    const float held = lever.slider->value();
    Seconds(0.5f);
    EXPECT_NEAR(lever.slider->value(), held, 0.02f) << "both keys: the input falls back to 0";
    script.Key("W", false);
    script.Key("S", false);
    Frame();
}

TEST_F(CourseWidgets, KeysDoNothingWhileTheGameIsPaused) {
    Lever lever = MakeLever("Throttle");
    lever.slider->SetValue(0.5f);
    Frame();
    Time::SetTimeScale(0);
    script.Key("W", true);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(lever.slider->value(), 0.5f);
    EXPECT_FALSE(lever.snap->hasInput());
    // The time scale is shared static state, so it is put back before the test ends.
    Time::SetTimeScale(1);
    script.Key("W", false);
    Frame();
}

TEST_F(CourseWidgets, CoupledLeversFollowTheOneBeingWorked) {
    Lever a = MakeLever("Left");
    Lever b = MakeLever("Right");
    a.snap->SetSync(true);
    b.snap->SetSync(true);
    Frame();
    a.snap->OnPointerDown();
    // 0.6 lies outside the snap zone, so neither lever is drawn back to 0 and the copied value can
    // be compared directly.
    a.slider->SetValue(0.6f);
    Frames(2);
    // The held lever claims this shared static pointer, and the coupled one takes its value from
    // the claimant. Letting go clears the claim, which leaves the next lever free to lead.
    EXPECT_EQ(SnapzoneSlider::firstActiveSlider.get(), a.snap);
    EXPECT_FLOAT_EQ(b.slider->value(), 0.6f);
    a.snap->OnPointerUp();
    Frames(2);
    EXPECT_EQ(SnapzoneSlider::firstActiveSlider.get(), nullptr);
}

TEST_F(CourseWidgets, TheSetterEvensOutAndStopsItsLevers) {
    Lever a = MakeLever("Left");
    Lever b = MakeLever("Right");
    SliderSetter& setter = GameObject::Create("Setter").AddComponent<SliderSetter>();
    setter.Add(a.slider);
    setter.Add(b.slider);
    // Adding a lever twice keeps one entry. A second entry would weigh the average: (0.8 - 0.2 -
    // 0.2) / 3 is about 0.13, where (0.8 - 0.2) / 2 gives the 0.3 expected below.
    setter.Add(b.slider);
    EXPECT_EQ(setter.sliders().size(), 2u);
    a.slider->SetValue(0.8f);
    b.slider->SetValue(-0.2f);
    setter.SetToAverage();
    EXPECT_FLOAT_EQ(a.slider->value(), 0.3f);
    EXPECT_FLOAT_EQ(b.slider->value(), 0.3f);
    setter.SetTo(0);
    EXPECT_FLOAT_EQ(a.slider->value(), 0.0f);
    setter.ToggleEnabled();
    EXPECT_FALSE(a.slider->enabled());
    setter.Remove(a.slider);
    EXPECT_EQ(setter.sliders().size(), 1u);
}

TEST_F(CourseWidgets, TheCircleClosesWhereItBeganTwentyDegreesRound) {
    GameObject* object = nullptr;
    {
        BuildScope scope;
        object = &GameObject::Create("Ring");
        object->AddComponent<LineRenderer>();
        LineRendererCircle& circle = object->AddComponent<LineRendererCircle>();
        // Four segments need five points, because the last repeats the first to close the ring.
        // The points lie 90 degrees apart, starting at 20 degrees.
        circle.segments = 4;
        circle.xRadius = 2;
        circle.yRadius = 1;
    }
    const auto& points = object->GetComponent<LineRenderer>()->positions();
    ASSERT_EQ(points.size(), 5u);
    const float a = 20 * Mathf::Deg2Rad;
    // Sine goes to x and cosine to z, each times its radius: the start is about (0.68, 0.94) and
    // the next point, at 110 degrees, has x of about 1.88.
    EXPECT_NEAR(points[0].x, std::sin(a) * 2, 1e-4f);
    EXPECT_NEAR(points[0].z, std::cos(a) * 1, 1e-4f);
    EXPECT_NEAR(points[4].x, points[0].x, 1e-4f);
    EXPECT_NEAR(points[4].z, points[0].z, 1e-4f);
    EXPECT_NEAR(points[1].x, std::sin(a + Mathf::PI / 2) * 2, 1e-4f);
}

TEST_F(CourseWidgets, MarkersGoBetweenTheCurvesSamplesFacingAlongIt) {
    // The guard lets the test run again in the same process without registering the name a second
    // time.
    if (!Templates::Exists("TestCone"))
        Templates::Register("TestCone", []() -> GameObject& { return GameObject::Create("TestCone"); });
    GameObject* object = nullptr;
    {
        BuildScope scope;
        object = &GameObject::Create("Edge");
        BezierCurve& curve = object->AddComponent<BezierCurve>();
        curve.points = {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3(3, 0, 0)};
        ObjectsAlongCurve& markers = object->AddComponent<ObjectsAlongCurve>();
        markers.templateName = "TestCone";
        markers.alignToCurve = true;
    }
    Frame();
    ASSERT_EQ(object->GetComponent<ObjectsAlongCurve>()->placed(), 3);
    Transform* first = object->transform().children()[0];
    // The line is 3 long and carries three markers. The first stands halfway between the samples
    // at 0 and 1, not on the curve's end.
    EXPECT_NEAR(first->position().x, 0.5f, 0.02f);
    // Two unit vectors have a dot product of 1 only when they point the same way, so this also
    // rules out a marker facing backwards along the curve.
    EXPECT_NEAR(Vec::Dot(first->forward(), Vec::right), 1, 1e-3f);
}

}  // namespace
}  // namespace course_widgets_test
