#pragma once

#include "engine/core/Behaviour.h"

// Bound to buttons in scenes: a click sound.
class PlayBeep : public engine::Behaviour {
public:
    void Beep();
};
