#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

// Keeps the top-down camera of the picker showing the whole ring of zones beside the lesson's side panel:
// the camera draws only the part of the screen right of `sidePanel`, and its orthographic view is sized
// so a circle of `fitRadius` metres around the boat fits that part on any screen.
class PickerCameraFit : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> sidePanel;
    float fitRadius = 12;

    void LateUpdate() override;
    void Inspect(engine::Inspector& inspector) const override;

    // Fits the camera now (the scene builder does so once, before the first frame is drawn).
    void Fit();
};
