/*
 * Connects the option controls to the settings behind them and keeps what they show in step with
 * the stored values. Start hooks up the listeners once, while OnEnable reads everything again each
 * time the page is shown. A press changes the setting first, then refreshes the display from it
 * and beeps. Controls are optional: each one is checked before use, so a page may leave some out.
 */
#include "game/ui/menus/OptionsMenu.h"

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/SoundtrackManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextKeys.h"
#include "game/save/PrefKeys.h"
#include "game/ui/UiKit.h"
#include "game/ui/screen/Accessibility.h"

namespace {

// An empty result means that no steering was ever stored, which differs from a stored 0.
std::optional<int> StoredSteering() {
    if (!engine::Preferences::HasKey(PrefKeys::tillerControls)) return std::nullopt;
    return engine::Preferences::GetInt(PrefKeys::tillerControls);
}

}  // namespace

void OptionsMenu::Start() {
    ReadSliders();
    if (musicVolumeSlider) {
        musicVolumeSlider->onValueChanged.AddListener(
            [](float value) { SoundtrackManager::instance().SetMusicVolume(value); });
    }
    if (soundVolumeSlider) {
        soundVolumeSlider->onValueChanged.AddListener(
            [](float value) { SoundtrackManager::instance().SetSoundVolume(value); });
    }
    // The listeners hold a checked reference instead of a bare `this`, so a click that comes after
    // the menu is gone does nothing.
    engine::Ref<OptionsMenu> self(this);
    if (wheelToggleButton) {
        wheelToggleButton->onClick.AddListener([self] {
            if (self) self->PressedWheelToggleButton();
        });
    }
    if (tillerToggleButton) {
        tillerToggleButton->onClick.AddListener([self] {
            if (self) self->PressedTillerToggleButton();
        });
    }
    if (languageSettingsButton) {
        languageSettingsButton->onClick.AddListener(
            [] { GameManager::instance().PressedLanguageMenuButton(); });
    }
    if (textSizeButton) {
        textSizeButton->onClick.AddListener([self] {
            if (self) self->PressedTextSizeButton();
        });
    }
    if (reducedMotionButton) {
        reducedMotionButton->onClick.AddListener([self] {
            if (self) self->PressedReducedMotionButton();
        });
    }
    if (backToPauseMenuButton) {
        backToPauseMenuButton->onClick.AddListener([] { GameManager::instance().ReturnToPauseScreen(); });
    }
    // Must come before the next line: with the key written, StoredSteering() returns a value
    // there, 0 on a first run.
    if (!StoredSteering()) engine::Preferences::SetInt(PrefKeys::tillerControls, 0);
    ShowSteering(PrefKeys::UsesTillerSteering(StoredSteering()));
    ShowComfortSettings();
}

// Volumes and preferences can change while the page is hidden, so they are read again here. With
// no stored steering the two buttons are left as they are, and Start settles them after writing
// the default.
void OptionsMenu::OnEnable() {
    if (auto stored = StoredSteering()) ShowSteering(PrefKeys::UsesTillerSteering(stored));
    ReadSliders();
    ShowComfortSettings();
}

void OptionsMenu::ShowComfortSettings() {
    if (textSizeButton) {
        // The number is followed by a space and the sign, so 125 gives "125 %".
        if (engine::Text* label = UiKit::ButtonLabel(*textSizeButton))
            label->text = std::to_string(accessibility::TextSizePercent()) + " %";
    }
    if (reducedMotionButton) {
        if (engine::Text* label = UiKit::ButtonLabel(*reducedMotionButton)) {
            label->text = LocalizationManager::GetPhrase(accessibility::ReducedMotion() ? TextKeys::uiOn
                                                                                        : TextKeys::uiOff);
        }
    }
}

void OptionsMenu::PressedTextSizeButton() {
    // The next size is worked out from the one in force, and the label is then read back from the
    // setting, so the two can't drift apart.
    accessibility::SetTextSizePercent(PrefKeys::NextTextSize(accessibility::TextSizePercent()));
    ShowComfortSettings();
    SoundtrackManager::PlayBeep();
}

void OptionsMenu::PressedReducedMotionButton() {
    accessibility::SetReducedMotion(!accessibility::ReducedMotion());
    ShowComfortSettings();
    SoundtrackManager::PlayBeep();
}

void OptionsMenu::ReadSliders() {
    SoundtrackManager& sounds = SoundtrackManager::instance();
    // Setting without notifying keeps onValueChanged from firing, so showing a volume does not
    // send it back to the sound manager as if the player had moved the slider.
    if (musicVolumeSlider) musicVolumeSlider->SetValueWithoutNotify(sounds.MusicVolume());
    if (soundVolumeSlider) soundVolumeSlider->SetValueWithoutNotify(sounds.SFXVolume());
}

void OptionsMenu::ShowSteering(bool tiller) {
    engine::EventSystem& events = engine::EventSystem::current();
    // Read before the buttons are switched: hiding the focused button may drop the selection, and
    // then there would be no telling that the focus was on this row.
    const bool focused =
        (wheelToggleButton && events.currentSelectedGameObject() == &wheelToggleButton->gameObject()) ||
        (tillerToggleButton && events.currentSelectedGameObject() == &tillerToggleButton->gameObject());
    if (tillerToggleButton) tillerToggleButton->gameObject().SetActive(tiller);
    if (wheelToggleButton) wheelToggleButton->gameObject().SetActive(!tiller);
    // The keyboard stays on the steering row: the button shown now takes the focus the other had.
    engine::Button* shown = tiller ? tillerToggleButton.get() : wheelToggleButton.get();
    // Without the `focused` check, each opening of the page would pull the selection to the
    // steering row.
    if (focused && shown) shown->Select();
}

// The wheel button is visible while wheel steering is in force, so pressing it stores 1 and swaps
// in the tiller button.
void OptionsMenu::PressedWheelToggleButton() {
    engine::Preferences::SetInt(PrefKeys::tillerControls, 1);
    ShowSteering(true);
    SoundtrackManager::PlayBeep();
}

void OptionsMenu::PressedTillerToggleButton() {
    engine::Preferences::SetInt(PrefKeys::tillerControls, 0);
    ShowSteering(false);
    SoundtrackManager::PlayBeep();
}

void OptionsMenu::Inspect(engine::Inspector& out) const {
    // activeSelf is the button's own flag: it can be true while the whole page is hidden. A
    // missing slider is reported as volume 0.
    out.Field("wheelToggleButtonShown", wheelToggleButton && wheelToggleButton->gameObject().activeSelf());
    out.Field("tillerToggleButtonShown", tillerToggleButton && tillerToggleButton->gameObject().activeSelf());
    out.Field("musicVolume", musicVolumeSlider ? musicVolumeSlider->value() : 0.0f);
    out.Field("soundVolume", soundVolumeSlider ? soundVolumeSlider->value() : 0.0f);
    out.Field("textSize", accessibility::TextSizePercent());
    out.Field("reducedMotion", accessibility::ReducedMotion());
}
