#pragma once

#include "engine/core/Behaviour.h"

// The overlay's small on-screen button that opens the pause menu.
class MenuButton : public engine::Behaviour {
public:
    void PressedPause();
};
