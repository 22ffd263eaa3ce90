/*
 * Checks the screen's shape every frame, sets the cover to match, and acts on the pause only when
 * the answer changes. `_pausedTheGame` records whether the present stop was made here, so that
 * turning the phone back releases that stop and no other.
 */
#include "game/ui/screen/TurnDeviceScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "game/core/GameManager.h"
#include "game/ui/screen/DeviceShape.h"

bool TurnDeviceScreen::PhoneHeldUpright() {
    const int width = engine::Screen::width(), height = engine::Screen::height();
    return engine::Application::isMobilePlatform() && height > width &&
           DeviceShape::IsPhoneShaped(width, height);
}

void TurnDeviceScreen::Start() {
    Refresh();
}

void TurnDeviceScreen::Update() {
    Refresh();
}

void TurnDeviceScreen::Refresh() {
    const bool upright = PhoneHeldUpright();
    // Runs before the early return below, so a cover switched on or off elsewhere is put right on
    // the next frame, even without a turn.
    if (cover && cover->activeSelf() != upright) cover->SetActive(upright);
    if (upright == _showing) return;
    _showing = upright;
    GameManager* game = GameManager::existingInstance();
    const bool learnerPaused = game && game->isPaused;
    if (upright) {
        // Returning here leaves `_pausedTheGame` false, so turning the phone back will not release
        // the learner's pause.
        engine::Log::Info("The phone is held upright: the game waits until it is turned");
        // The learner's own pause already holds the game, and lets it go only from the pause menu.
        if (learnerPaused) return;
        engine::Time::SetTimeScale(0);
        GameManager::TogglePause.Invoke(true);
        _pausedTheGame = true;
    } else {
        engine::Log::Info("The phone is on its side again: the game goes on");
        if (!_pausedTheGame) return;
        _pausedTheGame = false;
        // A pause in force at this moment keeps the time scale as it is, even though the stop
        // began here.
        if (learnerPaused) return;
        engine::Time::SetTimeScale(1);
        GameManager::TogglePause.Invoke(false);
    }
}

void TurnDeviceScreen::Inspect(engine::Inspector& inspector) const {
    inspector.Field("showing", _showing);
    inspector.Field("pausedTheGame", _pausedTheGame);
}
