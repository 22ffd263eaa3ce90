#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Dropdown;
}  // namespace engine

// The language menu of the options: a drop-down of the languages and a confirm button that applies the
// chosen one and goes back to the options menu.
class LanguageMenu : public engine::Behaviour {
public:
    engine::Ref<engine::Dropdown> languageDropdown;
    engine::Ref<engine::Button> confirmButton;
    bool initialized = false;

    void PressedConfirmButton();
    void ChangedDropdownOption(int index);

    void Start() override;
    // The language may have changed elsewhere since the menu was last open.
    void OnEnable() override;
    void Inspect(engine::Inspector& inspector) const override;
};
