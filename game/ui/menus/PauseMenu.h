#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

// The pause menu's buttons: each press beeps, then hands over to the game manager (or the help and quit
// buttons). In the main menu there is no lesson to restart, so its restart button is greyed out there.
class PauseMenu : public engine::Behaviour {
public:
    engine::Ref<engine::Button> resumeButton;
    engine::Ref<engine::Button> restartButton;
    engine::Ref<engine::Button> mainMenuButton;
    engine::Ref<engine::Button> optionsButton;
    engine::Ref<engine::Button> helpButton;
    engine::Ref<engine::Button> feedbackButton;
    engine::Ref<engine::Button> quitButton;

    void Awake() override;
    void OnEnable() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void Bind(const engine::Ref<engine::Button>& button, void (*action)(engine::Button&));
};
