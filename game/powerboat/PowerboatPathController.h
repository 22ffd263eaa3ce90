#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"

class CurvePathProjector;

// Previews where a pair of engine outputs would take the boat: the difference between the engines bends the
// track, their sum (ahead or astern) sets which way it runs. The curve-matching exercise draws one track for
// its goal and one for the learner's present settings.
class PowerboatPathController : public engine::Behaviour {
public:
    engine::Ref<CurvePathProjector> _pathProjector;
    // Total turn in degrees, and track length in metres, by the difference of the outputs (left − right).
    engine::AnimationCurve curveForOutput = engine::AnimationCurve::Linear(-1.5f, -135, 1.5f, 135);
    engine::AnimationCurve lengthForOutput = engine::AnimationCurve::Linear(0, 12, 1.5f, 12);
    float leftEngineOutput = 0;
    float rightEngineOutput = 0;

    float curveLength() const { return _curveLength; }
    float curve() const { return _curve; }

    void Update() override;
    // Works the preview out now (the exercise reads it in the same frame it set the outputs).
    void Recompute();
    void OnDisable() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    float _curveLength = 0;
    float _curve = 0;
};
