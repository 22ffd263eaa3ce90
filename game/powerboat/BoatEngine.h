#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Curve.h"

// One outboard of the powerboat. Its throttle is the lever the learner sets; its output is what the propeller
// gives, which follows the lever at a limited rate, so a throttle slammed open takes a moment to bite.
// A negative output drives astern.
class BoatEngine : public engine::Behaviour {
public:
    // The output the engine settles at for each lever position.
    engine::AnimationCurve _outputForThrottle = engine::AnimationCurve::Linear(-1, -1, 1, 1);
    // Output units per second the propeller can change by.
    float _acceleration = 1;

    float throttle() const { return _throttle; }
    void SetThrottle(float value) { _throttle = value; }
    float output() const { return _output; }
    // The lessons cut an engine at once by writing 0 here; it then spools back up to the lever's setting.
    void SetOutput(float value) { _output = value; }
    float targetOutput() const { return _outputForThrottle.Evaluate(_throttle); }

    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    float _throttle = 0;
    float _output = 0;
};
