// The learner's fingers on the water orbit and zoom the view; fingers that came down on a button never do.

#include "FollowCamFixture.h"

namespace camera_test {
namespace {

using Touches = FollowCamTest;

TEST_F(Touches, AFingerThatStartsOnAButtonNeverOrbitsEvenOnTheWater) {
    Down(0, kOnButton);
    Frame();
    EXPECT_EQ(cam->blacklistedFingerIDs(), std::vector<int>{0});
    DragTo(0, kOnButton, {800, 300}, 10);
    EXPECT_FALSE(cam->cameraIsRotating());
    EXPECT_FALSE(cam->eligibleForDrag());
    EXPECT_TRUE(cam->validFingerIDs().empty());
    EXPECT_FLOAT_EQ(cam->desktopCameraRotation(), 0);

    // Once it lifts it is forgotten: the same finger down on the water orbits.
    Up(0, {800, 300});
    Frame();
    EXPECT_TRUE(cam->blacklistedFingerIDs().empty());
    Down(0, {500, 300});
    Frame();
    DragTo(0, {500, 300}, {700, 300}, 4);
    EXPECT_TRUE(cam->cameraIsRotating());
}

TEST_F(Touches, AButtonFingerStartsNoPinchWithAWaterFinger) {
    Down(0, kOnButton);
    Down(1, {600, 300});
    Frame();
    Move(0, {300, 300});
    Move(1, {700, 300});
    Frame();
    EXPECT_FALSE(cam->eligibleForPinch());
    EXPECT_EQ(cam->validFingerIDs(), std::vector<int>{1});
}

TEST_F(Touches, AFingerThatStartsOnTheWaterKeepsOrbitingOverAButton) {
    Down(0, {600, 300});
    Frame();
    DragTo(0, {600, 300}, {400, 300}, 4);
    ASSERT_TRUE(cam->cameraIsRotating());
    const float before = cam->desktopCameraRotation();
    DragTo(0, {400, 300}, kOnButton, 4);
    EXPECT_TRUE(cam->cameraIsRotating());
    EXPECT_TRUE(cam->blacklistedFingerIDs().empty());
    EXPECT_LT(cam->desktopCameraRotation(), before);  // still dragging left, over the button
}

// The orbit starts only once the accumulated sideways drag is more than 3 % of the screen width (1000 px).
TEST_F(Touches, ExactlyThreePercentOfTheWidthDoesNotStartAnOrbit) {
    struct Case {
        std::vector<float> steps;  // sideways moves, one a frame
        bool orbits;
    };
    const Case cases[] = {
        {{29}, false},    {{30}, false}, {{15, 15}, false},      {{31}, true},
        {{20, 11}, true}, {{-31}, true}, {{20, -20, 25}, false},  // the accumulated drag is what counts, not
                                                                  // the distance moved
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "first step " << c.steps.front() << ", " << c.steps.size() << " steps");
        Vector2 at{500, 300};
        Down(0, at);
        Frame();
        for (float step : c.steps) {
            at.x += step;
            Move(0, at);
            Frame();
        }
        EXPECT_EQ(cam->cameraIsRotating(), c.orbits);
        Up(0, at);
        Frames(2);
        if (cam->cameraIsRotating()) cam->StopCameraRotation();
        Frames(90);  // back to centre and unlocked
        ASSERT_TRUE(cam->canRotateCamera());
    }
}

TEST_F(Touches, SmallDragsOfSeparateTouchesDoNotAddUpToAnOrbit) {
    for (int i = 0; i < 3; ++i) {
        Down(0, {500, 300});
        Frame();
        Move(0, {520, 300});
        Frame();
        Up(0, {520, 300});
        Frames(40);
    }
    EXPECT_FALSE(cam->cameraIsRotating());
}

TEST_F(Touches, VerticalMovementDoesNotOrbit) {
    Down(0, {500, 300});
    Frame();
    DragTo(0, {500, 300}, {500, 550}, 5);
    EXPECT_FALSE(cam->cameraIsRotating());
    EXPECT_FLOAT_EQ(cam->desktopCameraRotation(), 0);
}

TEST_F(Touches, AFullWidthDragTurnsTheViewHalfWayRoundToTheRight) {
    Down(0, {10, 300});
    Frame();
    Move(0, {50, 300});  // starts the orbit; the drag so far is not counted
    Frame();
    ASSERT_TRUE(cam->cameraIsRotating());
    DragTo(0, {50, 300}, {550, 300}, 5);  // half the width
    EXPECT_NEAR(OrbitYaw(), 90.0f, 0.01f);
}

// A change of the two-finger distance of 60 pixels or more is one zoom step.
TEST_F(Touches, ExactlySixtyPixelsOfPinchZooms) {
    struct Case {
        float closer;  // how much nearer the fingers come
        int index;     // the zoom point afterwards
    };
    for (const Case c : {Case{59, 0}, Case{60, 1}, Case{-60, 0}}) {
        SCOPED_TRACE(c.closer);
        cam->SetCurrentZoomPositionIndex(0);
        Down(0, {400, 300});
        Down(1, {600, 300});
        Frame();
        EXPECT_TRUE(cam->eligibleForPinch());
        EXPECT_FLOAT_EQ(cam->startPinchDistance(), 200);
        Move(1, {600 - c.closer, 300});
        Frame();
        EXPECT_EQ(cam->currentZoomPositionIndex(), c.index);
        EXPECT_EQ(cam->zoomRoutineRunning(), c.closer == 60);
        Up(0, {400, 300});
        Up(1, {600 - c.closer, 300});
        Frames(40);
    }
}

TEST_F(Touches, APinchHeldPastTheThresholdStepsAgainOnceTheZoomHasRun) {
    Down(0, {400, 300});
    Down(1, {600, 300});
    Frame();
    Move(1, {520, 300});
    Frame();
    EXPECT_EQ(cam->currentZoomPositionIndex(), 1);
    Frames(10);
    EXPECT_EQ(cam->currentZoomPositionIndex(), 1);  // the zoom still runs
    Frames(30);
    EXPECT_EQ(cam->currentZoomPositionIndex(), 2);
    Frames(60);
    EXPECT_EQ(cam->currentZoomPositionIndex(), 2);  // the last point: it stays there
}

TEST_F(Touches, PinchingOutAtTheNearestPointChangesNothing) {
    Down(0, {400, 300});
    Down(1, {600, 300});
    Frame();
    Move(1, {700, 300});
    Frame();
    EXPECT_EQ(cam->currentZoomPositionIndex(), 0);
    EXPECT_FALSE(cam->zoomRoutineRunning());
    EXPECT_FLOAT_EQ(target->zoomLevel(), 0);
}

TEST_F(Touches, ASecondFingerDuringAnOrbitStartsNoPinch) {
    Down(0, {300, 300});
    Frame();
    DragTo(0, {300, 300}, {400, 300}, 2);
    ASSERT_TRUE(cam->cameraIsRotating());
    Down(1, {700, 300});
    Frame();
    Move(1, {600, 300});
    Move(0, {500, 300});
    Frame();
    EXPECT_FALSE(cam->eligibleForPinch());
    EXPECT_EQ(cam->currentZoomPositionIndex(), 0);
    EXPECT_TRUE(cam->cameraIsRotating());
    EXPECT_NEAR(OrbitYaw(), 150.0f / 1000.0f * 180.0f, 0.01f);  // the first finger still orbits
}

TEST_F(Touches, TheOrbitHoldsAfterTheFingerLiftsUntilADoubleTap) {
    Down(0, {300, 300});
    Frame();
    DragTo(0, {300, 300}, {700, 300}, 4);
    ASSERT_TRUE(cam->cameraIsRotating());
    const float yaw = OrbitYaw();
    Up(0, {700, 300});
    Frames(120);
    EXPECT_TRUE(cam->cameraIsRotating());
    EXPECT_NEAR(OrbitYaw(), yaw, 0.01f);

    // A later drag carries on from the held orbit.
    Down(0, {500, 300});
    Frame();
    DragTo(0, {500, 300}, {550, 300}, 1);
    EXPECT_NEAR(OrbitYaw(), yaw + 50.0f / 1000.0f * 180.0f, 0.01f);
    Up(0, {550, 300});
    Frame();

    // Tap, tap: the view swings back behind the boat and touches wait until it is within 20 degrees.
    Down(0, {500, 300});
    Frame();
    Up(0, {500, 300});
    Frame();
    Down(0, {500, 300});
    Frame();
    EXPECT_FALSE(cam->cameraIsRotating());
    EXPECT_FALSE(cam->canRotateCamera());
    Up(0, {500, 300});
    Frame();
    Down(0, {200, 300});
    Frame();
    DragTo(0, {200, 300}, {900, 300}, 3);  // ignored while the view swings back
    EXPECT_FALSE(cam->cameraIsRotating());
    Up(0, {900, 300});
    for (int i = 0; i < 120 && !cam->canRotateCamera(); ++i) Frame();
    EXPECT_TRUE(cam->canRotateCamera());
    EXPECT_LE(Quat::Angle(cam->cameraRotation(), Quat::identity), 20.0f);
    Frames(30);
    EXPECT_NEAR(Quat::Angle(cam->cameraRotation(), Quat::identity), 0.0f, 0.05f);
}

TEST_F(Touches, AFingerLiftedWhileTheViewRecentresDoesNotBanTheNextFinger) {
    Down(0, {300, 300});
    Frame();
    DragTo(0, {300, 300}, {800, 300}, 4);
    Down(1, kOnButton);
    Frame();
    ASSERT_EQ(cam->blacklistedFingerIDs(), std::vector<int>{1});
    // The view swings back; touches are not read meanwhile, so finger 1 lifts unseen.
    cam->StopCameraRotation();
    Up(0, {800, 300});
    Up(1, kOnButton);
    for (int i = 0; i < 120 && !cam->canRotateCamera(); ++i) Frame();
    ASSERT_TRUE(cam->canRotateCamera());
    // The next finger with the same number comes down on the water and must orbit.
    Down(1, {500, 300});
    Frame();
    EXPECT_TRUE(cam->blacklistedFingerIDs().empty());
    DragTo(1, {500, 300}, {700, 300}, 3);
    EXPECT_TRUE(cam->cameraIsRotating());
}

TEST_F(Touches, NoTargetNoInputAndNoMovement) {
    engine::Destroy(*boat);
    Frame();
    const Vector3 before = cam->transform().position();
    Down(0, {300, 300});
    Frame();
    DragTo(0, {300, 300}, {800, 300}, 4);
    EXPECT_FALSE(cam->cameraIsRotating());
    EXPECT_FALSE(cam->eligibleForDrag());
    Frames(30);
    EXPECT_EQ(cam->transform().position(), before);
}

TEST_F(Touches, CameraInputCanBeSwitchedOff) {
    cam->cameraInputEnabled = false;
    Down(0, {300, 300});
    Frame();
    DragTo(0, {300, 300}, {800, 300}, 4);
    EXPECT_FALSE(cam->cameraIsRotating());
}

}  // namespace
}  // namespace camera_test
