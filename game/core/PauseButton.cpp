/*
 * Leaves the whole pause decision to the game manager's PressedPause.
 */
#include "game/core/PauseButton.h"

#include "game/core/GameManager.h"

void PauseButton::PressedPause() {
    GameManager::instance().PressedPause();
}
