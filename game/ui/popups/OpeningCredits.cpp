#include "game/ui/popups/OpeningCredits.h"

#include "game/core/GameManager.h"

void OpeningCredits::Start() { StartCoroutine(ShowLogo()); }

engine::Coroutine OpeningCredits::ShowLogo() {
    co_await engine::WaitForSecondsRealtime{minimunLogoTime};
    GameManager::instance().LoadMainMenu();
}
