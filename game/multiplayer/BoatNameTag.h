#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

// A racer's name over its boat: the label stands where the main camera shows a point above the mast, and
// hides while that point is behind the camera. The label goes with the boat.
class BoatNameTag : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> label;  // anchored at the canvas's lower left corner
    float height = 7.5f;

    void LateUpdate() override;
    void OnDestroy() override;
    void Inspect(engine::Inspector& inspector) const override;
};
