#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

// Phrases of one language by key; keys compare exactly (case-sensitive).
using PhraseDictionary = std::unordered_map<std::string, std::string>;

// Reads a language file: an XML document whose root (of any name) holds "phraseList"; every child of
// "phraseList" is one entry holding "key" and "value", whose text content (escapes resolved) is the key
// and the phrase. Entries are read in document order and the first phrase of a repeated key stays.
class LanguageFile {
public:
    enum class Outcome {
        Loaded,        // every entry was read
        Empty,         // the text is empty or only white space
        TooLarge,      // longer than maxBytes; nothing is read
        NotXml,        // not a well-formed XML document; nothing is read
        NoPhraseList,  // the root holds no "phraseList"
        BrokenEntry,   // an entry lacks "key" or "value"; the entries before it were read
    };

    struct Report {
        Outcome outcome = Outcome::Loaded;
        int phrasesAdded = 0;
        int duplicateKeys = 0;
    };

    // Far more than any real language file; a file this big is a packaging fault, not phrases.
    static constexpr std::size_t maxBytes = 4 * 1024 * 1024;
    // Repeated keys named in the log; more are only counted.
    static constexpr int kMaxListedDuplicates = 20;

    // Adds the file's entries to `dictionary` (which the caller has emptied). Every fault is logged with
    // `resourceName` so the log says which file was bad; nothing is thrown.
    static Report Read(std::string_view text, std::string_view resourceName, PhraseDictionary& dictionary);
};
