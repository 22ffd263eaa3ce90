#pragma once

#include "engine/core/Behaviour.h"
#include "game/ui/ConfirmationPopUp.h"

// Quits the app after the learner confirms. Phones and tablets have no quit button: there it hides itself.
class QuitButton : public engine::Behaviour {
public:
    // Whether the platform the game runs on lets an app offer to quit.
    static bool PlatformHasQuitButton();

    void pressedQuitButton();

    void Awake() override;

private:
    ConfirmationFunction _answer;  // made once, asked with every press
};
