#pragma once

#include "engine/core/Behaviour.h"

// The help and feedback entries of the menus.
class HelpButton : public engine::Behaviour {
public:
    void pressedHelp();
    void pressedFeedback();
    // The pause menu's feedback entry: the rate-the-app dialog.
    void PressedPauseMenuFeedback();
};
