/*
 * Switches its own object off on Android and iPhone; elsewhere a press asks for confirmation
 * through the game manager, and only a yes quits.
 */
#include "game/core/QuitButton.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "game/core/GameManager.h"
#include "game/localization/LKeys.h"
#include "game/localization/LocalizationManager.h"

bool QuitButton::PlatformHasQuitButton() {
    const engine::RuntimePlatform platform = engine::Application::platform();
    return platform != engine::RuntimePlatform::Android && platform != engine::RuntimePlatform::IPhonePlayer;
}

void QuitButton::Awake() {
    _answer = [](bool confirmed) {
        if (confirmed) engine::Application::Quit();
    };
    if (!PlatformHasQuitButton()) gameObject().SetActive(false);
}

// The phrase is looked up anew at each press, while the answer function is the one Awake stored,
// so Awake must have run.
void QuitButton::pressedQuitButton() {
    GameManager::instance().AskForConfirmation(LocalizationManager::GetPhrase(LKeys::gExitApplication, this),
                                               _answer);
}
