/*
 * Start launches a coroutine that waits for minimunLogoTime, unaffected by the game's time scale,
 * and then asks GameManager for the main menu.
 */
#include "game/ui/popups/OpeningCredits.h"

#include "engine/core/Inspector.h"
#include "game/core/GameManager.h"

void OpeningCredits::Start() {
    StartCoroutine(ShowLogo());
}

engine::Coroutine OpeningCredits::ShowLogo() {
    co_await engine::WaitForSecondsRealtime{minimunLogoTime};
    GameManager::instance().LoadMainMenu();
}

void OpeningCredits::Inspect(engine::Inspector& out) const {
    out.Field("minimunLogoTime", minimunLogoTime);
}
