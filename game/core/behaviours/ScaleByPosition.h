#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

// Scales itself by how far across the screen it is seen: the curve maps 0 (the centre) to 2 (an edge).
class ScaleByPosition : public engine::Behaviour {
public:
    float positionScalar = 0;
    engine::AnimationCurve scaleCurve = engine::AnimationCurve::Linear(0, 1, 2, 1);
    // The camera it is seen through; the main camera when none is set.
    engine::Ref<engine::Camera> camera;

    void LateUpdate() override;
    void Inspect(engine::Inspector& inspector) const override;
};
