#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// A phrase with its "{0}", "{1}"... replaced by the values in order; a placeholder without a value stays.
// The values are put in as they are: a value that itself holds "{1}" is not filled in again.
std::string FillPhrase(std::string_view phrase, std::initializer_list<std::string_view> values);
