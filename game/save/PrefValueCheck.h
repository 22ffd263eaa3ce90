#pragma once

// A look over the preferences store when the game starts: a value the game never writes under one of its
// keys (another kind, or a number outside the range) is read as a default or the nearest sensible value
// without a word, so it is named once in the log here, where a support request can find it.

#include <optional>
#include <string>
#include <string_view>

namespace PrefKeys {

// What is wrong with the value stored under `key`, as a log line; none when it is absent, is of the kind and
// range the game keeps there, or the key is not one of the game's fixed keys. Keys that are flags by
// presence accept any value.
std::optional<std::string> UnexpectedValue(std::string_view key);

// Logs one warning for each of the game's fixed keys whose stored value is unexpected. Returns how many.
int WarnAboutUnexpectedValues();

}  // namespace PrefKeys
