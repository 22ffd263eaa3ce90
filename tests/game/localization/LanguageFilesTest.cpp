// Checks the shipped language files against every key the game uses, so a key added to code or a scene
// without its phrases fails here instead of showing an empty text to a learner.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "KeyUseScanner.h"
#include "engine/core/Log.h"
#include "game/localization/LKeys.h"
#include "game/localization/LanguageFile.h"
#include "game/localization/TextKeys.h"
#include "game/ui/TackLook.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using localization_testing::KeyUse;
using localization_testing::ScanKeyUses;

fs::path SourceDir() {
    return fs::path(BOWLINE_SOURCE_DIR);
}

// BOWLINE_ASSETS replaces the assets folder of the source tree when it is set. A variable set to
// an empty string counts as unset, because an empty path would send the file lookups to the
// current folder.
fs::path AssetsDir() {
    const char* assets = std::getenv("BOWLINE_ASSETS");
    return assets && *assets ? fs::path(assets) : SourceDir() / "assets";
}

// Opens in binary so the bytes reach the caller without line-end conversion. A file that cannot be
// opened gives an empty string instead of an error here, so the failure has to show in what is
// made of the text.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ShippedLanguage {
    std::string name;
    PhraseDictionary phrases;
    LanguageFile::Report report;
};

// Both files, read once with the game's own reader.
const std::vector<ShippedLanguage>& Shipped() {
    // The lambda runs on the first call only and later calls return the same vector. The order of
    // the names matters: other tests take index 0 as English and index 1 as German.
    static const std::vector<ShippedLanguage> languages = [] {
        std::vector<ShippedLanguage> out;
        engine::Log::SetEcho(false);
        for (const char* name : {"en-us", "de"}) {
            ShippedLanguage language{name, {}, {}};
            const fs::path file = AssetsDir() / "Languages" / (std::string(name) + ".xml");
            // The phrases arrive through the last argument, while the returned report carries the
            // outcome and the counts that the first test checks.
            language.report =
                LanguageFile::Read(ReadAll(file), "Languages/" + language.name, language.phrases);
            out.push_back(std::move(language));
        }
        return out;
    }();
    return languages;
}

TEST(LanguageFilesTest, BothFilesReadCleanly) {
    for (const auto& language : Shipped()) {
        EXPECT_EQ(language.report.outcome, LanguageFile::Outcome::Loaded) << language.name;
        EXPECT_EQ(language.report.duplicateKeys, 0) << language.name;
        // Several tests below loop over the phrases and would have nothing to check in an empty
        // dictionary.
        EXPECT_GT(language.report.phrasesAdded, 0) << language.name;
    }
}

TEST(LanguageFilesTest, EveryKeyOfBothTablesHasAPhraseInEveryLanguage) {
    for (const auto& language : Shipped()) {
        // A field and its key can differ, as LKeys::BVITour stands for "BVI Tour", so the message
        // prints both.
        for (const auto& entry : LKeys::All()) {
            EXPECT_TRUE(language.phrases.count(std::string(entry.key)))
                << language.name << " lacks LKeys::" << entry.field << " (\"" << entry.key << "\")";
        }
        for (std::string_view key : TextKeys::All()) {
            EXPECT_TRUE(language.phrases.count(std::string(key)))
                << language.name << " lacks TextKeys::" << key;
        }
    }
}

TEST(LanguageFilesTest, EveryKeyTheGameUsesHasAPhraseInEveryLanguage) {
    // With a wrong source path the scan could come back empty, and the loop below would then pass
    // with nothing checked.
    ASSERT_TRUE(fs::is_directory(SourceDir() / "game")) << "no game sources at " << SourceDir();
    std::vector<KeyUse> uses = ScanKeyUses(SourceDir() / "game");
    for (KeyUse& use : ScanKeyUses(AssetsDir() / "levels")) uses.push_back(std::move(use));
    for (const KeyUse& use : uses) {
        // With start 0, rfind can match only at the first character, so it gives 0 for a key
        // beginning with '?' and npos otherwise. The scanner puts that mark before a table field
        // it cannot resolve: "?LKeys::notAField" fails here and substr(1) prints LKeys::notAField.
        EXPECT_NE(use.key.rfind('?', 0), 0u) << use.where << " uses " << use.key.substr(1)
                                             << ", which is missing from that table's All() list";
        for (const auto& language : Shipped()) {
            EXPECT_TRUE(language.phrases.count(use.key))
                << use.where << " uses the key \"" << use.key << "\", missing from " << language.name;
        }
    }
}

TEST(LanguageFilesTest, BothLanguagesHoldTheSameKeys) {
    const auto& english = Shipped()[0].phrases;
    const auto& german = Shipped()[1].phrases;
    // Each pass finds only the keys missing from the other map, so both directions are needed.
    for (const auto& [key, phrase] : english) EXPECT_TRUE(german.count(key)) << "only in en-us: " << key;
    for (const auto& [key, phrase] : german) EXPECT_TRUE(english.count(key)) << "only in de: " << key;
}

// Keeps repeats but forgets positions, so a translation may reorder its placeholders. "{0} of {1}"
// and "{1} von {0}" give equal sets, while "{0} {0}" and "{0}" do not.
std::multiset<std::string> Matches(const std::string& text, const std::regex& pattern) {
    std::multiset<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
        found.insert(it->str());
    return found;
}

// A translation must keep the placeholders the game fills in and its colour tags, or the formatted text
// loses a value or shows a raw tag.
TEST(LanguageFilesTest, TranslationsKeepPlaceholdersAndColourTags) {
    const std::regex placeholder(R"(\{\d+\})");
    const std::regex colourOpen(R"(<color=#[0-9A-Fa-f]{6,8}>)");
    const std::regex colourClose(R"(</color>)");
    const auto& english = Shipped()[0].phrases;
    const auto& german = Shipped()[1].phrases;
    for (const auto& [key, phrase] : english) {
        auto other = german.find(key);
        // BothLanguagesHoldTheSameKeys already reports a key that German lacks.
        if (other == german.end()) continue;
        EXPECT_EQ(Matches(phrase, placeholder), Matches(other->second, placeholder)) << key;
        // Each text is balanced on its own, because comparing the languages with each other would
        // miss a closing tag absent from both.
        for (const auto& [name, text] : {std::pair{"en-us", phrase}, std::pair{"de", other->second}}) {
            EXPECT_EQ(Matches(text, colourOpen).size(), Matches(text, colourClose).size())
                << name << " " << key << ": unbalanced colour tags";
        }
        // Only the number of opening tags is compared, so a different colour value passes here.
        EXPECT_EQ(Matches(phrase, colourOpen).size(), Matches(other->second, colourOpen).size()) << key;
    }
}

TEST(LanguageFilesTest, TackWordsArePortRedAndStarboardGreen) {
    // Every sailor learns the navigation lights: a coloured port tack that is not red teaches it wrong.
    const std::regex coloured(R"(<color=(#[0-9A-Fa-f]{6})>([^<]*)</color>)");
    const struct {
        const char* word;
        std::string_view colour;
    } tacks[] = {{"Port", TackLook::portHex},
                 {"Backbord", TackLook::portHex},
                 {"Starboard", TackLook::starboardHex},
                 {"Steuerbord", TackLook::starboardHex}};
    int seen = 0;
    for (const auto& language : Shipped()) {
        for (const auto& [key, phrase] : language.phrases) {
            for (auto it = std::sregex_iterator(phrase.begin(), phrase.end(), coloured);
                 it != std::sregex_iterator(); ++it) {
                // Group 1 keeps the '#' and group 2 is the text up to the next '<'. For
                // <color=#FF0000>Port tack</color> they hold "#FF0000" and "Port tack".
                const std::string colour = (*it)[1], words = (*it)[2];
                for (const auto& tack : tacks) {
                    if (words.find(tack.word) == std::string::npos) continue;
                    ++seen;
                    // The colours are compared as text, so the hex digits must agree with TackLook
                    // in letter case too.
                    EXPECT_EQ(colour, tack.colour) << language.name << " " << key << ": " << words;
                }
            }
        }
    }
    // Keeps the test from passing by matching nothing, for instance after a change to the way the
    // tags are written.
    EXPECT_GE(seen, 16) << "the points-of-sail names colour their tacks";
}

TEST(LanguageFilesTest, APhonePhraseNeverMentionsKeysAndADesktopOneNeverSaysTap) {
    const std::string suffix = "Desktop";
    int variants = 0;
    for (const auto& language : Shipped()) {
        for (const auto& [key, phrase] : language.phrases) {
            // The length is checked first because size() is unsigned and the subtraction would
            // wrap for a short key. It also passes over a key that is just "Desktop", which would
            // leave an empty base. compare gives non-zero when the ending differs.
            if (key.size() <= suffix.size() || key.compare(key.size() - suffix.size(), suffix.size(), suffix))
                continue;
            ++variants;
            // For hintSwipeDesktop, 16 characters less 7 leave hintSwipe.
            const std::string base = key.substr(0, key.size() - suffix.size());
            auto handheld = language.phrases.find(base);
            // This has to stop the test, since the iterator is dereferenced below.
            ASSERT_NE(handheld, language.phrases.end()) << language.name << " " << key << " has no " << base;
            for (const char* word : {"arrow", "Pfeil", "click", "Click", "klick", "Klick"})
                EXPECT_EQ(handheld->second.find(word), std::string::npos) << language.name << " " << base;
            // The space after "tap" keeps longer words such as "tape" from matching.
            for (const char* word : {"Tap", "tap ", "Tipp", "tipp"})
                EXPECT_EQ(phrase.find(word), std::string::npos) << language.name << " " << key;
        }
    }
    EXPECT_GE(variants, 12) << "the tap hints of both languages have their desktop wording";
}

TEST(LanguageFilesTest, PhrasesAreNeitherEmptyNorPaddedNorLeftUntranslated) {
    // Words that read the same in both languages.
    const std::set<std::string> sameInBoth = {"uiOk",     "uiStart",  "hudWind",   "modeTest", "ctlTouch",
                                              "compassN", "compassS", "compassSW", "compassW", "compassNW", "rowWind"};
    const auto& english = Shipped()[0].phrases;
    const auto& german = Shipped()[1].phrases;
    for (const auto& language : Shipped()) {
        for (const auto& [key, phrase] : language.phrases) {
            EXPECT_FALSE(phrase.empty()) << language.name << " " << key;
            // front() and back() below need at least one character.
            if (phrase.empty()) continue;
            // isspace is undefined for negative values other than EOF, and where char is signed
            // the bytes of a UTF-8 umlaut are negative, hence the casts.
            EXPECT_FALSE(std::isspace(static_cast<unsigned char>(phrase.front())) ||
                         std::isspace(static_cast<unsigned char>(phrase.back())))
                << language.name << " " << key << " has white space at an end";
        }
    }
    for (const auto& [key, phrase] : english) {
        auto other = german.find(key);
        // A new word that is spelled alike in English and German has to be added to sameInBoth, or
        // it fails here.
        if (other != german.end() && !sameInBoth.count(key)) {
            EXPECT_NE(phrase, other->second) << key << " reads the same in both languages";
        }
    }
}

// The scanner must see every form a key can be written in, or the test above would pass by seeing nothing.
TEST(KeyUseScannerTest, FindsEveryFormOfKeyUse) {
    testing_support::TempDir folder;
    std::filesystem::create_directories(folder / "lessons" / "pos");
    // The five lines cover a table field in a call, a mention of All() that must be ignored,
    // spaces inside the parentheses, escaped quotes, and three uses on one line.
    folder.Write("lessons/pos/Lesson.cpp",
                 "auto q = LocalizationManager::GetPhrase(LKeys::posmm002, this) + \" \";\n"
                 "text.localizationKey = TextKeys::uiDone; // and LKeys::All() is no key\n"
                 "auto a = LocalizationManager::GetPhrase( \"uiWhatDoYouThink\", this);\n"
                 "label.localizationKey = \"say \\\"hi\\\"\";\n"
                 "Make(localizationKey(\"mmTapToStart\")); LKeys::BVITour; LKeys::notAField;\n");
    folder.Write("scene.json", "{ \"text\": { \"localizationKey\" : \"hudSpeed\" } }\n");
    // The call looks like a real use, but a .txt file must not be scanned.
    folder.Write("notes.txt", "GetPhrase(\"ignored\")\n");

    std::vector<std::string> found;
    for (const KeyUse& use : ScanKeyUses(folder.path())) found.push_back(use.key + " @ " + use.where);
    const std::vector<std::string> expected = {
        "posmm002 @ lessons/pos/Lesson.cpp:1",         "uiDone @ lessons/pos/Lesson.cpp:2",
        "uiWhatDoYouThink @ lessons/pos/Lesson.cpp:3", "say \"hi\" @ lessons/pos/Lesson.cpp:4",
        "BVI Tour @ lessons/pos/Lesson.cpp:5",         "?LKeys::notAField @ lessons/pos/Lesson.cpp:5",
        "mmTapToStart @ lessons/pos/Lesson.cpp:5",     "hudSpeed @ scene.json:1",
    };
    EXPECT_EQ(found, expected);
}

}  // namespace
