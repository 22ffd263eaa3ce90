/*
 * Each frame moves the output toward the curve's value for the lever by at most the acceleration
 * times the frame time; at 1 per second, going from -1 to 1 takes two seconds.
 */
#include "game/powerboat/BoatEngine.h"

#include "engine/core/Inspector.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

void BoatEngine::Update() {
    const float target = targetOutput();
    if (_output == target) return;
    _output = engine::Mathf::MoveTowards(_output, target, _acceleration * engine::Time::deltaTime());
}

void BoatEngine::Inspect(engine::Inspector& inspector) const {
    inspector.Field("throttle", _throttle);
    inspector.Field("output", _output);
    inspector.Field("acceleration", _acceleration);
}
