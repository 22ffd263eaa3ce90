#pragma once

#include <string>
#include <vector>

// Records of the development text export: the texts a scene shows, keyed, for translators. The game writes
// them and never reads them back.
struct Pair {
    std::string Key;
    std::string Phrase;
};

struct Localization {
    std::vector<Pair> Data;
};

struct LocalizationCollection {
    std::vector<Localization> Localizations;

    // Writes the collection as XML: "root" > "Localizations" > "Localization" > "Data" > "Pair" > "Key",
    // "Phrase". The file is replaced whole or not at all: written beside the target, flushed, then renamed
    // over it. False (and an error logged) when the file could not be written; an older file stays as it was.
    bool Save(const std::string& path) const;
    // The same document as text.
    std::string ToXml() const;
};
