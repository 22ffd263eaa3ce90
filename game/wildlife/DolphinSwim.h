#pragma once

// A dolphin's own motion about its swimmer: the tail beats faster the faster it swims, every few seconds it
// comes up to breathe with its back and fin out of the water, and when swimming fast it leaps clear in an
// arc and dives back in nose first. Only the model moves; the swimmer the flock steers stays below.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {
class Transform;
}

class DolphinSwim : public engine::Behaviour {
public:
    engine::Transform* model = nullptr;  // child of the swimmer: the dolphin's mesh
    engine::Transform* tail = nullptr;   // pitched about X to beat
    float seaLevel = 0;
    uint32_t seed = 0;           // its own rhythm; 0 draws one from the game's shared numbers
    float breakHeight = -0.45f;  // the body's middle when the back and fin are out
    float leapHeight = 0.9f;     // the body's middle at the top of a leap
    float leapSpeed = 3.5f;      // metres a second from which a surfacing becomes a leap
    float breathMin = 2.0f;      // seconds between surfacings
    float breathMax = 5.0f;

    void Start() override;
    void LateUpdate() override;
    void Inspect(engine::Inspector& inspector) const override;

    bool leaping() const { return _arcTime >= 0 && _leap; }
    float rise() const { return _rise; }  // of the model above its swimmer, metres
    int leaps() const { return _leaps; }
    int surfacings() const { return _surfacings; }

private:
    void Schedule();

    engine::Random _random{1};
    engine::Vector3 _last{0};
    float _speed = 0;
    float _tailPhase = 0;
    float _nextArc = 0;   // game time of the next surfacing
    float _arcTime = -1;  // seconds into the current one; negative between them
    float _arcLength = 1.4f;
    float _arcPeak = 0;
    bool _leap = false;
    float _rise = 0;
    float _pitch = 0;
    int _leaps = 0;
    int _surfacings = 0;
};
