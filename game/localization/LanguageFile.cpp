/*
 * Turns the text of a language file into dictionary entries, checking from cheap to costly: size,
 * blankness, XML syntax, the phrase list, then each entry. The first failed check is logged and
 * ends the read with its outcome. Phrases added before a broken entry stay in the dictionary, so a
 * caller can end up with part of a language.
 */
#include "game/localization/LanguageFile.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace {

bool IsBlank(std::string_view text) {
    // The unsigned char parameter matters: isspace is undefined for negative values, which UTF-8
    // bytes above 127 would be where char is signed. An empty text counts as blank too.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The concatenated text of every text and CDATA node below `node`, in document order. Walked without
// recursion, so a value nested thousands of levels deep cannot exhaust the stack.
std::string TextContent(pugi::xml_node node) {
    std::string text;
    // For "Pull <b>in</b> now" the walk takes "Pull ", goes down into b for "in", climbs back to
    // b, moves on to " now" and stops on reaching the starting node: "Pull in now".
    pugi::xml_node current = node.first_child();
    while (current) {
        if (current.type() == pugi::node_pcdata || current.type() == pugi::node_cdata)
            text += current.value();
        if (current.first_child()) {
            current = current.first_child();
            continue;
        }
        while (current && current != node && !current.next_sibling()) current = current.parent();
        // Reaching the starting node means its subtree is done; going on to its sibling would pull
        // in text from outside it.
        if (!current || current == node) break;
        current = current.next_sibling();
    }
    return text;
}

}  // namespace

LanguageFile::Report LanguageFile::Read(std::string_view text, std::string_view resourceName,
                                        PhraseDictionary& dictionary) {
    const std::string name(resourceName);
    Report report;
    // Checked before anything scans or parses the text, so an oversized file costs nothing more. A
    // text of exactly maxBytes is still read.
    if (text.size() > maxBytes) {
        engine::Log::Error("Language file " + name + " is too large (" + std::to_string(text.size()) +
                           " bytes, at most " + std::to_string(maxBytes) + "); no phrases loaded.");
        report.outcome = Outcome::TooLarge;
        return report;
    }
    if (IsBlank(text)) {
        engine::Log::Error("Language file " + name + " is empty; no phrases loaded.");
        report.outcome = Outcome::Empty;
        return report;
    }

    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        engine::Log::Error("Language file " + name + " is not valid XML (" + parsed.description() +
                           " at byte " + std::to_string(parsed.offset) + "); no phrases loaded.");
        report.outcome = Outcome::NotXml;
        return report;
    }

    const pugi::xml_node phraseList = document.document_element().child("phraseList");
    if (!phraseList) {
        engine::Log::Error("Language file " + name + " has no phraseList; no phrases loaded.");
        report.outcome = Outcome::NoPhraseList;
        return report;
    }

    // Counts entries from 1 for the error message, repeated keys included, so it can run ahead of
    // phrasesAdded.
    int entryNumber = 0;
    for (pugi::xml_node entry : phraseList.children()) {
        ++entryNumber;
        const pugi::xml_node key = entry.child("key");
        const pugi::xml_node value = entry.child("value");
        if (!key || !value) {
            engine::Log::Error("Language file " + name + ": entry " + std::to_string(entryNumber) +
                               " has no key or no value; reading stopped after " +
                               std::to_string(report.phrasesAdded) + " phrases.");
            report.outcome = Outcome::BrokenEntry;
            return report;
        }
        std::string keyText = TextContent(key);
        // An existing key keeps its phrase. The warning below reads the key from the dictionary
        // because keyText may have been moved from.
        auto [where, added] = dictionary.try_emplace(std::move(keyText), TextContent(value));
        if (added) {
            ++report.phrasesAdded;
        } else {
            // A file of repeated junk must not flood the log: the first few are named, the rest counted.
            if (++report.duplicateKeys <= kMaxListedDuplicates)
                engine::Log::Warning("Dictionary already contains key: " +
                                     engine::TextExcerpt(where->first, 80));
        }
    }
    // With 25 repeats, 20 were named above and this line reports the other 5.
    if (report.duplicateKeys > kMaxListedDuplicates) {
        engine::Log::Warning("Language file " + name + " repeats " +
                             std::to_string(report.duplicateKeys - kMaxListedDuplicates) + " more keys");
    }
    // The outcome is still Loaded here, even when keys were repeated or the list had no entries.
    return report;
}
