#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"

// A star hidden along a course. The learner's boat sailing through it picks it up: it rides along with
// the boat, spins up and shrinks away, and the course keeps it as found for good.
class CollectableStar : public engine::Behaviour {
public:
    // How long the pick-up flourish lasts before the star is gone.
    float collectSeconds = 1.2f;

    // The star's place among its parent's children, as the course's record counts them; -1 until it runs.
    int siblingIndex() const { return _siblingIndex; }
    bool collected() const { return _collected; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    engine::Coroutine CollectedFlourish();

    int _siblingIndex = -1;
    bool _collected = false;
};
