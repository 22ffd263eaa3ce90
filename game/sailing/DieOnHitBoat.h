#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

// A target the learner's boat touches: it flies up and away, faster and faster, for five seconds.
class DieOnHitBoat : public engine::Behaviour {
public:
    static constexpr float FlySeconds = 5;

    bool hit = false;
    float speed = 0;
    engine::Vector3 startPos{0};

    // Puts a target that flew away back where it started.
    void Reset();

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    engine::Coroutine FlyAway();
    engine::CoroutineHandle _flight;
};
