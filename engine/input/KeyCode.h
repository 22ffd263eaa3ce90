#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Every key the game can ask about: keyboard keys, the three mouse buttons and the buttons of a game
// controller (an SDL "game controller", laid out like an Xbox pad: A at the bottom, B on the right).
//
// Names, as scripts, scene files and key lists spell them (KeyFromName ignores case; KeyName gives the first
// spelling of each row):
//   letters            "A" .. "Z"
//   digits             "0" .. "9"                          (the row above the letters; also "Alpha0" ..)
//   editing            "Return" ("Enter"), "Escape" ("Esc"), "Space", "Tab", "Backspace", "Delete", "Insert"
//   arrows             "Left", "Right", "Up", "Down"         (also "LeftArrow", "RightArrow", ...)
//   paging             "Home", "End", "PageUp", "PageDown"
//   keypad             "Keypad0" .. "Keypad9", "KeypadEnter", "KeypadPlus", "KeypadMinus", "KeypadMultiply",
//                      "KeypadDivide", "KeypadPeriod"
//   function keys      "F1" .. "F12"
//   modifiers          "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
//                      "LeftCommand", "RightCommand"
//   punctuation        "Comma" (","), "Period" ("."), "Slash" ("/"), "Backslash" ("\"), "Semicolon" (";"),
//                      "Quote" ("'"), "LeftBracket" ("["), "RightBracket" ("]"), "Minus" ("-"),
//                      "Equals" ("="), "BackQuote" ("`")
//   mouse buttons      "Mouse0" (left), "Mouse1" (right), "Mouse2" (middle)
//   game controller    "JoystickA", "JoystickB", "JoystickX", "JoystickY", "JoystickBack", "JoystickStart",
//                      "JoystickGuide", "JoystickLeftStick", "JoystickRightStick" (the sticks clicked),
//                      "JoystickLeftShoulder", "JoystickRightShoulder", "JoystickDPadUp", "JoystickDPadDown",
//                      "JoystickDPadLeft", "JoystickDPadRight"
enum class KeyCode {
    None,
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Return, Escape, Space, Tab, Backspace, Delete, Insert,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    Home, End, PageUp, PageDown,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter, KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadPeriod,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, LeftCommand, RightCommand,
    Comma, Period, Slash, Backslash, Semicolon, Quote, LeftBracket, RightBracket, Minus, Equals, BackQuote,
    Mouse0, Mouse1, Mouse2,
    JoystickA, JoystickB, JoystickX, JoystickY, JoystickBack, JoystickStart, JoystickGuide,
    JoystickLeftStick, JoystickRightStick, JoystickLeftShoulder, JoystickRightShoulder,
    JoystickDPadUp, JoystickDPadDown, JoystickDPadLeft, JoystickDPadRight,
    // clang-format on
    Count
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// The key a name stands for (see the table above); none for an unknown name.
std::optional<KeyCode> KeyFromName(std::string_view name);
// The key's script name ("Return", "Left", "A", "0"); "None" for KeyCode::None.
std::string_view KeyName(KeyCode key);

// The mouse button's key (Mouse0..Mouse2) for button 0..2; none for any other number.
std::optional<KeyCode> MouseButtonKey(int button);

}  // namespace engine
