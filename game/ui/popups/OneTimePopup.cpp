/*
 * Shows a group's hints one at a time and remembers each in the preferences. Start hides them all
 * and calls ShowNextPopup, and DismissCurrent hides the current hint and calls it again. Each
 * search begins at the front of the list; the stored keys, not _current, move the group forward.
 */
#include "game/ui/popups/OneTimePopup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/platform/Preferences.h"
#include "game/save/PrefKeys.h"

// Has to run before Start, whose search would otherwise still find the old keys.
void OneTimePopup::Awake() {
    if (!showAllPopups) return;
    for (const PopupData& popup : popups)
        engine::Preferences::DeleteKey(PrefKeys::OneTimePopUpKey(popup.key));
}

void OneTimePopup::Start() {
    for (const PopupData& popup : popups) SetShown(popup, false);
    ShowNextPopup();
}

// Both lists must contain the current value, so an empty list means the hint never applies.
bool OneTimePopup::Applies(const PopupData& popup) {
    return std::ranges::find(popup.deviceTypes, engine::Application::deviceKind()) !=
               popup.deviceTypes.end() &&
           std::ranges::find(popup.runtimePlatforms, engine::Application::platform()) !=
               popup.runtimePlatforms.end();
}

void OneTimePopup::SetShown(const PopupData& popup, bool shown) {
    if (engine::GameObject* object = popup.popup.get()) object->SetActive(shown);
}

void OneTimePopup::ShowNextPopup() {
    _current = -1;
    for (size_t i = 0; i < popups.size(); ++i) {
        const PopupData& popup = popups[i];
        const std::string key = PrefKeys::OneTimePopUpKey(popup.key);
        if (!engine::Preferences::HasKey(key) && Applies(popup)) {
            SetShown(popup, true);
            // Marked as seen when shown, not when dismissed, so quitting with the hint open still
            // uses it up. A hint that does not apply here is passed over without being marked.
            engine::Preferences::SetInt(key, 1);
            _current = static_cast<int>(i);
            return;
        }
        SetShown(popup, false);
    }
    onComplete.Invoke();
}

void OneTimePopup::DismissCurrent() {
    if (_current >= 0 && _current < static_cast<int>(popups.size())) {
        SetShown(popups[static_cast<size_t>(_current)], false);
    }
    ShowNextPopup();
}

void OneTimePopup::Inspect(engine::Inspector& out) const {
    out.Field("currentIndex", _current);
    out.Field("showAllPopups", showAllPopups);
    std::vector<std::string> shown;
    for (const PopupData& popup : popups) {
        if (engine::Preferences::HasKey(PrefKeys::OneTimePopUpKey(popup.key))) shown.push_back(popup.key);
    }
    out.Field("shownKeys", shown);
}
