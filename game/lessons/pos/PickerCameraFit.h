#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

// Keeps the top-down camera of the picker showing the whole ring of zones beside the lesson's side panel:
// the camera draws only the part of the screen right of `sidePanel`, and its orthographic view is sized
// so a circle of `fitRadius` metres around the boat fits that part on any screen. While `bottomPanel`
// shows (a hint at the foot of the water), the view widens and the ring moves up to fit above it, so the
// panel hides none of the zones while the water goes on under it.
class PickerCameraFit : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> sidePanel;
    engine::Ref<engine::RectTransform> bottomPanel;
    float fitRadius = 12;

    void LateUpdate() override;
    void Inspect(engine::Inspector& inspector) const override;

    // Fits the camera now (the scene builder does so once, before the first frame is drawn, with the
    // camera over the ring's centre).
    void Fit();

    // How far the ring's centre is moved up the screen, in metres.
    float ringLift() const { return _ringLift; }

private:
    bool _centreKnown = false;
    engine::Vector3 _centre{0};  // where the camera stands with nothing to make room for
    float _ringLift = 0;
};
