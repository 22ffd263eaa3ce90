#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// Scales itself by how far `target` is from `start`: the distance placed between the two limits picks the
// scale from the curve.
class ScaleByDistance : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> start;
    float startScalingDist = 0;
    float stopScalingDist = 1;
    engine::AnimationCurve scaleForDistance = engine::AnimationCurve::Linear(0, 1, 1, 1);

    void LateUpdate() override;
    void Inspect(engine::Inspector& inspector) const override;
};
