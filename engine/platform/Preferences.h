#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The player's small settings and flags: a key-value store of integers, decimals and texts that survives
// between runs. A key holds one value of one kind; reading it as another kind gives the default (an
// integer is not a decimal, "1" is not 1). Keys and texts are UTF-8; a text or key that is not, and a
// decimal that is not a finite number, is refused with a warning and changes nothing.
//
// The store is the file "preferences.json" in Application::persistentDataPath(), read the first time any
// preference is used. Changes are written to it, atomically, at the end of the frame in which they are made
// (at most twice a second while changes keep coming), by Save(), and when the engine shuts down. A store file
// that cannot be read is moved aside to "preferences.json.corrupt" (".corrupt.1", ... when that exists),
// the error is logged and the game goes on with an empty store. A readable file with single values of a
// kind the store does not keep loses only those (each logged); a copy of the file is kept aside as well.
//
// File layout: {"format": "bowline-preferences", "version": 1, "values": {"musicVolume": 80, ...}}.
class Preferences {
public:
    enum class Kind { Integer, Decimal, Text };

    static bool HasKey(std::string_view key);
    // The kind of value stored under the key, or none when the key is not stored.
    static std::optional<Kind> KindOf(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes pending changes now; false when the file could not be written (the error is logged).
    static bool Save();
    static std::filesystem::path filePath();
};

}  // namespace engine
