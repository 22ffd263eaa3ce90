#include "game/camera/HoverFollowCamTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

using engine::Vector3;

void HoverFollowCamTarget::Awake() {
    _instance = this;
    _rigidbody = GetComponent<engine::Rigidbody>();
    UpdateCamPosition();
}

void HoverFollowCamTarget::Update() {
    UpdateCamPosition();
}

void HoverFollowCamTarget::SetZoomPositions(std::vector<engine::Ref<engine::Transform>> points) {
    _zoomPositions = std::move(points);
    UpdateCamPosition();
}

Vector3 HoverFollowCamTarget::lookAtTarget() const {
    if (engine::Transform* lookAt = _camLookAtTarget.get()) return lookAt->position();
    return transform().position();
}

float HoverFollowCamTarget::speed() const {
    const engine::Rigidbody* body = _rigidbody.get();
    return body ? engine::Vec::Magnitude(body->velocity()) : 0.0f;
}

void HoverFollowCamTarget::SetZoomLevel(float level) {
    // A level that is not a number would poison the anchor; it counts as the nearest point.
    _zoomLevel = std::isnan(level) ? 0.0f : engine::Mathf::Clamp01(level);
    UpdateCamPosition();
}

void HoverFollowCamTarget::UpdateCamPosition() {
    std::vector<Vector3> points;
    points.reserve(_zoomPositions.size());
    for (const auto& point : _zoomPositions) {
        if (point) points.push_back(point->position());
    }
    if (points.empty()) {
        // No anchors at all: hover over the look-at point rather than at the world origin.
        _camPosition = lookAtTarget();
        return;
    }
    if (points.size() == 1) {
        _camPosition = points.front();
        return;
    }
    // Level k / (N - 1) sits exactly on point k; between two points the anchor moves in a straight line.
    const int segments = static_cast<int>(points.size()) - 1;
    const float along = _zoomLevel * static_cast<float>(segments);
    const int k = std::clamp(static_cast<int>(std::floor(along)), 0, segments - 1);
    const float t = along - static_cast<float>(k);
    _camPosition = points[k] + (points[k + 1] - points[k]) * t;
}

void HoverFollowCamTarget::Inspect(engine::Inspector& out) const {
    out.Field("lookAtTarget", lookAtTarget());
    out.Field("zoomPositionCount", zoomPositionCount());
    out.Field("zoomLevel", _zoomLevel);
    out.Field("camPosition", _camPosition);
    out.Field("speed", speed());
    out.Field("isInstance", _instance.get() == this);
}
