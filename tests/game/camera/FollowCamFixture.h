/*
 * Builds, in its constructor, the small scene that the touch tests start from, and turns finger
 * gestures into input for it. Device kind and screen size are set before any object exists; then
 * come the boat with its target, the camera and the canvas with its button, and one frame runs
 * before the test body begins. Touch and its three short forms only queue an event, so a test
 * calls Frame afterwards to let the camera read it, while DragTo spreads a movement over several
 * frames by itself.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/camera/FollowCamRig.h"
#include "game/camera/HoverFollowCam.h"
#include "game/camera/HoverFollowCamTarget.h"
#include "support/EngineTest.h"
#include "support/Gestures.h"

namespace camera_test {

using namespace engine;

// A boat with three zoom points (10, 20 and 40 m astern), the main camera with the follow camera on it,
// and an interface with one button over the lower-left corner of a 1000 x 600 screen.
class FollowCamTest : public testing_support::EngineTest {
protected:
    // The exact centre of the button, whose rectangle spans 0 to 200 across and 0 to 100 up.
    static constexpr Vector2 kOnButton{100, 50};

    explicit FollowCamTest(DeviceKind device = DeviceKind::Handheld, int width = 1000, int height = 600) {
        Application::SetDeviceKind(device);
        Screen::SetSize(width, height);
        UiSystem::SetScreenSize({static_cast<float>(width), static_cast<float>(height)});

        boat = &GameObject::Create("Boat");
        body = &boat->AddComponent<Rigidbody>();
        // With gravity on, the boat would fall during a test and take the zoom points down with
        // it.
        body->SetUseGravity(false);
        FollowCamRig rig;
        rig.lookAt = {0, 0, 0};
        // Height and distance grow in the same ratio (4/10, 8/20, 16/40), so the three points lie
        // on one line through the look-at point and zooming does not tilt the view.
        rig.zoomPoints = {{0, 4, -10}, {0, 8, -20}, {0, 16, -40}};
        target = &AttachFollowCamTarget(*boat, rig);

        GameObject& cameraObject = GameObject::Create("Main Camera");
        cameraObject.tag = "MainCamera";
        camera = &cameraObject.AddComponent<Camera>();
        cam = &cameraObject.AddComponent<HoverFollowCam>();
        cam->cameraMode = HoverFollowCam::CameraMode::Follow;
        // The boat stands at the origin, so this is already the nearest zoom point and the camera
        // has no way to travel first.
        cameraObject.transform().SetPosition({0, 4, -10});

        GameObject& canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
        canvasObject.AddComponent<Canvas>();
        GameObject& buttonObject = GameObject::CreateWith<RectTransform>("Button", &canvasObject.transform());
        auto& rect = static_cast<RectTransform&>(buttonObject.transform());
        // Both anchors coincide in the corner, which makes the size delta below the button's
        // actual size.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({200, 100});
        rect.SetAnchoredPosition({0, 0});
        buttonObject.AddComponent<Image>();
        buttonObject.AddComponent<Button>();
        Frame();
    }

    void Touch(int finger, PointerAction action, Vector2 at) {
        // ASSERT_TRUE returns from this helper only: a refused event fails the test, but the test
        // body runs on.
        ASSERT_TRUE(InputState::Current().QueueTouch(finger, action, at));
    }
    void Down(int finger, Vector2 at) { Touch(finger, PointerAction::Down, at); }
    void Move(int finger, Vector2 at) { Touch(finger, PointerAction::Move, at); }
    void Up(int finger, Vector2 at) { Touch(finger, PointerAction::Up, at); }
    // A drag of one finger from `from` to `to` in `steps` frames, the finger still down at the end.
    void DragTo(int finger, Vector2 from, Vector2 to, int steps) {
        testing_support::MoveTouch(*engine, script, finger, from, to, steps);
    }

    // The orbit's yaw in -180..180 degrees.
    float OrbitYaw() const {
        float y = Quat::EulerAngles(cam->cameraRotation()).y;
        // For example 270 becomes -90, while exactly 180 stays 180.
        return y > 180 ? y - 360 : y;
    }

    ScriptedInput script;
    GameObject* boat = nullptr;
    Rigidbody* body = nullptr;
    HoverFollowCamTarget* target = nullptr;
    Camera* camera = nullptr;
    HoverFollowCam* cam = nullptr;
};

}  // namespace camera_test
