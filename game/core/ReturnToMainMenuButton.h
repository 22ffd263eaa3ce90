#pragma once

#include "engine/core/Behaviour.h"

// A button that leaves for the main menu, after the game manager's question.
class ReturnToMainMenuButton : public engine::Behaviour {
public:
    void ReturnToMainMenu();
};
