/*
 * Delegates to the game manager, which handles the question and the move.
 */
#include "game/core/ReturnToMainMenuButton.h"

#include "game/core/GameManager.h"

void ReturnToMainMenuButton::ReturnToMainMenu() {
    GameManager::instance().ReturnToMainMenu();
}
