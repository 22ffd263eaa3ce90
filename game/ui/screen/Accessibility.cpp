/*
 * Reads and writes the comfort settings in the preferences, leaving the meaning of stored values
 * to PrefKeys. Setters save at once.
 */
#include "game/ui/screen/Accessibility.h"

#include <optional>

#include "engine/platform/Preferences.h"
#include "engine/ui/UiSystem.h"
#include "game/save/PrefKeys.h"

namespace accessibility {

namespace {
// Keeps "never set" apart from a stored 0, so PrefKeys can choose the default.
std::optional<int> Stored(std::string_view key) {
    if (!engine::Preferences::HasKey(key)) return std::nullopt;
    return engine::Preferences::GetInt(key, 0);
}
}  // namespace

bool ReducedMotion() {
    return PrefKeys::UsesReducedMotion(Stored(PrefKeys::reducedMotion));
}

void SetReducedMotion(bool on) {
    engine::Preferences::SetInt(PrefKeys::reducedMotion, on ? 1 : 0);
    engine::Preferences::Save();
}

int TextSizePercent() {
    return PrefKeys::TextSizeFromPref(Stored(PrefKeys::textSize));
}

void SetTextSizePercent(int percent) {
    engine::Preferences::SetInt(PrefKeys::textSize, PrefKeys::TextSizeFromPref(percent));
    engine::Preferences::Save();
    // Must follow the store above, because ApplyTextSize reads the size back; 125 becomes a scale
    // of 1.25.
    ApplyTextSize();
}

void ApplyTextSize() {
    engine::UiSystem::SetTextScale(static_cast<float>(TextSizePercent()) / 100.0f);
}

}  // namespace accessibility
