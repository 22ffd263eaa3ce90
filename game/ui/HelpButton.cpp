/*
 * Forwards menu presses to the game manager's pages; the pause menu's feedback entry tries
 * RateUsManager first and opens the feedback page when there is none.
 */
#include "game/ui/HelpButton.h"

#include "game/core/GameManager.h"
#include "game/services/RateUsManager.h"

void HelpButton::pressedHelp() {
    GameManager::instance().OpenHelpPage();
}

void HelpButton::pressedFeedback() {
    GameManager::instance().OpenFeedbackPage();
}

void HelpButton::PressedPauseMenuFeedback() {
    if (RateUsManager* rating = RateUsManager::instance()) {
        rating->ShowRateAppDialogFromPauseMenu();
    } else {
        GameManager::instance().OpenFeedbackPage();
    }
}
