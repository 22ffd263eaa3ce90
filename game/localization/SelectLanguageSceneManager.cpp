/*
 * Lets the learner pick a language from a drop-down, applies each pick as it is made and leads on
 * to the main menu. Start connects the two widgets to their handlers, and both handlers read the
 * choice from the drop-down and pass it to the LocalizationManager.
 */
#include "game/localization/SelectLanguageSceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "game/core/GameManager.h"
#include "game/localization/LanguagePicker.h"
#include "game/localization/LocalizationManager.h"

void SelectLanguageSceneManager::Start() {
    if (!languageDropdown || !confirmButton) {
        engine::Log::Error(
            gameObject().name +
            "'s SelectLanguageSceneManager is missing its language drop-down or confirm button.");
        return;
    }
    // The options and the current choice are set before the listener is added, so this setup
    // cannot set off the beep and language change of ChangedDropdownOption.
    LanguagePicker::FillOptions(*languageDropdown);
    LanguagePicker::ShowCurrentLanguage(*languageDropdown);
    // The listeners hold a Ref and test it on each call, so an event does nothing once the Ref
    // reads null.
    engine::Ref<SelectLanguageSceneManager> self(this);
    languageDropdown->onValueChanged.AddListener([self](int index) {
        if (self) self->ChangedDropdownOption(index);
    });
    confirmButton->onClick.AddListener([self] {
        if (self) self->PressedConfirmButton();
    });
}

void SelectLanguageSceneManager::ChangedDropdownOption(int /*index*/) {
    LanguagePicker::Beep();
    // The screen answers in the language picked at once, so the learner sees the choice take before
    // pressing Continue.
    if (languageDropdown) {
        LocalizationManager::instance().SetLanguage(LanguagePicker::SelectedLanguage(*languageDropdown));
    }
}

void SelectLanguageSceneManager::PressedConfirmButton() {
    LanguagePicker::Beep();
    if (languageDropdown) {
        // After a pick this language is already the current one, and SetLanguage then does
        // nothing.
        LocalizationManager::instance().SetLanguage(LanguagePicker::SelectedLanguage(*languageDropdown));
    }
    GameManager::instance().LoadMainMenu();
}
