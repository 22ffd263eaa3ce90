/*
 * Translates between key codes and their spellings, and from mouse button numbers to key codes.
 * Both name lookups scan one table, built on first use and never changed afterwards, so they can't
 * disagree about a key. A row holds a key and its spellings: the order within a row decides which
 * name is reported, while any of them is accepted as input. The mouse button lookup stands apart
 * and uses its own small array.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
namespace {

// A row needs at least one name, because KeyName takes the front of the list without checking.
struct KeyNames {
    KeyCode key;
    std::vector<std::string> names;  // the first is the key's own name
};

// Works only while the enum keeps each run (A to Z, Alpha0 to Alpha9, Keypad0 to Keypad9, F1 to
// F12) unbroken and in order. A key inserted inside a run would shift the names of those after it.
KeyCode Offset(KeyCode first, int index) {
    return static_cast<KeyCode>(static_cast<int>(first) + index);
}

std::vector<KeyNames> BuildTable() {
    std::vector<KeyNames> table;
    for (int i = 0; i < 26; ++i) table.push_back({Offset(KeyCode::A, i), {std::string(1, char('A' + i))}});
    for (int i = 0; i < 10; ++i) {
        // The bare digit comes first, so KeyName(Alpha7) gives "7" while "Alpha7" is still
        // understood.
        table.push_back({Offset(KeyCode::Alpha0, i), {std::to_string(i), "Alpha" + std::to_string(i)}});
        table.push_back({Offset(KeyCode::Keypad0, i), {"Keypad" + std::to_string(i)}});
    }
    // The index starts at 0 but the names at 1: i = 11 pairs F12 with "F12".
    for (int i = 0; i < 12; ++i) table.push_back({Offset(KeyCode::F1, i), {"F" + std::to_string(i + 1)}});
    // A key added to the enum outside the runs above needs a row here; without one KeyFromName
    // can't find it and KeyName answers "None".
    const std::vector<KeyNames> named = {
        {KeyCode::Return, {"Return", "Enter"}},
        {KeyCode::Escape, {"Escape", "Esc"}},
        {KeyCode::Space, {"Space"}},
        {KeyCode::Tab, {"Tab"}},
        {KeyCode::Backspace, {"Backspace"}},
        {KeyCode::Delete, {"Delete"}},
        {KeyCode::Insert, {"Insert"}},
        {KeyCode::LeftArrow, {"Left", "LeftArrow"}},
        {KeyCode::RightArrow, {"Right", "RightArrow"}},
        {KeyCode::UpArrow, {"Up", "UpArrow"}},
        {KeyCode::DownArrow, {"Down", "DownArrow"}},
        {KeyCode::Home, {"Home"}},
        {KeyCode::End, {"End"}},
        {KeyCode::PageUp, {"PageUp"}},
        {KeyCode::PageDown, {"PageDown"}},
        {KeyCode::KeypadEnter, {"KeypadEnter"}},
        {KeyCode::KeypadPlus, {"KeypadPlus"}},
        {KeyCode::KeypadMinus, {"KeypadMinus"}},
        {KeyCode::KeypadMultiply, {"KeypadMultiply"}},
        {KeyCode::KeypadDivide, {"KeypadDivide"}},
        {KeyCode::KeypadPeriod, {"KeypadPeriod"}},
        {KeyCode::LeftShift, {"LeftShift"}},
        {KeyCode::RightShift, {"RightShift"}},
        {KeyCode::LeftControl, {"LeftControl"}},
        {KeyCode::RightControl, {"RightControl"}},
        {KeyCode::LeftAlt, {"LeftAlt"}},
        {KeyCode::RightAlt, {"RightAlt"}},
        {KeyCode::LeftCommand, {"LeftCommand"}},
        {KeyCode::RightCommand, {"RightCommand"}},
        {KeyCode::Comma, {"Comma", ","}},
        {KeyCode::Period, {"Period", "."}},
        {KeyCode::Slash, {"Slash", "/"}},
        {KeyCode::Backslash, {"Backslash", "\\"}},
        {KeyCode::Semicolon, {"Semicolon", ";"}},
        {KeyCode::Quote, {"Quote", "'"}},
        {KeyCode::LeftBracket, {"LeftBracket", "["}},
        {KeyCode::RightBracket, {"RightBracket", "]"}},
        {KeyCode::Minus, {"Minus", "-"}},
        {KeyCode::Equals, {"Equals", "="}},
        {KeyCode::BackQuote, {"BackQuote", "`"}},
        {KeyCode::Mouse0, {"Mouse0"}},
        {KeyCode::Mouse1, {"Mouse1"}},
        {KeyCode::Mouse2, {"Mouse2"}},
        {KeyCode::JoystickA, {"JoystickA"}},
        {KeyCode::JoystickB, {"JoystickB"}},
        {KeyCode::JoystickX, {"JoystickX"}},
        {KeyCode::JoystickY, {"JoystickY"}},
        {KeyCode::JoystickBack, {"JoystickBack"}},
        {KeyCode::JoystickStart, {"JoystickStart"}},
        {KeyCode::JoystickGuide, {"JoystickGuide"}},
        {KeyCode::JoystickLeftStick, {"JoystickLeftStick"}},
        {KeyCode::JoystickRightStick, {"JoystickRightStick"}},
        {KeyCode::JoystickLeftShoulder, {"JoystickLeftShoulder"}},
        {KeyCode::JoystickRightShoulder, {"JoystickRightShoulder"}},
        {KeyCode::JoystickDPadUp, {"JoystickDPadUp"}},
        {KeyCode::JoystickDPadDown, {"JoystickDPadDown"}},
        {KeyCode::JoystickDPadLeft, {"JoystickDPadLeft"}},
        {KeyCode::JoystickDPadRight, {"JoystickDPadRight"}},
    };
    table.insert(table.end(), named.begin(), named.end());
    return table;
}

// The static local is built by the first call and lives until the program ends, which keeps the
// views handed out by KeyName valid.
const std::vector<KeyNames>& Table() {
    static const std::vector<KeyNames> table = BuildTable();
    return table;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds only ASCII letters, whatever the locale; any other byte must match exactly.
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

// An empty name matches nothing, as no row has an empty spelling. "None" has no row either, so it
// gives nullopt and not KeyCode::None.
std::optional<KeyCode> KeyFromName(std::string_view name) {
    for (const auto& row : Table()) {
        for (const auto& spelling : row.names) {
            if (EqualsIgnoringCase(spelling, name)) return row.key;
        }
    }
    return std::nullopt;
}

std::string_view KeyName(KeyCode key) {
    for (const auto& row : Table()) {
        if (row.key == key) return row.names.front();
    }
    return "None";
}

std::optional<KeyCode> MouseButtonKey(int button) {
    static constexpr std::array<KeyCode, 3> buttons = {KeyCode::Mouse0, KeyCode::Mouse1, KeyCode::Mouse2};
    // Negative numbers must be turned away before the cast to size_t, which would make -1 a huge
    // index.
    if (button < 0 || button >= static_cast<int>(buttons.size())) return std::nullopt;
    return buttons[static_cast<size_t>(button)];
}

}  // namespace engine
