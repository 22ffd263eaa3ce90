#pragma once

#include "engine/core/Behaviour.h"

// A button in a scene that pauses or resumes the game.
class PauseButton : public engine::Behaviour {
public:
    void PressedPause();
};
