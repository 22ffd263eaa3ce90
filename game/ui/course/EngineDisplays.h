#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}
class BoatEngine;

// Which engine works harder: a bar on the side of the stronger engine, as long as the difference.
class EngineBalanceDisplay : public engine::Behaviour {
public:
    engine::Ref<BoatEngine> leftEngine;
    engine::Ref<BoatEngine> rightEngine;
    engine::Ref<engine::Image> leftEngineImage;
    engine::Ref<engine::Image> rightEngineImage;

    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;
};

// One engine's output as a gauge: a needle turned and a ring filled by the output.
class EngineOutputHint : public engine::Behaviour {
public:
    engine::Ref<BoatEngine> engine;
    engine::Ref<engine::Image> hintImage;
    engine::AnimationCurve rotationForOutput = engine::AnimationCurve::Linear(-1, 90, 1.5f, -135);
    engine::AnimationCurve fillForOutput = engine::AnimationCurve::Linear(-1, 1, 1.5f, 1);

    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;
};
