#pragma once

#include "engine/core/Behaviour.h"

// A boat on the menu's water: its sail set full and still.
class MenuBoatAnimator : public engine::Behaviour {
public:
    static constexpr float MenuSailTrim = 0.84f;

    void Start() override;
};
