/*
 * Keeps one numbering across the pickers: an option's index is the numeric value of its Language.
 * Filling, selecting and reading back all rely on it, so FillOptions has to run before the other
 * two.
 */
#include "game/localization/LanguagePicker.h"

#include "engine/ui/Text.h"
#include "game/core/SoundtrackManager.h"
#include "game/localization/LocalizationManager.h"

namespace LanguagePicker {

void FillOptions(engine::Dropdown& dropdown) {
    const auto& languages = LocalizationManager::instance().languageDictionary();
    std::vector<std::string> names;
    // Every value below LanguageCount needs an entry in the manager's language dictionary, since
    // at() throws for a missing one.
    for (int i = 0; i < LanguageCount; ++i)
        names.push_back(languages.at(static_cast<Language>(i)).languageName);
    dropdown.ClearOptions();
    dropdown.AddOptions(names);
}

void ShowCurrentLanguage(engine::Dropdown& dropdown) {
    const LocalizationManager& manager = LocalizationManager::instance();
    dropdown.SetValueWithoutNotify(static_cast<int>(manager.currentLanguage()));
    // The caption widget is optional; without it only the selection is set.
    if (dropdown.captionText) {
        dropdown.captionText->text = manager.languageDictionary().at(manager.currentLanguage()).languageName;
    }
}

Language SelectedLanguage(const engine::Dropdown& dropdown) {
    return static_cast<Language>(dropdown.value());
}

void Beep() {
    SoundtrackManager& sound = SoundtrackManager::instance();
    sound.PlayAudioSource(sound.beep.get());
}

}  // namespace LanguagePicker
