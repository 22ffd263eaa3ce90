/*
 * Holds the stored preferences against the key table in PrefKeys.h and words each mismatch as a
 * log line. WarnAboutUnexpectedValues walks the table and passes each key to UnexpectedValue,
 * which checks the stored kind before the value, since range and wording depend on it. Nothing
 * here writes to the store, so an odd value stays as it was found.
 */
#include "game/save/PrefValueCheck.h"

#include <climits>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "game/save/PrefKeys.h"

namespace PrefKeys {
namespace {

using engine::Preferences;

using StoredKind = Preferences::Kind;

std::string Quoted(std::string_view text) {
    // Longer texts are cut: 41 bytes show as the first 40 and "..." before the closing quote.
    constexpr std::size_t shown = 40;
    std::string quoted(1, '"');
    quoted.append(text.substr(0, shown));
    quoted.append(text.size() > shown ? "...\"" : "\"");
    return quoted;
}

// The stored value as the log shows it, with its kind.
std::string Described(std::string_view key, StoredKind kind) {
    switch (kind) {
        case StoredKind::Integer:
            return "the integer " + std::to_string(Preferences::GetInt(key));
        case StoredKind::Decimal: {
            // A stream writes 0.5 as "0.5", where std::to_string would give "0.500000".
            std::ostringstream text;
            text << Preferences::GetFloat(key);
            return "the decimal " + text.str();
        }
        case StoredKind::Text:
            break;
    }
    return "the text " + Quoted(Preferences::GetString(key));
}

// The defaults span every int, so a key without limits in RangeOf passes with any integer.
struct IntegerRange {
    int minimum = INT_MIN;
    int maximum = INT_MAX;
};

// The integers the game itself writes under a key.
IntegerRange RangeOf(std::string_view key) {
    if (key == musicVolume || key == sfxVolume) return {0, 100};
    if (key == tillerControls) return {0, 1};
    if (key == courseCompletionCount || key == currentBoat) return {0, INT_MAX};
    return {};
}

// Texts that hold a boolean, written as "true" or "false" only.
bool HoldsTrueOrFalse(std::string_view key) {
    return key == completedSignificantModule || key == isFirstRun || key == appReviewed;
}

// The pointer leads into the constant table and stays valid; null means a key outside it, such as
// a course's name.
const KeyInfo* InfoOf(std::string_view key) {
    for (const KeyInfo& info : allKeys) {
        if (info.key == key) return &info;
    }
    return nullptr;
}

}  // namespace

std::optional<std::string> UnexpectedValue(std::string_view key) {
    const KeyInfo* info = InfoOf(key);
    const std::optional<StoredKind> stored = Preferences::KindOf(key);
    // The null test must come first, as the next one reads through info.
    if (!info || info->flagByPresence || !stored) return std::nullopt;
    const std::string name = "Preference \"" + std::string(key) + "\" holds ";
    const StoredKind kind = *stored;

    if (info->type == ValueType::Integer) {
        if (kind != StoredKind::Integer)
            return name + Described(key, kind) + ", but the game keeps an integer there";
        const IntegerRange range = RangeOf(key);
        const int value = Preferences::GetInt(key);
        // A musicVolume of 150 is reported with "(0 to 100)", a currentBoat of -1 with "(0 or
        // more)".
        if (value < range.minimum || value > range.maximum) {
            return name + Described(key, kind) + ", outside the range the game keeps there (" +
                   std::to_string(range.minimum) +
                   (range.maximum == INT_MAX ? " or more" : " to " + std::to_string(range.maximum)) + ")";
        }
        return std::nullopt;
    }

    if (kind != StoredKind::Text) return name + Described(key, kind) + ", but the game keeps a text there";
    // The comparison is exact, so "True" is reported; other texts are checked for their kind only.
    if (HoldsTrueOrFalse(key)) {
        const std::string text = Preferences::GetString(key);
        if (text != trueText && text != falseText)
            return name + Described(key, kind) + ", but the game keeps \"true\" or \"false\" there";
    }
    return std::nullopt;
}

int WarnAboutUnexpectedValues() {
    int warnings = 0;
    for (const KeyInfo& info : allKeys) {
        if (auto problem = UnexpectedValue(info.key)) {
            engine::Log::Warning(*problem);
            ++warnings;
        }
    }
    return warnings;
}

}  // namespace PrefKeys
