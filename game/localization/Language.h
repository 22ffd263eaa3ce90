#pragma once

#include <string>

// The languages the game ships with; menus list them from 0 to __count - 1.
enum class Language {
    en_us = 0,  // US English, the fallback language
    de_de = 1,
    __count = 2,
};

inline constexpr int LanguageCount = static_cast<int>(Language::__count);

// What a language menu shows for a language, and the name of its phrase file (also the value stored in the
// preferences under "language").
struct LanguageBundle {
    std::string languageName;
    std::string languageFilename;
};
