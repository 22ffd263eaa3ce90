// The camera's target, and the two scripted moves: a lerp between two poses and a tour of stations.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "game/camera/Cinematographer.h"
#include "game/camera/FollowCamRig.h"
#include "game/camera/HoverFollowCam.h"
#include "game/camera/HoverFollowCamTarget.h"
#include "game/camera/QuaternionLerp.h"
#include "game/save/PrefKeys.h"
#include "support/EngineTest.h"

namespace camera_test {
namespace {

using namespace engine;
using Target = testing_support::EngineTest;

TEST_F(Target, TheAnchorWalksTheChainOfZoomPoints) {
    GameObject& boat = GameObject::Create("Boat");
    boat.transform().SetPosition({10, 0, 0});
    FollowCamRig rig;
    // Three points make two segments, and each takes half of the level range whatever its length.
    // Level 0.25 is half way along the first 10 m, so y is 5; level 0.75 is half way along the
    // next 20 m, so z is -10. The points are relative to the boat, which is why x is 10
    // throughout.
    rig.zoomPoints = {{0, 0, 0}, {0, 10, 0}, {0, 10, -20}};
    HoverFollowCamTarget& target = AttachFollowCamTarget(boat, rig);
    struct Case {
        float level;
        Vector3 anchor;
    };
    // Levels outside 0 to 1 end at the nearer limit: 7 gives the last point, -3 the first. NaN has
    // to count as 0, and it needs care, because every ordered comparison with it is false and a
    // plain clamp can let it through.
    for (const Case c : {Case{0, {10, 0, 0}}, Case{0.25f, {10, 5, 0}}, Case{0.5f, {10, 10, 0}},
                         Case{0.75f, {10, 10, -10}}, Case{1, {10, 10, -20}}, Case{7, {10, 10, -20}},
                         Case{-3, {10, 0, 0}}, Case{std::nanf(""), {10, 0, 0}}}) {
        SCOPED_TRACE(c.level);
        target.SetZoomLevel(c.level);
        EXPECT_GE(target.zoomLevel(), 0);
        EXPECT_LE(target.zoomLevel(), 1);
        EXPECT_NEAR(glm::distance(target.camPosition(), c.anchor), 0, 1e-4f);
    }
}

TEST_F(Target, WithoutZoomPointsTheAnchorIsTheLookAtPoint) {
    GameObject& boat = GameObject::Create("Boat");
    boat.transform().SetPosition({3, 0, 4});
    // Added directly and not through AttachFollowCamTarget, so no rig supplies any points.
    HoverFollowCamTarget& target = boat.AddComponent<HoverFollowCamTarget>();
    EXPECT_EQ(target.zoomPositionCount(), 0);
    EXPECT_EQ(target.camPosition(), Vector3(3, 0, 4));
    EXPECT_FLOAT_EQ(target.speed(), 0);  // no body
}

TEST_F(Target, TheLatestTargetIsTheOneFollowedAndItsSpeedIsItsBodys) {
    GameObject& first = GameObject::Create("First");
    HoverFollowCamTarget& a = first.AddComponent<HoverFollowCamTarget>();
    GameObject& second = GameObject::Create("Second");
    auto& body = second.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    HoverFollowCamTarget& b = second.AddComponent<HoverFollowCamTarget>();
    EXPECT_EQ(HoverFollowCamTarget::instance(), &b);
    // Speed is the length of the velocity vector: the root of 9 + 16 is 5.
    body.SetVelocity({3, 0, 4});
    EXPECT_FLOAT_EQ(b.speed(), 5);
    // The frame after this carries out the destruction; from then on `b` and `body` must not be
    // used, so the check goes through the static instance.
    engine::Destroy(second);
    Frame();
    EXPECT_EQ(HoverFollowCamTarget::instance(), nullptr);  // the older one does not come back by itself
    (void)a;
}

// Provides just a tagged main camera; each test adds the component that is to move it and the
// markers that component needs.
class Scripted : public testing_support::EngineTest {
protected:
    Scripted() {
        cameraObject = &GameObject::Create("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->AddComponent<Camera>();
    }
    GameObject& Marker(const char* name, Transform* parent, Vector3 at, Vector3 euler) {
        GameObject& m = GameObject::Create(name, parent);
        m.transform().SetPositionAndRotation(at, Quat::Euler(euler));
        return m;
    }
    GameObject* cameraObject = nullptr;
};

TEST_F(Scripted, TheLerpMovesFromTheFirstChildPoseToTheSecond) {
    // The markers are children of the camera that moves, so they travel with it. The end pose must
    // therefore be the one read before the move begins, or the camera would chase its own child.
    // Creation order matters too: the first child is the start, the second the end.
    Marker("Start", &cameraObject->transform(), {0, 10, 0}, {30, 0, 0});
    Marker("End", &cameraObject->transform(), {20, 10, 0}, {30, 90, 0});
    QuaternionLerp& lerp = cameraObject->AddComponent<QuaternionLerp>();
    Frame();
    lerp.StartLerp(5);
    // The camera jumps to the start pose inside StartLerp, before another frame has run.
    EXPECT_EQ(cameraObject->transform().position(), Vector3(0, 10, 0));
    EXPECT_TRUE(lerp.isLerping);
    Seconds(2.5f);
    // Half of the 5 seconds gives half of the 20 m. At 4 m per second the tolerance of 0.25 m
    // allows for about 0.06 s of frame rounding.
    EXPECT_NEAR(cameraObject->transform().position().x, 10, 0.25f);
    EXPECT_NEAR(
        Quat::Angle(cameraObject->transform().rotation(), Quat::Lerp(lerp.lerpStart, lerp.lerpEnd, 0.5f)), 0,
        1.0f);
    // Together 5.1 seconds, a little past the duration, so the last step has surely run and the
    // pose can be checked closely.
    Seconds(2.6f);
    EXPECT_FALSE(lerp.isLerping);
    EXPECT_NEAR(Quat::Angle(cameraObject->transform().rotation(), Quat::Euler(30, 90, 0)), 0, 0.01f);
    EXPECT_NEAR(cameraObject->transform().position().x, 20, 1e-3f);
}

TEST_F(Scripted, WithReducedMotionTheCameraIsAtTheEndOfItsSwingAtOnce) {
    // Set before the component is added, so the preference is in place whenever the component
    // reads it.
    engine::Preferences::SetInt(PrefKeys::reducedMotion, 1);
    Marker("Start", &cameraObject->transform(), {0, 10, 0}, {30, 0, 0});
    Marker("End", &cameraObject->transform(), {20, 10, 0}, {30, 90, 0});
    QuaternionLerp& lerp = cameraObject->AddComponent<QuaternionLerp>();
    Frame();
    lerp.StartLerp(5);
    Frame();
    EXPECT_FALSE(lerp.isLerping);
    EXPECT_NEAR(cameraObject->transform().position().x, 20, 1e-3f);
    EXPECT_NEAR(Quat::Angle(cameraObject->transform().rotation(), Quat::Euler(30, 90, 0)), 0, 0.01f);
    // EXPECT does not leave the test on failure, so the preference is removed even when a check
    // above has failed.
    engine::Preferences::DeleteKey(PrefKeys::reducedMotion);
}

TEST_F(Scripted, ALerpWithoutItsTwoPoseMarkersLeavesTheCameraAlone) {
    cameraObject->transform().SetPosition({1, 2, 3});
    QuaternionLerp& lerp = cameraObject->AddComponent<QuaternionLerp>();
    Frame();
    lerp.StartLerp(5);
    EXPECT_FALSE(lerp.isLerping);
    EXPECT_EQ(cameraObject->transform().position(), Vector3(1, 2, 3));
    // The count is exact: over one frame and one StartLerp call the line appears twice, so a
    // message repeated more often would fail here as well.
    EXPECT_EQ(
        Log::Count("QuaternionLerp on 'Main Camera' needs two child pose markers (start and end); the camera "
                   "stays where it is"),
        2);
}

TEST_F(Scripted, TheTourVisitsEveryStationWithItsCaptionAndHandsOverToTheFollowCamera) {
    HoverFollowCam& follow = cameraObject->AddComponent<HoverFollowCam>();
    // Switched off first, so that the enabled check after the tour can pass only if something
    // switched it on meanwhile.
    follow.SetEnabled(false);
    GameObject& tourObject = GameObject::Create("Tour");
    Cinematographer& tour = tourObject.AddComponent<Cinematographer>();
    const Vector3 stations[] = {{0, 20, 0}, {50, 20, 0}, {50, 20, 50}};
    for (int i = 0; i < 3; ++i) {
        tour.quaternions.emplace_back(
            &Marker("Station", &tourObject.transform(), stations[i], {20, 90.0f * i, 0}).transform());
        GameObject& caption = GameObject::Create("Caption");
        // Hidden at the start, so a caption seen active later was shown by the tour.
        caption.SetActive(false);
        tour.textUIObjects.emplace_back(&caption);
    }
    // Stations, captions and times are matched by index, so the three lists need the same length
    // and order. The stations end at 2, 6 and 10 seconds after the start.
    tour.timeAtEachObject = {2, 4, 4};
    Frame();
    tour.RollCamera();
    EXPECT_TRUE(tour.hasStarted);
    EXPECT_EQ(cameraObject->transform().position(), stations[0]);
    EXPECT_TRUE(tour.textUIObjects[0]->activeSelf());

    Seconds(2.1f);  // on to the second station, over three seconds, eased
    EXPECT_EQ(tour.currentIndex, 1);
    EXPECT_FALSE(tour.textUIObjects[0]->activeSelf());
    EXPECT_TRUE(tour.textUIObjects[1]->activeSelf());
    EXPECT_TRUE(tour.isLerping);
    Seconds(1.5f);
    // The move began at 2 seconds and it is now 3.6, so 1.6 of its 3 seconds have gone. At an even
    // pace that would be about 26.7 m.
    EXPECT_NEAR(cameraObject->transform().position().x, 27, 1.5f);  // eased: a little past half way
    Seconds(1.6f);
    EXPECT_FALSE(tour.isLerping);
    // Compared exactly: at the end of a move the camera stands on the station itself, not merely
    // close to it.
    EXPECT_EQ(cameraObject->transform().position(), stations[1]);

    // This brings the clock to 6.2 seconds, just past the 2 + 4 of the first two stations.
    Seconds(1.0f);  // four seconds at the second station, the move included
    EXPECT_EQ(tour.currentIndex, 2);
    // Now 10.3 seconds, past the total of 10, so the tour has ended, hidden its last caption and
    // handed over.
    Seconds(4.1f);
    EXPECT_FALSE(tour.hasStarted);
    EXPECT_FALSE(tour.textUIObjects[2]->activeSelf());
    EXPECT_TRUE(follow.enabled());

    // The station reached stays: rolling again starts at the last one.
    tour.RollCamera();
    EXPECT_EQ(tour.currentIndex, 2);
    EXPECT_EQ(cameraObject->transform().position(), stations[2]);
}

TEST_F(Scripted, ATourWithoutStationsDoesNotStart) {
    GameObject& tourObject = GameObject::Create("Tour");
    Cinematographer& tour = tourObject.AddComponent<Cinematographer>();
    // The fixture does supply a main camera, so it is the empty list of stations that stops the
    // tour.
    tour.RollCamera();
    EXPECT_FALSE(tour.hasStarted);
    EXPECT_TRUE(Log::Contains(
        LogLevel::Warning,
        "Cinematographer on 'Tour' has no station or no main camera to roll; the tour does not start"));
}

}  // namespace
}  // namespace camera_test
