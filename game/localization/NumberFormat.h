#pragma once

#include <string>

// A number as the learner's language writes it: "6.8" in English, "6,8" in German (the language file's
// decimal separator).
std::string LocalizedDecimal(float value, int decimals);
