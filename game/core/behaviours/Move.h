#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

// Glides along its own axes at a steady speed (units per second).
class Move : public engine::Behaviour {
public:
    engine::Vector3 moveDir{0, 0, 5};

    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;
};
