#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// The person in the water. Their own trigger volume is where the boat must never go: the learner's boat
// entering it runs them down and fails the attempt.
class ManOverboard : public engine::Behaviour {
public:
    int timesRunDown = 0;

    void OnTriggerEnter(engine::Collider& other) override;
    void Inspect(engine::Inspector& inspector) const override;
};

// Decides the pick-up: the learner's boat has come within about a boat length of the person and has all
// but stopped (below about one knot), without touching them. Starts the lesson's Land once per approach;
// another approach needs the boat to have moved away or sped up again.
class PickUpZone : public engine::Behaviour {
public:
    float pickUpDistance = 5.5f;  // metres from the boat's centre to the person's
    float pickUpKnots = 1.0f;
    bool pickedUp = false;

    // Whether the boat at `boatPosition` moving at `speed` (game speed) picks up the person at `person`.
    static bool WithinReach(engine::Vector3 boatPosition, float speed, engine::Vector3 person, float distance,
                            float knots);

    void Update() override;
    void OnEnable() override;
    void Inspect(engine::Inspector& inspector) const override;
};

// The person's raised arm swings, calling for help.
class PersonWave : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> arm;
    float amplitude = 35;  // degrees
    float period = 1.2f;   // seconds

    void Update() override;
};
