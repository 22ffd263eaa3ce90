// The follow camera on a desktop: the rotation, centre and zoom inputs; and how it trails the boat, widens
// its view with speed, holds still, cuts to the boat after a respawn and pans out.

#include <cmath>

#include "FollowCamFixture.h"
#include "engine/core/Time.h"
#include "game/sailing/BoatPolars.h"
#include "game/sailing/NavBoatControl.h"

namespace camera_test {
namespace {

// The screen width matters to the orbit: 1920 pixels of movement turn the view 180 degrees.
class Desktop : public FollowCamTest {
protected:
    Desktop() : FollowCamTest(DeviceKind::Desktop, 1920, 1080) {}
};

TEST_F(Desktop, HoldingTheRotationInputTurnsTheViewAtSixHundredPixelsASecond) {
    script.SetAxis("Camera Rotation", 1);
    Frame();  // the first frame only starts the orbit
    ASSERT_TRUE(cam->cameraIsRotating());
    EXPECT_FLOAT_EQ(cam->desktopCameraRotation(), 0);
    Frames(30);
    // Thirty frames at 60 a second are half a second, so the input moves 300 pixels, which over a
    // width of 1920 is a yaw of 28.125 degrees, here negative.
    const float expected = -600.0f * 30.0f / 60.0f;  // the opposite sense to a rightward drag
    EXPECT_NEAR(cam->desktopCameraRotation(), expected, 0.05f);
    EXPECT_NEAR(OrbitYaw(), expected / 1920.0f * 180.0f, 0.01f);

    // The centre input swings it back; the inputs wait until the view is within 20 degrees of centre.
    script.SetAxis("Camera Rotation", 0);
    script.SetAxis("Center Camera", 1);
    // One frame is enough to end the orbit and clear its pixel count, though the view itself still
    // has to swing back.
    Frame();
    EXPECT_FALSE(cam->cameraIsRotating());
    EXPECT_FLOAT_EQ(cam->desktopCameraRotation(), 0);
    script.SetAxis("Center Camera", 0);
    Frames(60);
    EXPECT_TRUE(cam->canRotateCamera());
    EXPECT_NEAR(Quat::Angle(cam->cameraRotation(), Quat::identity), 0.0f, 0.05f);
}

TEST_F(Desktop, ZoomInputStepsOnePointPerZoomAndStopsAtTheEnds) {
    script.SetAxis("Camera Zoom", -1);  // out: farther
    Frame();
    EXPECT_EQ(cam->currentZoomPositionIndex(), 1);
    // A zoom lasts about 30 frames and a held input starts another only when it has ended: after
    // 21 frames the index is still 1, after 41 it is 2. There it stays, at the last point.
    Frames(20);
    EXPECT_EQ(cam->currentZoomPositionIndex(), 1);  // one step per zoom sequence
    Frames(20);
    EXPECT_EQ(cam->currentZoomPositionIndex(), 2);
    Frames(60);
    EXPECT_EQ(cam->currentZoomPositionIndex(), 2);
    script.SetAxis("Camera Zoom", 1);  // in: nearer
    Frames(20);
    EXPECT_EQ(cam->currentZoomPositionIndex(), 1);
}

TEST_F(Desktop, AZoomPastTheEndIgnoresThatFramesOrbitAndCentreInputs) {
    // The refused zoom starts no routine, yet it uses up the frame: the rotation held at the same
    // time takes effect only once the zoom input is released.
    script.SetAxis("Camera Zoom", 1);  // already at the nearest point
    script.SetAxis("Camera Rotation", 1);
    Frame();
    EXPECT_EQ(cam->currentZoomPositionIndex(), 0);
    EXPECT_FALSE(cam->zoomRoutineRunning());
    EXPECT_FALSE(cam->cameraIsRotating());
    script.SetAxis("Camera Zoom", 0);
    Frame();
    EXPECT_TRUE(cam->cameraIsRotating());
}

TEST_F(Desktop, ZoomingToTheSecondPointMovesTheAnchorOverHalfASecond) {
    const Vector3 first{0, 4, -10}, second{0, 8, -20};
    target->SetZoomPositions({boat->transform().Find("ZoomPoint0"), boat->transform().Find("ZoomPoint1")});
    script.SetAxis("Camera Zoom", -1);
    Frame();
    script.SetAxis("Camera Zoom", 0);
    EXPECT_FLOAT_EQ(target->zoomLevel(), 0);  // the first frame of the zoom sets level 0
    // Each frame adds 1/30, so 15 frames after the one that set level 0 the level is 0.5 and the
    // anchor is midway, at (0, 6, -15).
    Frames(15);
    EXPECT_NEAR(target->zoomLevel(), 0.5f, 0.001f);
    EXPECT_NEAR(glm::distance(target->camPosition(), first + (second - first) * 0.5f), 0, 0.01f);
    Frames(20);
    EXPECT_FALSE(cam->zoomRoutineRunning());
    // It stops just short of the point, by the last frame's share.
    EXPECT_NEAR(target->zoomLevel(), 29.0f / 30.0f, 1.0f / 30.0f + 1e-3f);
    EXPECT_LT(target->zoomLevel(), 1.0f);
}

// The level runs from 0 at the first point to 1 at the last, a span that a single point does not
// have, so a held input must leave index and level at 0.
TEST_F(Desktop, WithOneZoomPointTheLevelStaysZero) {
    target->SetZoomPositions({boat->transform().Find("ZoomPoint1")});
    script.SetAxis("Camera Zoom", -1);
    Frames(40);
    EXPECT_EQ(cam->currentZoomPositionIndex(), 0);
    EXPECT_FLOAT_EQ(target->zoomLevel(), 0);
    EXPECT_EQ(target->camPosition(), Vector3(0, 8, -20));
}

using Follow = FollowCamTest;

TEST_F(Follow, EachStepTakesFourTimesTheStepOfTheRemainingDistance) {
    cam->fixedUpdate = false;  // one step a frame, late in the frame
    cam->transform().SetPosition({10, 4, -10});
    Frame();
    // One frame is 1/60 s, so x goes from 10 to about 9.33. Only x starts away from the anchor, so
    // y must not change.
    const float share = 4.0f / 60.0f;
    EXPECT_NEAR(cam->transform().position().x, 10.0f - 10.0f * share, 1e-4f);
    EXPECT_NEAR(cam->transform().position().y, 4.0f, 1e-4f);
}

TEST_F(Follow, IgnoringTheHeightFollowsOnlyAcrossTheWater) {
    cam->fixedUpdate = false;
    cam->ignoreYAxis = true;
    cam->transform().SetPosition({10, 30, -10});
    // Each frame leaves 14/15 of the gap, so after 120 frames the 10 m across has shrunk to about
    // 3 mm, while the height never moves towards the anchor's 4.
    Frames(120);
    EXPECT_NEAR(cam->transform().position().x, 0, 0.01f);
    EXPECT_FLOAT_EQ(cam->transform().position().y, 30);
}

TEST_F(Follow, TheFieldOfViewWidensWithSpeed) {
    struct Case {
        float speed;
        float fieldOfView;
    };
    // The view is 80 degrees at rest and gains 1.5 for each unit of speed up to 10, then stays at
    // 95. Six seconds let the easing settle before each check.
    for (const Case c : {Case{0, 80}, Case{5, 87.5f}, Case{10, 95}, Case{25, 95}}) {
        SCOPED_TRACE(c.speed);
        body->SetVelocity({0, 0, c.speed});
        Seconds(6);
        EXPECT_NEAR(camera->fieldOfView, c.fieldOfView, 0.05f);
    }
}

TEST_F(Follow, TheFieldOfViewEasesAtTwiceTheStepOfTheGap) {
    cam->fixedUpdate = false;
    camera->fieldOfView = 60;
    Frame();
    EXPECT_NEAR(camera->fieldOfView, 60 + 20 * (2.0f / 60.0f), 1e-3f);
}

TEST_F(Follow, WhileStationaryTheCameraHoldsStillAndFollowsAgainAfterwards) {
    cam->cameraMode = HoverFollowCam::CameraMode::Stationary;
    const Vector3 held = cam->transform().position();
    body->SetVelocity({0, 0, 5});
    Seconds(2);
    EXPECT_EQ(cam->transform().position(), held);
    cam->cameraMode = HoverFollowCam::CameraMode::Follow;
    // The boat is stopped because a camera that closes a share of the gap each step trails a
    // moving target: at a speed of 5 it would stay over 1 m behind.
    body->SetVelocity({0, 0, 0});
    Seconds(4);
    EXPECT_NEAR(glm::distance(cam->transform().position(), target->camPosition()), 0, 0.05f);
}

TEST_F(Follow, AfterACrashTheCameraCutsToTheBoatWhereverItWasPutBack) {
    struct Case {
        const char* how;
        bool setBackByALesson;  // the lesson ends the sinking early and places the boat itself
        Vector3 at;
        float heading;
    } cases[] = {
        {"at its respawn point", false, {200, 0, 50}, 90},
        {"by a lesson", true, {-150, 0, 80}, 200},
    };
    boat->AddComponent<DaySailorPolars>();
    NavBoatControl& control = boat->AddComponent<NavBoatControl>();
    Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        control.respawnTransform()->SetPositionAndRotation(c.at, Quat::Euler(0, c.heading, 0));
        control.Sink();
        if (c.setBackByALesson) {
            Seconds(1);
            control.StopSinking(false);
            boat->transform().SetPositionAndRotation(c.at, Quat::Euler(0, c.heading, 0));
        }
        for (int i = 0; i < 300 && control.isSinking(); ++i) Frame();
        ASSERT_FALSE(control.isSinking());
        // A camera that glided would still have about an eighth of the way to go after 30 frames;
        // a cut must be within 1 mm from the first frame on.
        for (int i = 0; i < 30; ++i) {
            Frame();
            EXPECT_NEAR(glm::distance(cam->transform().position(), target->camPosition()), 0, 1e-3f) << i;
        }
        // The anchor sits 10 m behind and 4 m above the boat as turned by its heading: for 90
        // degrees at (200, 0, 50) that is (190, 4, 50).
        EXPECT_NEAR(
            glm::distance(target->camPosition(), c.at + Quat::Euler(0, c.heading, 0) * Vector3(0, 4, -10)), 0,
            1e-3f);
    }
}

TEST_F(Follow, TheOrbitSwingsTheCameraAboutThePivotAboveTheBoat) {
    cam->fixedUpdate = false;
    cam->verticalLookOffset = 5;
    cam->StartCameraRotation();
    cam->UpdateCameraRotationDestination({0.5f, 0});  // 90 degrees to the right
    Seconds(5);
    // The anchor 10 m astern and 1 m below the pivot turns clockwise seen from above: from astern (-Z) to
    // the port side (-X).
    EXPECT_NEAR(cam->transform().position().x, -10, 0.05f);
    EXPECT_NEAR(cam->transform().position().z, 0, 0.05f);
    EXPECT_NEAR(cam->transform().position().y, 4, 0.05f);
}

TEST_F(Follow, LookingAtTheBoatAimsAboveItByTheLookOffset) {
    cam->lookAtPlayer = true;
    cam->verticalLookOffset = 2;
    Frames(3);
    const Vector3 aim = Vector3(0, 2, 0) - cam->transform().position();
    EXPECT_NEAR(Vec::Angle(cam->transform().forward(), aim), 0, 0.05f);
}

TEST_F(Follow, ThePanOutClimbsAwayAndStopsOnceNinetyNinePercentHavePassed) {
    const Vector3 start = cam->transform().position();
    cam->PanOut();
    EXPECT_EQ(cam->cameraMode, HoverFollowCam::CameraMode::LerpToDestination);
    EXPECT_EQ(cam->panAwayPosition(), start + Vector3(-50, 100, -50));
    // Half of a 15 second pan covers half the way; the tolerance of 0.6 m allows for about four
    // frames of travel at roughly 0.14 m each.
    Seconds(7.5f);
    EXPECT_NEAR(glm::distance(cam->transform().position(), start + Vector3(-25, 50, -25)), 0, 0.6f);
    Seconds(7.5f);
    EXPECT_FALSE(cam->isPanningOut());
    const Vector3 stopped = cam->transform().position();
    // The pan ends without a jump to its destination: past 99% of the 100 m climb the camera rests
    // where it is, and the mode stays LerpToDestination, so it does not go back to following.
    EXPECT_GE(stopped.y - start.y, 98.99f);
    Seconds(2);
    EXPECT_EQ(cam->transform().position(), stopped);
    EXPECT_EQ(cam->cameraMode, HoverFollowCam::CameraMode::LerpToDestination);
}

TEST_F(Follow, ANewBoatTakesOverTheCameraAtTheChosenZoomPoint) {
    // The chosen index outlives the change of boat: 2 is the last point of the first boat, but the
    // new rig has only two points, so it becomes 1, and level 1 again means the last point.
    cam->SetCurrentZoomPositionIndex(2);
    Frame();
    EXPECT_FLOAT_EQ(target->zoomLevel(), 1);
    GameObject& other = GameObject::Create("OtherBoat");
    other.transform().SetPosition({100, 0, 0});
    FollowCamRig rig;
    rig.zoomPoints = {{0, 2, -5}, {0, 4, -10}};
    HoverFollowCamTarget& next = AttachFollowCamTarget(other, rig);
    EXPECT_EQ(HoverFollowCamTarget::instance(), &next);
    Frame();
    EXPECT_EQ(cam->currentZoomPositionIndex(), 1);  // clamped to the new boat's last point
    EXPECT_FLOAT_EQ(next.zoomLevel(), 1);
    Seconds(5);
    EXPECT_NEAR(glm::distance(cam->transform().position(), Vector3(100, 4, -10)), 0, 0.05f);
}

}  // namespace
}  // namespace camera_test
