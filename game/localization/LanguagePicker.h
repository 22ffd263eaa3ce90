#pragma once

#include "engine/ui/Dropdown.h"
#include "game/localization/Language.h"

// What the two language pickers (the options' language menu and the first-run language scene) share.
namespace LanguagePicker {

// One option per language, in the order of the Language enumeration, named as the language menus show it.
void FillOptions(engine::Dropdown& dropdown);
// Selects the current language without raising the drop-down's change, and writes its name into the caption.
void ShowCurrentLanguage(engine::Dropdown& dropdown);
// The language of the drop-down's selected entry.
Language SelectedLanguage(const engine::Dropdown& dropdown);
// The beep every picker press makes.
void Beep();

}  // namespace LanguagePicker
