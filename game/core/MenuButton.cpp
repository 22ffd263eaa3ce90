/*
 * Passes each press on to the game manager, keeping no state.
 */
#include "game/core/MenuButton.h"

#include "game/core/GameManager.h"

void MenuButton::PressedPause() {
    GameManager::instance().PressedPause();
}
