#pragma once

#include "engine/core/Behaviour.h"

// A volume that decides a right-of-way scenario: the learner's boat sailing through it wins the scenario
// when `isTrue`, and fails it otherwise.
class BoolCollider : public engine::Behaviour {
public:
    bool isTrue = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void Inspect(engine::Inspector& inspector) const override;
};
