#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Dropdown;
}  // namespace engine

// The first-run language scene: the drop-down preselects the language in use (the device's on a first
// launch); confirming applies the chosen one and goes on to the main menu.
class SelectLanguageSceneManager : public engine::Behaviour {
public:
    engine::Ref<engine::Dropdown> languageDropdown;
    engine::Ref<engine::Button> confirmButton;

    void PressedConfirmButton();
    void ChangedDropdownOption(int index);

    void Start() override;
};
