/*
 * Builds the main camera with its follow behaviour and can place it behind a boat at once. Both
 * functions work through HoverFollowCam: the first sets its look offset, the second reads it back
 * so the opening aim agrees.
 */
#include "game/camera/ChaseCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/camera/FollowCamRig.h"
#include "game/camera/HoverFollowCam.h"

engine::GameObject& CreateChaseCamera(ChaseLens lens) {
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    auto& cam = camera.AddComponent<engine::Camera>();
    cam.nearClipPlane = 0.3f;
    cam.farClipPlane = lens.farClipPlane;
    cam.fieldOfView = 58.0f;
    auto& follow = camera.AddComponent<HoverFollowCam>();
    follow.cameraMode = HoverFollowCam::CameraMode::Follow;
    follow.lookAtPlayer = true;
    follow.verticalLookOffset = 1.5f;
    follow.maxFocalLength = 58;
    follow.minFocalLength = lens.minFocalLength;
    follow.maxVelocityMagnitude = 10;
    // Looks for the player's boat on every update, so the camera may be created before the boat
    // exists.
    camera.AddComponent<FollowCamRigger>();
    return camera;
}

void SettleBehind(engine::GameObject& camera, const engine::GameObject& boat, const FollowCamRig& rig,
                  engine::Vector3 fallback) {
    const engine::Transform& b = boat.transform();
    float lookUp = 1.5f;
    if (const auto* follow = camera.GetComponent<HoverFollowCam>()) lookUp = follow->verticalLookOffset;
    camera.transform().SetPosition(b.TransformPoint(rig.zoomPoints.empty() ? fallback : rig.zoomPoints[0]));
    // The lift is added after the change to world space, so it stays vertical when the boat heels.
    camera.transform().LookAt(b.TransformPoint(rig.lookAt) + engine::Vector3(0, lookUp, 0));
}
