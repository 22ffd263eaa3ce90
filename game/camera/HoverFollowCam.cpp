#include "game/camera/HoverFollowCam.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/camera/HoverFollowCamTarget.h"
#include "game/sailing/NavBoatControl.h"

using engine::Input;
using engine::Quaternion;
using engine::Time;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;
using engine::Mathf::Clamp;
namespace Quat = engine::Quat;

namespace {

constexpr float kZoomDuration = 0.5f;
constexpr float kRecentreDegreesPerSecond = 180.0f;
constexpr float kUnlockAngle = 20.0f;
const Vector3 kPanAwayOffset{-50, 100, -50};

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

const Touch* FindTouch(const std::vector<Touch>& touches, int fingerId) {
    for (const Touch& t : touches) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

}  // namespace

void HoverFollowCam::Awake() {
    _validTouches.clear();
    _validFingerIDs.clear();
    _blacklistedFingerIDs.clear();
    ResetPinchDrag(true, true, true);
    _pivotStartRotation = Vector3(0);
    _crashSubscription =
        NavBoatControl::OnBoatCrash.Subscribe([this](NavBoatControl& boat) { HandleBoatCrash(boat); });
    _spawnSubscription =
        NavBoatControl::OnBoatSpawn.Subscribe([this](NavBoatControl& boat) { HandleBoatSpawn(boat); });
}

void HoverFollowCam::OnDestroy() {
    _crashSubscription.Unsubscribe();
    _spawnSubscription.Unsubscribe();
}

bool HoverFollowCam::IsFollowed(const NavBoatControl& boat) {
    const HoverFollowCamTarget* target = HoverFollowCamTarget::instance();
    return target && &target->gameObject() == &boat.gameObject();
}

void HoverFollowCam::HandleBoatCrash(const NavBoatControl& boat) {
    if (!IsFollowed(boat)) return;
    _awaitingRespawn = true;
    if (const HoverFollowCamTarget* target = HoverFollowCamTarget::instance())
        _wreckPoint = target->lookAtTarget() + Vector3(0, verticalLookOffset, 0);
}

void HoverFollowCam::HandleBoatSpawn(const NavBoatControl& boat) {
    if (!_awaitingRespawn || !IsFollowed(boat)) return;
    _awaitingRespawn = false;
    // The camera held still over the wreck; trailing from there would dive after the sunken hull and then
    // sweep the whole way to the respawn point. The cut waits for the camera's next move (at the latest,
    // late in this frame, before it turns to the boat), so that whoever raised the spawn has placed the
    // boat by then: a lesson that ends a sinking and sets the boat back itself is cut to the right place.
    _snapPending = isActiveAndEnabled();
}

void HoverFollowCam::ApplyPendingSnap() {
    if (!_snapPending) return;
    _snapPending = false;
    if (cameraMode == CameraMode::Follow) SnapToGoal();
}

void HoverFollowCam::OnEnable() {
    // Deactivating the camera stops its sequences; a lock that can no longer end must not outlive them.
    if (!_lockRoutine.running()) _canRotateCamera = true;
}

void HoverFollowCam::OnDisable() {
    // A cut for a respawn the camera was switched off for would come as a jolt much later.
    _snapPending = false;
}

HoverFollowCamTarget* HoverFollowCam::CurrentTarget() {
    HoverFollowCamTarget* target = HoverFollowCamTarget::instance();
    if (target && _adoptedTarget.get() != target) {
        _adoptedTarget = target;
        const int count = target->zoomPositionCount();
        _currentZoomPositionIndex = std::clamp(_currentZoomPositionIndex, 0, std::max(0, count - 1));
        // A zoom still running belongs to the old boat.
        StopCoroutine(_zoomRoutine);
        target->SetZoomLevel(
            count > 1 ? static_cast<float>(_currentZoomPositionIndex) / static_cast<float>(count - 1) : 0.0f);
        target->UpdateCamPosition();
    }
    return target;
}

engine::Camera* HoverFollowCam::OwnCamera() const {
    return GetComponent<engine::Camera>();
}

float HoverFollowCam::ScreenWidth() const {
    return std::max(1.0f, static_cast<float>(engine::Screen::width()));
}

// ---- input ----

void HoverFollowCam::Update() {
    if (!CurrentTarget() || !cameraInputEnabled) return;
    if (engine::Application::deviceKind() == engine::DeviceKind::Desktop) {
        CheckDesktopInput();
    } else {
        CheckTouches();
        CheckForPinchZoom();
        CheckForCameraRotation();
    }
}

void HoverFollowCam::CheckTouches() {
    if (!_canRotateCamera) return;
    _validTouches.clear();
    if (Input::touchCount() > 0 || Input::GetMouseButton(0)) {
        const std::vector<Touch> raw = Input::touches();
        FilterTouches(raw);
        CheckForNewPinchOrDrag();
        Touch first;
        const bool firstPresent =
            !_validFingerIDs.empty() && GetValidTouchByFingerID(_validFingerIDs[0], first);
        if (!(_eligibleForDrag && !_eligibleForPinch && !firstPresent)) return;
    }
    ResetPinchDrag(true, true, true);
}

void HoverFollowCam::CleanLists(const std::vector<Touch>& rawTouches) {
    for (const Touch& t : rawTouches) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            std::erase(_validFingerIDs, t.fingerId);
            std::erase(_blacklistedFingerIDs, t.fingerId);
        }
    }
    // A finger that lifted while touches were not being read (the view was recentring) never showed us
    // its last frame. Its identifier is reused by the next finger, which must not inherit the old one's ban.
    std::erase_if(_blacklistedFingerIDs, [&](int id) {
        const Touch* t = FindTouch(rawTouches, id);
        return !t || t->phase == TouchPhase::Began;
    });
}

void HoverFollowCam::FilterTouches(const std::vector<Touch>& rawTouches) {
    CleanLists(rawTouches);
    for (const Touch& t : rawTouches) {
        if (FingerIdIsBlacklisted(t.fingerId)) continue;
        // A finger that came down on the scene keeps control over buttons; one that came down on a
        // button never moves the camera.
        if (IsValidFingerID(t.fingerId) || !Input::IsPointerOverUI(t.fingerId)) {
            _validTouches.push_back(t);
            if (!IsValidFingerID(t.fingerId)) _validFingerIDs.push_back(t.fingerId);
        } else {
            _blacklistedFingerIDs.push_back(t.fingerId);
        }
    }
}

void HoverFollowCam::CheckForNewPinchOrDrag() {
    const size_t count = _validTouches.size();
    if (count >= 2) {
        if (_cameraIsRotating) return;  // no pinch during an orbit
        if (!_eligibleForPinch) {
            Touch a, b;
            if (_validFingerIDs.size() >= 2 && GetValidTouchByFingerID(_validFingerIDs[0], a) &&
                GetValidTouchByFingerID(_validFingerIDs[1], b)) {
                _startPinchDistance = glm::distance(a.position, b.position);
                _eligibleForPinch = true;
            }
        }
        ResetPinchDrag(false, false, true);
    } else if (count == 1 && !_eligibleForPinch) {
        Touch first;
        const bool found = !_validFingerIDs.empty() && GetValidTouchByFingerID(_validFingerIDs[0], first);
        if (_cameraIsRotating && found && first.tapCount > 1) StopCameraRotation();
        if (!_eligibleForDrag) {
            _dragStartPos = first.position;
            _eligibleForDrag = true;
            // A new drag with no orbit held starts counting afresh: small drags of earlier touches that never
            // became an orbit do not add up to one. A held orbit keeps its drag so that it carries on.
            if (!_cameraIsRotating) _desktopCameraRotation = 0;
        }
        ResetPinchDrag(false, true, false);
    } else {
        ResetPinchDrag(true, true, true);
    }
}

bool HoverFollowCam::GetValidTouchByFingerID(int fingerID, Touch& foundTouch) const {
    if (const Touch* t = FindTouch(_validTouches, fingerID)) {
        foundTouch = *t;
        return true;
    }
    return false;
}

bool HoverFollowCam::IsValidFingerID(int fingerID) const {
    return Contains(_validFingerIDs, fingerID);
}

bool HoverFollowCam::FingerIdIsBlacklisted(int fingerId) const {
    return Contains(_blacklistedFingerIDs, fingerId);
}

void HoverFollowCam::ResetPinchDrag(bool resetTouches, bool resetPinch, bool resetDrag) {
    if (resetTouches) {
        _validTouches.clear();
        _validFingerIDs.clear();
    }
    if (resetPinch) _eligibleForPinch = false;
    if (resetDrag) {
        _eligibleForDrag = false;
        _dragStartPos = Vector2(0);
    }
}

void HoverFollowCam::CheckForPinchZoom() {
    if (!_canRotateCamera || _cameraIsRotating || _zoomRoutine.running() || !_eligibleForPinch) return;
    Touch a, b;
    if (_validFingerIDs.size() < 2 || !GetValidTouchByFingerID(_validFingerIDs[0], a) ||
        !GetValidTouchByFingerID(_validFingerIDs[1], b)) {
        return;
    }
    const float d = _startPinchDistance - glm::distance(a.position, b.position);
    if (std::abs(d) < pinchDeltaThreshold) return;
    // Fingers moving together step out to a farther zoom point, apart step in. The start distance stays,
    // so a pinch held past the threshold steps again once this zoom has run.
    if (StepZoom(d > 0 ? +1 : -1)) _zoomRoutine = StartCoroutine(ZoomRoutine());
}

void HoverFollowCam::CheckForCameraRotation() {
    if (!_canRotateCamera || _eligibleForPinch || _zoomRoutine.running() || !_eligibleForDrag) return;
    Touch first;
    if (_validFingerIDs.empty() || !GetValidTouchByFingerID(_validFingerIDs[0], first)) return;
    const Vector2 p = first.position;
    _desktopCameraRotation += p.x - _dragStartPos.x;
    const Vector2 v{_desktopCameraRotation / ScreenWidth(), 0};
    if (_cameraIsRotating) {
        UpdateCameraRotationDestination(v);
    } else if (glm::length(v) > dragThreshold) {
        StartCameraRotation();
    }
    _dragStartPos = p;
}

void HoverFollowCam::StartCameraRotation() {
    _cameraIsRotating = true;
    // The orbit carries on from where the view is now (it may not be back behind the boat yet).
    _pivotStartRotation = Vector3(0, Quat::EulerAngles(_cameraRotation).y, 0);
    if (engine::Application::deviceKind() == engine::DeviceKind::Desktop) {
        _dragStartPos = Vector2(0);
    } else {
        Touch first;
        if (!_validFingerIDs.empty() && GetValidTouchByFingerID(_validFingerIDs[0], first)) {
            _dragStartPos = first.position;
        }
        _desktopCameraRotation = 0;
    }
}

void HoverFollowCam::UpdateCameraRotationDestination(Vector2 normailzedDragDistance) {
    // A drag across the whole screen turns the view half way round; to the right is a positive yaw.
    _cameraRotation = Quat::Euler(0, normailzedDragDistance.x * 180.0f + _pivotStartRotation.y, 0);
}

void HoverFollowCam::StopCameraRotation() {
    _eligibleForDrag = false;
    _cameraIsRotating = false;
    _dragStartPos = Vector2(0);
    StopCoroutine(_lockRoutine);
    _lockRoutine = StartCoroutine(LockRotationUntilCameraCentered());
}

engine::Coroutine HoverFollowCam::LockRotationUntilCameraCentered() {
    _canRotateCamera = false;
    while (Quat::Angle(_cameraRotation, Quat::identity) > kUnlockAngle) co_await engine::NextFrame{};
    _canRotateCamera = true;
}

bool HoverFollowCam::StepZoom(int direction) {
    const HoverFollowCamTarget* target = HoverFollowCamTarget::instance();
    const int last = target ? std::max(0, target->zoomPositionCount() - 1) : 0;
    _currentZoomPositionIndex += direction;
    if (_currentZoomPositionIndex > last) {
        _currentZoomPositionIndex = last;
        return false;
    }
    if (_currentZoomPositionIndex < 0) {
        _currentZoomPositionIndex = 0;
        return false;
    }
    return true;
}

engine::Coroutine HoverFollowCam::ZoomRoutine() {
    engine::Ref<HoverFollowCamTarget> target(HoverFollowCamTarget::instance());
    if (!target) co_return;
    const int count = target->zoomPositionCount();
    const float from = target->zoomLevel();
    const float to =
        count > 1 ? static_cast<float>(_currentZoomPositionIndex) / static_cast<float>(count - 1) : 0.0f;
    float elapsed = 0;
    // The level stops just short of `to`, by the last frame's share, as the zoom always has.
    while (elapsed < kZoomDuration) {
        if (!target) co_return;
        target->SetZoomLevel(from + (to - from) * elapsed / kZoomDuration);
        co_await engine::NextFrame{};
        elapsed += Time::deltaTime();
    }
}

void HoverFollowCam::CheckDesktopInput() {
    const float dt = Time::deltaTime();
    if (!_zoomRoutine.running()) {
        const float zoom = Input::GetAxis("Camera Zoom");
        if (zoom != 0) {
            // Zooming out (a negative axis) steps to a farther point.
            if (!StepZoom(zoom < 0 ? +1 : -1)) return;
            _zoomRoutine = StartCoroutine(ZoomRoutine());
        }
    }
    if (!_canRotateCamera) return;
    if (Input::GetAxis("Center Camera") > 0) {
        StopCameraRotation();
        _desktopCameraRotation = 0;
        return;
    }
    const float rotation = Input::GetAxis("Camera Rotation");
    if (rotation == 0) return;
    if (_cameraIsRotating) {
        _desktopCameraRotation += rotation * -DesktopCameraRotSpeed * dt;
        UpdateCameraRotationDestination({_desktopCameraRotation / ScreenWidth(), 0});
    } else {
        StartCameraRotation();
    }
}

// ---- movement ----

void HoverFollowCam::FixedUpdate() {
    if (fixedUpdate) UpdateCameraPosition();
}

void HoverFollowCam::LateUpdate() {
    if (!fixedUpdate) UpdateCameraPosition();
    ApplyPendingSnap();
    if (lookAtPlayer) {
        if (_awaitingRespawn) {
            // From where it held still, the camera watches the spot: the wreck settles and goes down in
            // view, instead of the camera tilting after it into empty water.
            transform().LookAt(_wreckPoint);
        } else if (const HoverFollowCamTarget* target = HoverFollowCamTarget::instance()) {
            transform().LookAt(target->lookAtTarget() + Vector3(0, verticalLookOffset, 0));
        }
    }
}

void HoverFollowCam::UpdateCameraPosition() {
    const float dt = Time::deltaTime();
    engine::Transform& self = transform();
    switch (cameraMode) {
        case CameraMode::Stationary:
            return;
        case CameraMode::LerpToDestination: {
            if (!_isPanningOut) return;
            const float f = lerpDuration > 0 ? (Time::time() - _lerpTimer) / lerpDuration : 1.0f;
            self.SetPosition(_startPosition + (_panAwayPosition - _startPosition) * Clamp(f, 0.0f, 1.0f));
            if (f >= 0.99f) _isPanningOut = false;
            return;
        }
        case CameraMode::Follow:
            break;
    }
    ApplyPendingSnap();
    HoverFollowCamTarget* target = CurrentTarget();
    if (!target) return;
    // The boat may have been moved since the target last looked (a respawn happens after the frame's
    // updates): trail where its anchor is now, not where it was.
    target->UpdateCamPosition();
    if (!_cameraIsRotating) {
        _cameraRotation =
            Quat::RotateTowards(_cameraRotation, Quat::identity, kRecentreDegreesPerSecond * dt);
    }
    // More than the whole gap in one step would overshoot and ring; a long frame simply arrives.
    const float share = Clamp(SmoothRate * dt, 0.0f, 1.0f);
    const Vector3 position = self.position();
    self.SetPosition(position + (Goal(*target) - position) * share);
    SetCameraFocalLength(target->speed());
}

Vector3 HoverFollowCam::Goal(const HoverFollowCamTarget& target) const {
    const Vector3 look = target.lookAtTarget();
    const Vector3 anchor = target.camPosition();
    if (ignoreYAxis) {
        // Level following: the horizontal goal swings about the look point; the camera keeps its height.
        const Vector3 flat = look + _cameraRotation * Vector3(anchor.x - look.x, 0, anchor.z - look.z);
        return {flat.x, transform().position().y, flat.z};
    }
    const Vector3 pivot = look + Vector3(0, verticalLookOffset, 0);
    return pivot + _cameraRotation * (anchor - pivot);
}

void HoverFollowCam::SnapToGoal() {
    HoverFollowCamTarget* target = CurrentTarget();
    if (!target) return;
    target->UpdateCamPosition();
    transform().SetPosition(Goal(*target));
    if (lookAtPlayer) transform().LookAt(target->lookAtTarget() + Vector3(0, verticalLookOffset, 0));
}

void HoverFollowCam::SetCameraFocalLength(float velocity) {
    engine::Camera* camera = OwnCamera();
    if (!camera) return;
    const float speedShare =
        maxVelocityMagnitude > 0 ? Clamp(velocity / maxVelocityMagnitude, 0.0f, 1.0f) : 1.0f;
    const float wanted = maxFocalLength + (minFocalLength - maxFocalLength) * speedShare;
    camera->fieldOfView += (wanted - camera->fieldOfView) * Clamp(2.0f * Time::deltaTime(), 0.0f, 1.0f);
}

void HoverFollowCam::SetCurrentZoomPositionIndex(int index) {
    _currentZoomPositionIndex = std::max(0, index);
    _adoptedTarget.reset();  // applied (and clamped) as the target is taken up again
    CurrentTarget();
}

void HoverFollowCam::PanOut() {
    _lerpTimer = Time::time();
    _isPanningOut = true;
    _startPosition = transform().position();
    _panAwayPosition = _startPosition + kPanAwayOffset;
    cameraMode = CameraMode::LerpToDestination;
}

void HoverFollowCam::Inspect(engine::Inspector& out) const {
    out.Field("cameraMode", cameraMode);
    out.Field("cameraRotation", _cameraRotation);
    out.Field("cameraIsRotating", _cameraIsRotating);
    out.Field("canRotateCamera", _canRotateCamera);
    out.Field("desktopCameraRotation", _desktopCameraRotation);
    out.Field("pivotStartRotation", _pivotStartRotation);
    out.Field("dragStartPos", _dragStartPos);
    out.Field("startPinchDistance", _startPinchDistance);
    out.Field("eligibleForDrag", _eligibleForDrag);
    out.Field("eligibleForPinch", _eligibleForPinch);
    out.Field("validFingerIDs", _validFingerIDs);
    out.Field("blacklistedFingerIDs", _blacklistedFingerIDs);
    out.Field("currentZoomPositionIndex", _currentZoomPositionIndex);
    out.Field("zoomRoutine", _zoomRoutine.running());
    out.Field("isPanningOut", _isPanningOut);
    out.Field("awaitingRespawn", _awaitingRespawn);
    out.Field("snapPending", _snapPending);
    out.Field("lerpTimer", _lerpTimer);
    if (const engine::Camera* camera = OwnCamera()) out.Field("fieldOfView", camera->fieldOfView);
}
