#pragma once

#include <string>

#include "engine/core/Behaviour.h"

// A hazard yacht: motors ahead (or round in circles), and blows up when it hits something on one of its
// collision layers.
class EvilYacht : public engine::Behaviour {
public:
    static constexpr float CircleTorque = 100000;
    static constexpr float DeathSeconds = 5;

    bool isMoving = false;
    float speed = 100000;
    bool isDying = false;
    bool canDie = true;
    bool isGoingInCircles = false;
    int collisionLayers = 0;  // a layer mask
    std::string explosion;    // stored template; none when empty

    void Kill();

    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    engine::Coroutine Die();
};
