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
    // The camera asks for the anchor every physics step, so the chain is walked in place. Zoom points
    // that have gone are skipped, as if the chain were made of the others.
    const auto point = [this](int wanted) {
        int index = 0;
        for (const auto& p : _zoomPositions) {
            if (!p) continue;
            if (index++ == wanted) return p->position();
        }
        return Vector3(0);
    };
    const int count = static_cast<int>(
        std::count_if(_zoomPositions.begin(), _zoomPositions.end(), [](const auto& p) { return bool(p); }));
    if (count == 0) {
        // No anchors at all: hover over the look-at point rather than at the world origin.
        _camPosition = lookAtTarget();
        return;
    }
    if (count == 1) {
        _camPosition = point(0);
        return;
    }
    // Level k / (N - 1) sits exactly on point k; between two points the anchor moves in a straight line.
    const int segments = count - 1;
    const float along = _zoomLevel * static_cast<float>(segments);
    const int k = std::clamp(static_cast<int>(std::floor(along)), 0, segments - 1);
    const float t = along - static_cast<float>(k);
    const Vector3 from = point(k);
    _camPosition = from + (point(k + 1) - from) * t;
}

void HoverFollowCamTarget::Inspect(engine::Inspector& out) const {
    out.Field("lookAtTarget", lookAtTarget());
    out.Field("zoomPositionCount", zoomPositionCount());
    out.Field("zoomLevel", _zoomLevel);
    out.Field("camPosition", _camPosition);
    out.Field("speed", speed());
    out.Field("isInstance", _instance.get() == this);
}
