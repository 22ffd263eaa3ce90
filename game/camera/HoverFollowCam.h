#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"

namespace engine {
class Camera;
}

class HoverFollowCamTarget;
class NavBoatControl;

// The follow camera on the scene's main camera. It trails the current target's anchor with exponential
// smoothing and widens its view as the boat speeds up. The learner orbits the view around the boat (one
// finger dragged sideways, or the "Camera Rotation" input), steps between the zoom points (a pinch, or
// "Camera Zoom") and swings the view back behind the boat (a double tap, or "Center Camera"). The boats
// write `cameraMode` to hold the camera still while they sink; when the followed boat comes back after a
// crash the camera cuts to its place behind it rather than sweeping across the water from the wreck.
class HoverFollowCam : public engine::Behaviour {
public:
    enum class CameraMode { Follow = 0, Stationary = 1, LerpToDestination = 2 };

    // ---- settings ----
    CameraMode cameraMode = CameraMode::Stationary;
    bool ignoreYAxis = false;
    bool lookAtPlayer = false;
    bool fixedUpdate = true;
    bool cameraInputEnabled = true;
    float verticalLookOffset = 5;
    float minFocalLength = 95;  // the field of view at speed: the wider one
    float maxFocalLength = 80;  // the field of view at rest
    float maxVelocityMagnitude = 10;
    float lerpDuration = 15;
    float dragThreshold = 0.03f;     // of the screen width
    float pinchDeltaThreshold = 60;  // pixels
    static constexpr float SmoothRate = 4;
    static constexpr float DesktopCameraRotSpeed = 600;

    // ---- working state, read-only to others ----
    engine::Quaternion cameraRotation() const { return _cameraRotation; }
    bool cameraIsRotating() const { return _cameraIsRotating; }
    bool canRotateCamera() const { return _canRotateCamera; }
    float desktopCameraRotation() const { return _desktopCameraRotation; }
    engine::Vector3 pivotStartRotation() const { return _pivotStartRotation; }
    engine::Vector2 dragStartPos() const { return _dragStartPos; }
    bool eligibleForDrag() const { return _eligibleForDrag; }
    bool eligibleForPinch() const { return _eligibleForPinch; }
    float startPinchDistance() const { return _startPinchDistance; }
    const std::vector<engine::Touch>& validTouches() const { return _validTouches; }
    const std::vector<int>& validFingerIDs() const { return _validFingerIDs; }
    const std::vector<int>& blacklistedFingerIDs() const { return _blacklistedFingerIDs; }
    int currentZoomPositionIndex() const { return _currentZoomPositionIndex; }
    bool zoomRoutineRunning() const { return _zoomRoutine.running(); }
    bool isPanningOut() const { return _isPanningOut; }
    engine::Vector3 startPosition() const { return _startPosition; }
    engine::Vector3 panAwayPosition() const { return _panAwayPosition; }
    float lerpTimer() const { return _lerpTimer; }

    // Puts the view on a zoom point at once (a scene's starting view); clamped to the target's points.
    void SetCurrentZoomPositionIndex(int index);

    // Starts the one-way lift away from the scene and switches to LerpToDestination.
    void PanOut();

    // Puts the camera on its goal by the current target at once, facing the look point when it looks at
    // the player: the place the follow motion would settle in, with the orbit as it stands.
    void SnapToGoal();

    // ---- the steps of a frame; public so that a scene or a test can drive them one by one ----
    void CheckDesktopInput();
    void CheckTouches();
    void FilterTouches(const std::vector<engine::Touch>& rawTouches);
    void CleanLists(const std::vector<engine::Touch>& rawTouches);
    void CheckForNewPinchOrDrag();
    // This frame's touch of that finger among the valid touches.
    bool GetValidTouchByFingerID(int fingerID, engine::Touch& foundTouch) const;
    bool IsValidFingerID(int fingerID) const;
    bool FingerIdIsBlacklisted(int fingerId) const;
    void ResetPinchDrag(bool resetTouches, bool resetPinch, bool resetDrag);
    void CheckForPinchZoom();
    void CheckForCameraRotation();
    void StartCameraRotation();
    void UpdateCameraRotationDestination(engine::Vector2 normailzedDragDistance);
    void StopCameraRotation();
    // Advances the camera by this frame's or physics step's time (Time::deltaTime()).
    void UpdateCameraPosition();
    void SetCameraFocalLength(float velocity);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    engine::Coroutine LockRotationUntilCameraCentered();
    engine::Coroutine ZoomRoutine();
    // Steps the zoom index by one (+1 farther, -1 nearer); false when that would leave the chain, in which
    // case the index stays at its end and no zoom starts.
    bool StepZoom(int direction);
    // Where the follow motion heads for: the target's anchor swung by the orbit about the pivot. With
    // `ignoreYAxis` the goal keeps the camera's own height.
    engine::Vector3 Goal(const HoverFollowCamTarget& target) const;
    // Whether the boat is the one the camera follows.
    static bool IsFollowed(const NavBoatControl& boat);
    void HandleBoatCrash(const NavBoatControl& boat);
    void HandleBoatSpawn(const NavBoatControl& boat);
    // Makes the cut a respawn asked for, if the camera is still following.
    void ApplyPendingSnap();
    // A boat swapped for another brings a new target; it takes the zoom step the learner had chosen.
    HoverFollowCamTarget* CurrentTarget();
    engine::Camera* OwnCamera() const;
    float ScreenWidth() const;

    engine::Quaternion _cameraRotation{1, 0, 0, 0};
    bool _cameraIsRotating = false;
    bool _canRotateCamera = true;
    float _desktopCameraRotation = 0;
    engine::Vector3 _pivotStartRotation{0};
    engine::Vector2 _dragStartPos{0};
    bool _eligibleForDrag = false;
    bool _eligibleForPinch = false;
    float _startPinchDistance = 0;
    std::vector<engine::Touch> _validTouches;
    std::vector<int> _validFingerIDs;
    std::vector<int> _blacklistedFingerIDs;
    int _currentZoomPositionIndex = 0;
    engine::CoroutineHandle _zoomRoutine;
    engine::CoroutineHandle _lockRoutine;
    engine::Vector3 _startPosition{0};
    engine::Vector3 _wreckPoint{0};  // where the boat struck: the camera keeps looking there while it sinks
    engine::Vector3 _panAwayPosition{0};
    float _lerpTimer = 0;
    bool _isPanningOut = false;
    engine::Ref<HoverFollowCamTarget> _adoptedTarget;
    // The followed boat crashed; its next spawn is the respawn the camera cuts to.
    bool _awaitingRespawn = false;
    bool _snapPending = false;  // the followed boat has respawned; cut to it at the next move
    engine::Subscription _crashSubscription;
    engine::Subscription _spawnSubscription;
};
