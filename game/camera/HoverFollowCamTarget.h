#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

// What the follow camera needs from the learner's boat: the point to look at, the chain of camera anchor
// points (the zoom points, nearest first) and the boat's speed. The target made most recently is the one
// the camera follows, so a boat swapped for another hands the camera over by being created.
class HoverFollowCamTarget : public engine::Behaviour {
public:
    // The current target, or none.
    static HoverFollowCamTarget* instance() { return _instance.get(); }

    // Scene wiring: the look-at point and the zoom points, all carried by the boat.
    void SetLookAtTarget(engine::Transform* lookAt) { _camLookAtTarget = lookAt; }
    void SetZoomPositions(std::vector<engine::Ref<engine::Transform>> points);

    // World position of the look-at point (the boat itself when none is set).
    engine::Vector3 lookAtTarget() const;
    int zoomPositionCount() const { return static_cast<int>(_zoomPositions.size()); }
    // Magnitude of the boat's velocity; 0 without a body.
    float speed() const;
    float zoomLevel() const { return _zoomLevel; }
    void SetZoomLevel(float level);
    // The anchor the camera trails, as last computed.
    engine::Vector3 camPosition() const { return _camPosition; }

    // Places the anchor on the chain of zoom points according to the zoom level.
    void UpdateCamPosition();

    void Awake() override;
    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    engine::Ref<engine::Transform> _camLookAtTarget;
    std::vector<engine::Ref<engine::Transform>> _zoomPositions;
    engine::Ref<engine::Rigidbody> _rigidbody;
    float _zoomLevel = 0;
    engine::Vector3 _camPosition{0};

    static inline engine::Ref<HoverFollowCamTarget> _instance;
};
