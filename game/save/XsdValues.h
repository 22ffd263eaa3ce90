#pragma once

// Numbers and flags in the lexical forms of XML Schema, the way the save file has always held them:
// "true"/"false", decimal points whatever the locale, infinity as "INF".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace xsd {

std::string FormatBool(bool value);
std::string FormatInt(std::int32_t value);
// The shortest text that reads back as the same float; "INF", "-INF" and "NaN" for the special values.
std::string FormatFloat(float value);

// None when the text is not in the type's lexical form (or out of its range). Surrounding XML white space
// is allowed.
std::optional<bool> ParseBool(std::string_view text);
std::optional<std::int32_t> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

}  // namespace xsd
