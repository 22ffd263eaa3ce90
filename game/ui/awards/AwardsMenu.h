#pragma once

#include "engine/core/Behaviour.h"

// The awards page of the main menu. When it first runs it numbers its award panels in the order they are
// laid out (a depth-first walk, hidden ones included), so the page follows the award table; it reports to
// the analytics how long the learner looked at it each time it closes.
class AwardsMenu : public engine::Behaviour {
public:
    float viewStartTime = 0;  // game clock when the page opened

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Inspect(engine::Inspector& inspector) const override;
};
