/*
 * Connects the options' language drop-down to the shared picker helpers. Start fills the list and
 * attaches the listeners; choosing an entry only beeps, and the language changes when the confirm
 * button is pressed.
 */
#include "game/localization/LanguageMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "game/core/GameManager.h"
#include "game/localization/LanguagePicker.h"
#include "game/localization/LocalizationManager.h"

void LanguageMenu::Start() {
    if (!languageDropdown || !confirmButton) {
        engine::Log::Error(gameObject().name +
                           "'s LanguageMenu is missing its language drop-down or confirm button.");
        // Leaving here keeps initialized false, so OnEnable does not touch a menu that was never
        // set up.
        return;
    }
    LanguagePicker::FillOptions(*languageDropdown);
    LanguagePicker::ShowCurrentLanguage(*languageDropdown);
    // The listeners hold a Ref and test it before use, because the widgets may outlive this menu.
    engine::Ref<LanguageMenu> self(this);
    languageDropdown->onValueChanged.AddListener([self](int index) {
        if (self) self->ChangedDropdownOption(index);
    });
    confirmButton->onClick.AddListener([self] {
        if (self) self->PressedConfirmButton();
    });
    initialized = true;
}

void LanguageMenu::OnEnable() {
    // Before Start the drop-down has no options yet, so there is nothing to select.
    if (initialized && languageDropdown) LanguagePicker::ShowCurrentLanguage(*languageDropdown);
}

void LanguageMenu::ChangedDropdownOption(int /*index*/) {
    LanguagePicker::Beep();
}

void LanguageMenu::PressedConfirmButton() {
    LanguagePicker::Beep();
    GameManager::instance().ReturnToOptionsMenu();
    if (languageDropdown) {
        LocalizationManager::instance().SetLanguage(LanguagePicker::SelectedLanguage(*languageDropdown));
    }
}

void LanguageMenu::Inspect(engine::Inspector& inspector) const {
    inspector.Field("initialized", initialized);
}
