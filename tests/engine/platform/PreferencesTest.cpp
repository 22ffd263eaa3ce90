/*
 * Checks Preferences from the calls a game makes down to preferences.json and back. Changes live
 * in memory first and reach the file at the end of a frame, through Save(), or when the run ends
 * or the data folder moves. The store is loaded on first use, so tests that plant a file write it
 * before their first Preferences call. A file that cannot be used is moved to a ".corrupt" name
 * before a new store takes its place; if no such name is free, the file stays and nothing is saved
 * in that run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/PreferencesStore.h"
#include "support/EngineTest.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

using engine::Log;
using engine::LogLevel;
using engine::Preferences;
namespace fs = std::filesystem;

namespace {

// An engine whose data folder is a fresh temporary folder; Restart() ends the run and starts a new one on
// the same folder, as quitting and launching the game again does.
class PreferencesTest : public testing_support::EngineTest {
protected:
    // The folder is set before any preference is touched, because the first use decides which file
    // is loaded.
    PreferencesTest() { engine::Application::SetPersistentDataPath(data.path().string()); }

    void Restart() {
        // The old run has to end first: its shutdown writes the changes still pending, and the
        // next engine must find them on disk.
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        // The path is set again for the new engine. This also brings a test that moved the folder
        // back to the first one.
        engine::Application::SetPersistentDataPath(data.path().string());
    }
    fs::path StoreFile() const { return data / "preferences.json"; }
    nlohmann::json StoredValues() const {
        // With exceptions turned off, text that does not parse comes back as discarded and is
        // turned into null here, so the comparison in the test fails instead of an exception
        // ending it.
        auto doc = nlohmann::json::parse(data.Read("preferences.json"), nullptr, false);
        return doc.is_discarded() ? nlohmann::json() : doc["values"];
    }

    testing_support::TempDir data;
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
    Preferences::SetInt("musicVolume", 80);
    Preferences::SetInt("tillerControls", 0);
    Preferences::SetString("language", "de");
    Preferences::SetString("isFirstRun", "false");
    // 0.1f has no exact binary form, so a store that wrote too few digits would give back a
    // different float.
    Preferences::SetFloat("MinDays", 0.1f);
    // The literal is split because a hex escape takes in as many hex digits as follow, and the "e"
    // would be read as part of \x9F. The value adds quotes and a line break, which JSON has to
    // escape.
    Preferences::SetString(
        "Gr\xC3\xBC\xC3\x9F"
        "e",
        "\xE2\x9B\xB5 \"quoted\"\n");
    Restart();
    EXPECT_EQ(Preferences::GetInt("musicVolume"), 80);
    EXPECT_TRUE(Preferences::HasKey("tillerControls"));
    // The default differs from the stored 0, so a lost key could not pass for a kept one.
    EXPECT_EQ(Preferences::GetInt("tillerControls", 1), 0);
    EXPECT_EQ(Preferences::GetString("language"), "de");
    EXPECT_EQ(Preferences::GetString("isFirstRun"), "false");
    EXPECT_EQ(Preferences::GetFloat("MinDays"), 0.1f);  // exactly the float that was stored
    EXPECT_EQ(Preferences::GetString("Gr\xC3\xBC\xC3\x9F"
                                     "e"),
              "\xE2\x9B\xB5 \"quoted\"\n");
    EXPECT_FALSE(Preferences::HasKey("sfxVolume"));
}

TEST_F(PreferencesTest, DeletionsSurviveARestart) {
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    Restart();
    // The key is already on disk from the run before, so the deletion alone must cause the file to
    // be written again.
    Preferences::DeleteKey("a");
    Restart();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(Preferences::GetInt("b"), 2);
    Preferences::DeleteAll();
    Restart();
    EXPECT_FALSE(Preferences::HasKey("b"));
}

TEST_F(PreferencesTest, ChangesReachTheDiskAtTheEndOfTheFrame) {
    Frame();
    Preferences::SetInt("courseCompletionCount", 3);
    // Setting a value does not write by itself; the file appears with the next frame.
    EXPECT_FALSE(fs::exists(StoreFile()));
    Frame();
    EXPECT_EQ(StoredValues()["courseCompletionCount"], 3);

    // While changes keep coming they are written at most twice a second, and none is lost.
    for (int i = 4; i <= 10; ++i) {
        // Seven changes in seven frames follow directly on the write of 3, so the limit on writing
        // holds the later ones back.
        Preferences::SetInt("courseCompletionCount", i);
        Frame();
    }
    // The file may hold any earlier value, but not yet the last one. The frames that follow let
    // the wait run out, and then 10 is written.
    EXPECT_LT(StoredValues()["courseCompletionCount"].get<int>(), 10);
    Frames(30);
    EXPECT_EQ(StoredValues()["courseCompletionCount"], 10);
}

TEST_F(PreferencesTest, SaveWritesAtOnce) {
    Preferences::SetString("submitted_email", "true");
    // No frame is run here, so the file can only come from this call.
    EXPECT_TRUE(Preferences::Save());
    EXPECT_EQ(StoredValues()["submitted_email"], "true");
    EXPECT_EQ(Preferences::filePath(), StoreFile());
}

TEST_F(PreferencesTest, AbsentKeysAndOtherKindsReadTheDefault) {
    Preferences::SetString("AppReviewed", "true");
    Preferences::SetInt("user_has_reviewed_app", 1);
    Preferences::SetFloat("ratio", 2.5f);
    EXPECT_EQ(Preferences::GetInt("missing", 7), 7);
    EXPECT_EQ(Preferences::GetString("missing", "x"), "x");
    EXPECT_EQ(Preferences::GetInt("AppReviewed", -1), -1);  // a text is not an integer
    EXPECT_EQ(Preferences::GetString("user_has_reviewed_app", "none"), "none");
    EXPECT_EQ(Preferences::GetInt("ratio", 0), 0);
    // Even a whole number is not converted when read as a decimal: the kinds must match or the
    // default is returned.
    EXPECT_EQ(Preferences::GetFloat("user_has_reviewed_app", -1.0f), -1.0f);
    EXPECT_EQ(Preferences::KindOf("AppReviewed"), Preferences::Kind::Text);
    EXPECT_EQ(Preferences::KindOf("user_has_reviewed_app"), Preferences::Kind::Integer);
    EXPECT_EQ(Preferences::KindOf("ratio"), Preferences::Kind::Decimal);
    // nullopt tells an absent key from one that holds another kind, which the getters' defaults
    // cannot do.
    EXPECT_EQ(Preferences::KindOf("missing"), std::nullopt);
    // Setting a key with another kind replaces it.
    Preferences::SetInt("AppReviewed", 0);
    EXPECT_EQ(Preferences::GetInt("AppReviewed", -1), 0);
    EXPECT_EQ(Preferences::GetString("AppReviewed", "gone"), "gone");
    EXPECT_EQ(Preferences::KindOf("AppReviewed"), Preferences::Kind::Integer);
}

TEST_F(PreferencesTest, UnstorableValuesAreRefusedAndChangeNothing) {
    Preferences::SetFloat("speed", 1.5f);
    Preferences::SetString("name", "Ann");
    // JSON has no form for NaN or infinity, so such a value could not be written back; the 1.5 set
    // before must survive.
    Preferences::SetFloat("speed", std::nanf(""));
    Preferences::SetFloat("speed", INFINITY);
    Preferences::SetString("name", "\xFF\xFE");
    // Keys are checked as well as values. \xC3 opens a two-byte character whose second byte is
    // missing.
    Preferences::SetString("\xC3", "x");
    Preferences::SetString("name", "\xED\xA0\x80");  // a lone surrogate is no UTF-8 either
    EXPECT_EQ(Preferences::GetFloat("speed"), 1.5f);
    EXPECT_EQ(Preferences::GetString("name"), "Ann");
    EXPECT_TRUE(
        Log::Contains(LogLevel::Warning, "Preference \"speed\" refused: the value is not a finite number"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Preference \"name\" refused: the text is not UTF-8"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Preference key refused: it is not UTF-8 text"));
    // Saving still works afterwards, which shows that none of the refused texts got into the
    // store.
    EXPECT_TRUE(Preferences::Save());
    Restart();
    EXPECT_EQ(Preferences::GetString("name"), "Ann");
}

// A store file that cannot be read, and how it gets there.
struct CorruptCase {
    // Short name of the case, shown in failure messages in place of the contents.
    const char* what;
    std::string contents;
};

// GoogleTest finds this function through the namespace of the type, so it must stay next to
// CorruptCase. Without it a parameter would be printed as raw bytes.
void PrintTo(const CorruptCase& c, std::ostream* os) {
    *os << c.what;
}

// Joins the temporary data folder and Restart() with the parameter, so one test body can run for
// each kind of broken file.
class CorruptStoreTest : public PreferencesTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptStoreTest, IsSetAsideLoggedAndReplacedByAnEmptyStore) {
    const CorruptCase& c = GetParam();
    data.Write("preferences.json", c.contents);
    // This first use loads the store and so sets the planted file aside; the checks below depend
    // on it having run.
    EXPECT_FALSE(Preferences::HasKey("musicVolume")) << c.what;

    // The old file is kept, byte for byte, next to the new empty store.
    EXPECT_EQ(data.Read("preferences.json.corrupt"), c.contents) << c.what;
    ASSERT_TRUE(fs::exists(StoreFile())) << c.what;
    EXPECT_TRUE(StoredValues().is_object() && StoredValues().empty()) << c.what;
    bool logged = false;
    for (const auto& line : Log::Lines()) {
        // Path and reason in the middle differ from case to case, so only the fixed beginning and
        // ending are compared.
        logged |= line.level == LogLevel::Error && line.text.starts_with("The preferences file ") &&
                  line.text.ends_with("and the preferences start empty");
    }
    EXPECT_TRUE(logged) << c.what;

    // The game goes on and the new store works across a restart.
    Preferences::SetInt("musicVolume", 40);
    Restart();
    EXPECT_EQ(Preferences::GetInt("musicVolume"), 40) << c.what;
}

// Cases in which the file as a whole is refused. A single value of a kind that is not kept does
// not belong here: it is dropped alone and the rest stays readable, as a later test shows.
std::vector<CorruptCase> CorruptContents() {
    // The two large versions are chosen for what 32 bits would leave of them: 4294967297 is 2^32 +
    // 1 and -4294967295 is -2^32 + 1, so both would shrink to the valid version 1. The deep
    // nesting would exhaust the stack of code that recurses once per level. The two-megabyte case
    // is well formed with a text value, so its size is what must get it refused.
    return {

        CorruptCase{"garbage", "\x01\x02 not json at all"}, CorruptCase{"an empty file", ""},
        CorruptCase{"cut off while written",
                    R"({"format":"bowline-preferences","version":1,"values":{"musicV)"},
        CorruptCase{"another program's JSON", R"({"volume": 3})"},
        CorruptCase{"a list of values", R"({"format":"bowline-preferences","version":1,"values":[1,2]})"},
        CorruptCase{"a later version", R"({"format":"bowline-preferences","version":2,"values":{"a":1}})"},
        CorruptCase{"no version", R"({"format":"bowline-preferences","values":{"a":1}})"},
        CorruptCase{"not UTF-8",
                    "{\"format\":\"bowline-preferences\",\"version\":1,\"values\":{\"a\":\"\xFF\"}}"},
        CorruptCase{"a JSON array", "[]"},
        // Values of the wrong JSON type where the layout expects a text or a whole number.
        CorruptCase{"a number as its format", R"({"format": 1, "version": 1, "values": {}})"},
        CorruptCase{"null as its format", R"({"format": null, "version": 1, "values": {}})"},
        CorruptCase{"a list as its format",
                    R"({"format": ["bowline-preferences"], "version": 1, "values": {}})"},
        CorruptCase{"an object as its format", R"({"format": {"a": 1}, "version": 1, "values": {}})"},
        CorruptCase{"a version past 32 bits",
                    R"({"format":"bowline-preferences","version":4294967297,"values":{"a":1}})"},
        CorruptCase{"a negative version past 32 bits",
                    R"({"format":"bowline-preferences","version":-4294967295,"values":{"a":1}})"},
        CorruptCase{"a version in text",
                    R"({"format":"bowline-preferences","version":"1","values":{"a":1}})"},
        // Nested far too deep for anything that walks it, and longer than any store.
        CorruptCase{"a value nested 100000 deep",
                    R"({"format":"bowline-preferences","version":1,"values":{"a":)" +
                        std::string(100000, '[') + std::string(100000, ']') + "}}"},
        CorruptCase{"a document nested 100000 deep", std::string(100000, '[') + std::string(100000, ']')},
        CorruptCase{"two megabytes", R"({"format":"bowline-preferences","version":1,"values":{"a":")" +
                                         std::string(2 * 1024 * 1024, 'x') + "\"}}"}};
}

// Runs the test body above once per entry, so a new kind of broken file needs only a new entry in
// the list.
INSTANTIATE_TEST_SUITE_P(Contents, CorruptStoreTest, ::testing::ValuesIn(CorruptContents()));

TEST_F(PreferencesTest, AStoreThatCannotBeSetAsideIsNeverWrittenOver) {
    // Every name for a kept copy is taken: the unreadable file stays as it is and nothing replaces it.
    data.Write("preferences.json.corrupt", "kept");
    // The name without a number is tried as well, so it is filled separately above. The check on
    // "corrupt.999" below needs the limit to be at least 999.
    for (int n = 1; n <= engine::PreferencesStore::kMaxAsideNumber; ++n)
        data.Write("preferences.json.corrupt." + std::to_string(n), "kept " + std::to_string(n));
    data.Write("preferences.json", "unreadable");
    Preferences::SetInt("musicVolume", 30);
    EXPECT_EQ(Preferences::GetInt("musicVolume"), 30) << "the game goes on with the value in memory";
    EXPECT_FALSE(Preferences::Save());
    // Sixty frames give the delayed saving time to run; it must leave the file alone just as
    // Save() does.
    Frames(60);
    EXPECT_EQ(data.Read("preferences.json"), "unreadable");
    EXPECT_EQ(data.Read("preferences.json.corrupt.999"), "kept 999");
    bool refused = false;
    for (const auto& line : Log::Lines())
        refused |= line.level == LogLevel::Error &&
                   line.text.ends_with("; it is left as it is and the preferences are not saved in this run");
    EXPECT_TRUE(refused);
    // Ending the run is one more moment at which pending changes are written, so the file is
    // checked again afterwards.
    Restart();
    EXPECT_EQ(data.Read("preferences.json"), "unreadable");
}

TEST_F(PreferencesTest, ADroppedValueIsQuotedShortInTheLog) {
    data.Write("preferences.json", R"({"format":"bowline-preferences","version":1,"values":{"a":[)" +
                                       std::string(100000, '1') + "]}}");
    EXPECT_FALSE(Preferences::HasKey("a"));
    // The planted list holds a number of 100000 digits, which would flood the log if quoted whole.
    // A line that fails the check is itself cut to 100 characters.
    for (const auto& line : Log::Lines()) EXPECT_LT(line.text.size(), 400u) << line.text.substr(0, 100);
}

TEST_F(PreferencesTest, EarlierCorruptCopiesAreKept) {
    data.Write("preferences.json.corrupt", "first");
    data.Write("preferences.json", "second");
    EXPECT_FALSE(Preferences::HasKey("x"));
    EXPECT_EQ(data.Read("preferences.json.corrupt"), "first");
    // With "corrupt" taken, the next free name is "corrupt.1"; the earlier copy is not replaced.
    EXPECT_EQ(data.Read("preferences.json.corrupt.1"), "second");
}

TEST_F(PreferencesTest, StoreThatIsAFolderIsSetAside) {
    // Something stands inside the folder, so it cannot be removed as an empty one and has to be
    // moved aside together with its contents.
    fs::create_directories(StoreFile() / "inside");
    Preferences::SetInt("current_boat", 2);
    EXPECT_TRUE(fs::is_directory(data / "preferences.json.corrupt" / "inside"));
    EXPECT_TRUE(Preferences::Save());
    Restart();
    EXPECT_EQ(Preferences::GetInt("current_boat"), 2);
}

TEST_F(PreferencesTest, ValuesOfKindsNotKeptAreDroppedOneByOne) {
    // Seven values, of which "keep", "text" and "ratio" can be kept. "huge" is a whole number but
    // lies above 2147483647, the 32-bit limit, so it is dropped and not cut down to fit.
    const std::string contents =
        R"({"format":"bowline-preferences","version":1,"values":{"keep":5,"flag":true,"none":null,)"
        R"("list":[1],"huge":99999999999,"text":"t","ratio":0.25}})";
    data.Write("preferences.json", contents);
    EXPECT_EQ(Preferences::GetInt("keep"), 5);
    EXPECT_EQ(Preferences::GetString("text"), "t");
    EXPECT_EQ(Preferences::GetFloat("ratio"), 0.25f);
    for (const char* dropped : {"flag", "none", "list", "huge"})
        EXPECT_FALSE(Preferences::HasKey(dropped)) << dropped;
    EXPECT_TRUE(
        Log::Contains(LogLevel::Warning,
                      "Preference \"flag\" was dropped: its value true is not an integer, decimal or text "
                      "the store keeps"));
    EXPECT_EQ(data.Read("preferences.json.corrupt"), contents);  // the whole original is kept aside
    // Dropping values counts as a change, so the reduced store is written at the end of the frame
    // without any Set call.
    Frame();
    EXPECT_EQ(StoredValues().size(), 3u);  // and the readable part written back
}

TEST_F(PreferencesTest, FailedWriteKeepsTheValuesAndIsReportedOnce) {
    Preferences::SetInt("a", 1);
    // The store is loaded and written once in good order, so what fails later is the writing and
    // not the loading.
    ASSERT_TRUE(Preferences::Save());
    // Something takes the store file's place so that it cannot be replaced.
    fs::remove(StoreFile());
    // The folder is not empty, so a rename cannot replace it and each attempt to write the store
    // fails.
    fs::create_directories(StoreFile() / "blocker");
    Log::Clear();
    Preferences::SetInt("a", 2);
    // However many attempts these frames bring, the error is logged once, so a lasting fault does
    // not fill the log.
    Frames(120);
    EXPECT_EQ(testing_support::CountLogLines(LogLevel::Error), 1);
    EXPECT_EQ(Preferences::GetInt("a"), 2);
    EXPECT_FALSE(Preferences::Save());
    EXPECT_TRUE(fs::exists(StoreFile() / "blocker"));
}

TEST_F(PreferencesTest, MovingTheDataFolderWritesPendingChangesWhereTheyBelong) {
    Preferences::SetInt("old", 1);
    testing_support::TempDir other;
    // "old" has not been saved yet, so the move itself must write it to the first folder before
    // the new one is used.
    engine::Application::SetPersistentDataPath(other.path().string());
    EXPECT_FALSE(Preferences::HasKey("old"));
    Preferences::SetInt("new", 2);
    // "new" is still pending when this ends the run, and it must go to the second folder, where it
    // was set.
    Restart();  // back on the first folder
    EXPECT_EQ(Preferences::GetInt("old"), 1);
    EXPECT_FALSE(Preferences::HasKey("new"));
    engine::Application::SetPersistentDataPath(other.path().string());
    EXPECT_EQ(Preferences::GetInt("new"), 2);
}

// Uses TEST without a fixture, so no engine is running; the calls must come back normally and not
// crash.
TEST(PreferencesWithoutEngine, ReadDefaultsAndStoreNothing) {
    Log::SetEcho(false);
    Log::Clear();
    Preferences::SetInt("x", 1);
    // The value 1 set just before was not kept, so the caller's default 9 is returned.
    EXPECT_EQ(Preferences::GetInt("x", 9), 9);
    EXPECT_TRUE(Log::Contains(LogLevel::Error,
                              "Preferences are used with no running engine; nothing is read or stored"));
}

}  // namespace
