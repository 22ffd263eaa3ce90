/*
 * Gives whole language files as strings to LanguageFile::Read and checks the three things it
 * leaves behind: the report, the phrases in the dictionary and the log lines. Entry and File build
 * well-formed input, and Deep wraps text in many nested elements. Damaged files go through one
 * table of cases, each with its outcome, the number of phrases kept and the start of its error
 * message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/localization/LanguageFile.h"

#include "support/LogLines.h"

namespace {

using Outcome = LanguageFile::Outcome;

class LanguageFileTest : public ::testing::Test {
protected:
    // The log is shared by the whole program, so it is emptied before each test. Otherwise lines
    // from an earlier test could satisfy or break a check.
    LanguageFileTest() {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
    }

    // The name passed here appears in the error messages, so the texts expected below contain it.
    // The dictionary is not emptied between calls, which lets a test read on top of existing
    // phrases.
    LanguageFile::Report Read(const std::string& text) {
        return LanguageFile::Read(text, "Languages/test", phrases);
    }

    // Compares only the start of a line, so details that follow the message are left open.
    static bool LogHas(engine::LogLevel level, const std::string& start) {
        return testing_support::CountLogLinesStartingWith(level, start) > 0;
    }

    PhraseDictionary phrases;
};

// Puts the key and value in without escaping them, so callers can pass entities such as &lol2;
// through to the reader.
std::string Entry(const std::string& key, const std::string& value) {
    return "<phrase><key>" + key + "</key><value>" + value + "</value></phrase>";
}

std::string File(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><language><phraseList>" + entries +
           "</phraseList></language>";
}

TEST_F(LanguageFileTest, ReadsEveryEntryWithItsTextContent) {
    // The names of the root and of the entries are free, and key and value may come in either
    // order. Entities and CDATA become plain text, inner tags are dropped while their text stays,
    // and line breaks and outer spaces are kept. An empty value is still a phrase, which makes
    // seven in all.
    const std::string text =
        "<anyRoot>\n"
        "  <phraseList>\n"
        "    <phrase>\n      <key>gRun</key>\n      <value>Run</value>\n    </phrase>\n"
        "    <entry><value>Fish &amp; Chips &lt;3</value><key>gFood</key></entry>\n"
        "    <x><key>gRich</key><value><![CDATA[<color=#00FF00>port</color>]]></value></x>\n"
        "    <x><key>gNested</key><value>Close <b>Hauled</b> on <i>Port <u>Tack</u></i></value></x>\n"
        "    <x><key>gLines</key><value>WRONG WAY\nTURN BACK</value></x>\n"
        "    <x><key>gEmpty</key><value/></x>\n"
        "    <x><key>Harbor Tour</key><value> Hafenrunde </value></x>\n"
        "  </phraseList>\n"
        "</anyRoot>\n";
    const auto report = Read(text);
    EXPECT_EQ(report.outcome, Outcome::Loaded);
    EXPECT_EQ(report.phrasesAdded, 7);
    EXPECT_EQ(phrases.at("gRun"), "Run");
    EXPECT_EQ(phrases.at("gFood"), "Fish & Chips <3");
    EXPECT_EQ(phrases.at("gRich"), "<color=#00FF00>port</color>");
    EXPECT_EQ(phrases.at("gNested"), "Close Hauled on Port Tack");
    EXPECT_EQ(phrases.at("gLines"), "WRONG WAY\nTURN BACK");
    EXPECT_EQ(phrases.at("gEmpty"), "");
    EXPECT_EQ(phrases.at("Harbor Tour"), " Hafenrunde ");
    EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_F(LanguageFileTest, KeysCompareExactly) {
    // The three keys differ only in case or in a trailing space, so trimming or folding them would
    // leave fewer than three phrases.
    Read(File(Entry("gRun", "Run") + Entry("grun", "lower") + Entry("gRun ", "spaced")));
    EXPECT_EQ(phrases.size(), 3u);
    EXPECT_EQ(phrases.at("gRun"), "Run");
    EXPECT_EQ(phrases.at("grun"), "lower");
    EXPECT_EQ(phrases.count("GRUN"), 0u);
}

TEST_F(LanguageFileTest, FirstPhraseOfARepeatedKeyStays) {
    const auto report = Read(File(Entry("gRun", "first") + Entry("gLee", "Lee") + Entry("gRun", "second")));
    EXPECT_EQ(report.outcome, Outcome::Loaded);
    EXPECT_EQ(report.phrasesAdded, 2);
    EXPECT_EQ(report.duplicateKeys, 1);
    EXPECT_EQ(phrases.at("gRun"), "first");
    EXPECT_TRUE(engine::Log::Contains("Dictionary already contains key: gRun"));
}

TEST_F(LanguageFileTest, ManyRepeatedOrHugeKeysMakeFewShortLogLines) {
    // The long key gives one repeat and the thousand gRun entries give 999 more, as the first of
    // them is new: 1000 in all.
    std::string entries = Entry(std::string(100000, 'k'), "first") + Entry(std::string(100000, 'k'), "again");
    for (int i = 0; i < 1000; ++i) entries += Entry("gRun", "again");
    engine::Log::Clear();
    const auto report = Read(File(entries));
    EXPECT_EQ(report.duplicateKeys, 1000);  // the first "gRun" is new
    EXPECT_LE(engine::Log::Lines().size(), static_cast<size_t>(LanguageFile::kMaxListedDuplicates + 2));
    // The key alone has 100000 characters, so it must be shortened before it is logged.
    for (const auto& line : engine::Log::Lines()) EXPECT_LT(line.text.size(), 300u);
    bool counted = false;
    // The summary line counts the repeats that were not listed: 1000 less 980 leaves 20 listed one
    // by one.
    for (const auto& line : engine::Log::Lines()) counted |= line.text.ends_with(" repeats 980 more keys");
    EXPECT_TRUE(counted);
}

TEST_F(LanguageFileTest, AddsToPhrasesAlreadyThereWithoutReplacingThem) {
    // A phrase that was there before the read wins over the file in the same way as the first of
    // two entries within one file.
    phrases["gRun"] = "kept";
    Read(File(Entry("gRun", "new") + Entry("gLee", "Lee")));
    EXPECT_EQ(phrases.at("gRun"), "kept");
    EXPECT_EQ(phrases.at("gLee"), "Lee");
}

TEST_F(LanguageFileTest, Utf8AndUtf16FilesReadAlike) {
    const std::string utf8 = File(Entry("gRun", "Vor dem Wind – „raumschots“"));
    // The three leading bytes are the UTF-8 byte order mark, which must not count as content
    // before the XML.
    Read("\xEF\xBB\xBF" + utf8);
    EXPECT_EQ(phrases.at("gRun"), "Vor dem Wind – „raumschots“");

    // The same document in UTF-16 little endian with its byte order mark.
    std::string utf16 = "\xFF\xFE";
    const std::string ascii = File(Entry("gLee", "Lee"));
    // An ASCII character in UTF-16 little endian is its own byte followed by a zero byte, so plain
    // ASCII text can be converted this way.
    for (char c : ascii) {
        utf16 += c;
        utf16 += '\0';
    }
    // Emptied so that the phrase checked next can only come from the UTF-16 text.
    phrases.clear();
    Read(utf16);
    EXPECT_EQ(phrases.at("gLee"), "Lee");
}

// One damaged file and what must come of it. The name becomes part of the test's name, so it may
// hold only letters and digits.
struct BadFile {
    const char* name;
    std::string text;
    Outcome outcome;
    // Phrases that must be in the dictionary after the read, counting from an empty one.
    int phrasesKept;
    const char* logStart;
};

// Returns balanced tags, seven characters per level around the inner text. With 200000 levels and
// "x" that is 1400001 characters, so a cut at 700000 falls among the closing tags and leaves the
// document unfinished.
std::string Deep(int levels, const std::string& inner) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "<d>";
    text += inner;
    for (int i = 0; i < levels; ++i) text += "</d>";
    return text;
}

class LanguageFileBadInputTest : public LanguageFileTest, public ::testing::WithParamInterface<BadFile> {};

// A file that is not well-formed XML adds nothing, even when good entries come before the fault. A
// broken entry ends the reading but keeps the entries before it: in EntryWithoutValue the two good
// ones stay and gAfter is not read.
TEST_P(LanguageFileBadInputTest, KeepsWhatCameBeforeTheFaultAndLogsIt) {
    const BadFile& bad = GetParam();
    const auto report = Read(bad.text);
    EXPECT_EQ(report.outcome, bad.outcome);
    EXPECT_EQ(static_cast<int>(phrases.size()), bad.phrasesKept);
    EXPECT_TRUE(LogHas(engine::LogLevel::Error, bad.logStart))
        << "expected an error starting with \"" << bad.logStart << "\"";
}

// Two sound entries that the cases below place around or before a fault, so that the count of
// phrases kept has something to show.
const std::string goodPair = Entry("gRun", "Run") + Entry("gLee", "Lee");

// The phraseList must be a direct child of the root, so one that is the root itself or lies a
// level deeper is not found. Truncated loses 30 characters: the 24 of the two outer closing tags
// and 6 of the last entry's. Stray text between entries counts as an entry of its own, hence entry
// 2. BinaryNoise passes its length because it contains zero bytes, and TooLarge is one byte over
// the limit.
INSTANTIATE_TEST_SUITE_P(
    Faults, LanguageFileBadInputTest,
    ::testing::Values(
        BadFile{"Empty", "", Outcome::Empty, 0, "Language file Languages/test is empty"},
        BadFile{"OnlyWhiteSpace", " \n\t\r\n ", Outcome::Empty, 0, "Language file Languages/test is empty"},
        BadFile{"NotXml", "key=value\nother=thing\n", Outcome::NotXml, 0,
                "Language file Languages/test is not valid XML"},
        BadFile{"Json", "{\"phraseList\": [{\"key\": \"gRun\"}]}", Outcome::NotXml, 0,
                "Language file Languages/test is not valid XML"},
        BadFile{"Truncated", File(goodPair).substr(0, File(goodPair).size() - 30), Outcome::NotXml, 0,
                "Language file Languages/test is not valid XML"},
        BadFile{"MismatchedTags", "<language><phraseList>" + goodPair + "</language></phraseList>",
                Outcome::NotXml, 0, "Language file Languages/test is not valid XML"},
        BadFile{"BinaryNoise", std::string("\x00\x01\x02\xff\xfe<\x00>", 9), Outcome::NotXml, 0,
                "Language file Languages/test is not valid XML"},
        BadFile{"NoPhraseList", "<language><phrases>" + goodPair + "</phrases></language>",
                Outcome::NoPhraseList, 0, "Language file Languages/test has no phraseList"},
        BadFile{"PhraseListTooDeep",
                "<language><group><phraseList>" + goodPair + "</phraseList></group></language>",
                Outcome::NoPhraseList, 0, "Language file Languages/test has no phraseList"},
        BadFile{"PhraseListIsTheRoot", "<phraseList>" + goodPair + "</phraseList>", Outcome::NoPhraseList, 0,
                "Language file Languages/test has no phraseList"},
        BadFile{"EntryWithoutValue",
                File(goodPair + "<phrase><key>gLuv</key></phrase>" + Entry("gAfter", "x")),
                Outcome::BrokenEntry, 2, "Language file Languages/test: entry 3 has no key or no value"},
        BadFile{"EntryWithoutKey", File(Entry("gRun", "Run") + "<phrase><value>orphan</value></phrase>"),
                Outcome::BrokenEntry, 1, "Language file Languages/test: entry 2 has no key or no value"},
        BadFile{"KeyAsAttribute", File("<phrase key=\"gRun\"><value>Run</value></phrase>"),
                Outcome::BrokenEntry, 0, "Language file Languages/test: entry 1 has no key or no value"},
        BadFile{"StrayText", File(Entry("gRun", "Run") + "stray words" + Entry("gLee", "Lee")),
                Outcome::BrokenEntry, 1, "Language file Languages/test: entry 2 has no key or no value"},
        BadFile{"TooLarge", std::string(LanguageFile::maxBytes + 1, ' '), Outcome::TooLarge, 0,
                "Language file Languages/test is too large"},
        BadFile{"DeeplyNestedWithoutPhraseList", Deep(200000, "x"), Outcome::NoPhraseList, 0,
                "Language file Languages/test has no phraseList"},
        BadFile{"DeeplyNestedAndTruncated", Deep(200000, "x").substr(0, 700000), Outcome::NotXml, 0,
                "Language file Languages/test is not valid XML"}),
    [](const auto& shown) { return std::string(shown.param.name); });

// Code that called itself once per level could run out of stack at 300000 levels. The nested tags
// add nothing to the value, which is only the innermost text.
TEST_F(LanguageFileTest, ValueNestedVeryDeeplyIsReadWithoutExhaustingTheStack) {
    const auto report =
        Read(File("<phrase><key>gDeep</key><value>" + Deep(300000, "bottom") + "</value></phrase>"));
    EXPECT_EQ(report.outcome, Outcome::Loaded);
    EXPECT_EQ(phrases.at("gDeep"), "bottom");
}

TEST_F(LanguageFileTest, ManyEntriesAreAllRead) {
    std::string entries;
    for (int i = 0; i < 20000; ++i)
        entries += Entry(std::string("k").append(std::to_string(i)),
                         std::string("phrase ").append(std::to_string(i)));
    const auto report = Read(File(entries));
    EXPECT_EQ(report.outcome, Outcome::Loaded);
    // All keys differ, so the size shows that no entry was lost or merged.
    EXPECT_EQ(phrases.size(), 20000u);
    EXPECT_EQ(phrases.at("k19999"), "phrase 19999");
}

TEST_F(LanguageFileTest, UndeclaredEntitiesStayAsTheyAreAndDeclaredOnesAreNotExpanded) {
    // No DTD is read, so an entity bomb stays inert text and cannot blow up memory.
    const std::string text =
        "<!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;\">]>"
        "<language><phraseList>" +
        Entry("gBomb", "&lol2;") + Entry("gNbsp", "a&nbsp;b") + "</phraseList></language>";
    Read(text);
    EXPECT_EQ(phrases.at("gBomb"), "&lol2;");
    // XML itself defines only amp, lt, gt, quot and apos, so nbsp is unknown here and stays as
    // written.
    EXPECT_EQ(phrases.at("gNbsp"), "a&nbsp;b");
}

}  // namespace
