#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace localization_testing {

// One place where source code or a scene layout names a phrase key.
struct KeyUse {
    std::string key;
    std::string where;  // file:line
};

// Finds the phrase keys that the game's sources and scene layouts use, in these forms:
//   LKeys::field and TextKeys::field           (the named constants; a field missing from the tables'
//                                                All() lists is reported with a key of "?LKeys::field")
//   GetPhrase("literal"                          (a key spelled out in a call)
//   localizationKey = "literal", localizationKey("literal")   (a scene text set up in C++)
//   "localizationKey": "literal"                 (a scene text in a JSON layout)
// .h, .cpp and .json files under `root` are read, recursively.
std::vector<KeyUse> ScanKeyUses(const std::filesystem::path& root);

}  // namespace localization_testing
