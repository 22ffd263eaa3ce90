#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Slider;
}  // namespace engine

// The options: music and effects volumes, the steering (the shown button names the steering in force and
// switches to the other), the language menu, the text size (100, 125, 150 %, in turn), reduced motion (on
// or off) and the way back to the pause menu.
class OptionsMenu : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> musicVolumeSlider;
    engine::Ref<engine::Slider> soundVolumeSlider;
    engine::Ref<engine::Button> wheelToggleButton;
    engine::Ref<engine::Button> tillerToggleButton;
    engine::Ref<engine::Button> languageSettingsButton;
    engine::Ref<engine::Button> textSizeButton;
    engine::Ref<engine::Button> reducedMotionButton;
    engine::Ref<engine::Button> backToPauseMenuButton;

    void PressedWheelToggleButton();
    void PressedTillerToggleButton();
    void PressedTextSizeButton();
    void PressedReducedMotionButton();

    void Start() override;
    void OnEnable() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void ShowSteering(bool tiller);
    void ReadSliders();
    void ShowComfortSettings();
};
