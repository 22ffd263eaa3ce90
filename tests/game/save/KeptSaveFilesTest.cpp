// A save file the game replaces or rewrites without carrying everything it held is kept beside it first:
// ".bak", then ".bak.1", ".bak.2", ... A kept file is never overwritten.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "SaveFixtures.h"
#include "SaveTestLog.h"
#include "app/Dump.h"
#include "engine/platform/Application.h"
#include "game/save/ModuleSaveData.h"
#include "game/save/SaveDataManager.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

// A save file of the current version with the given records, awards and further elements under the root.
std::string SaveFile(const std::string& levels, const std::string& awards = "",
                     const std::string& more = "") {
    // The arguments are pasted in as raw XML, so a test can add elements that the game's own
    // writer would not produce.
    return "<root><saveFileVersion>1.1</saveFileVersion><levels>" + levels + "</levels><awards>" + awards +
           "</awards>" + more + "</root>";
}

// Gives each test a temporary data folder of its own, and lets one test play several runs of the
// game over the same files. The folder belongs to the fixture and not to the engine, so it
// outlasts every engine that NextRun replaces.
class KeptSaveFilesTest : public testing_support::EngineTest {
protected:
    KeptSaveFilesTest() { UseDataFolder(); }

    // Kept apart from the constructor because ASSERT macros return from the function they stand
    // in, which a constructor does not allow.
    void UseDataFolder() { ASSERT_TRUE(engine::Application::SetPersistentDataPath(dir.path().string())); }
    // A later run of the game on the same data folder.
    void NextRun() {
        // Destroys the old engine before the new one is built; the assignment below would
        // otherwise create the second while the first still existed. The log is cleared as well,
        // so that a warning from an earlier run cannot satisfy a later check.
        engine.reset();
        engine::Log::Clear();
        engine = std::make_unique<engine::Engine>();
        UseDataFolder();
    }
    // An empty suffix gives the path of the live save file itself.
    std::string Kept(const std::string& suffix) const {
        return (dir / ("level_save_data.xml" + suffix)).string();
    }
    bool Exists(const std::string& suffix) const { return fs::exists(Kept(suffix)); }

    testing_support::TempDir dir;
};

TEST_F(KeptSaveFilesTest, TwoReplacedFilesInARowAreBothKept) {
    std::string older = save_test::StandardFixture();
    const std::string current = "<saveFileVersion>1.1</saveFileVersion>";
    // Turns the standard fixture into a file of version 1.0. If the fixture lacked the version
    // element, find would return npos and replace would throw, so the test cannot go on with an
    // unchanged file.
    older.replace(older.find(current), current.size(), "<saveFileVersion>1.0</saveFileVersion>");
    const std::string unreadable = "<root><levels><moduleSaveData>";

    dir.Write("level_save_data.xml", older);
    SaveDataManager::instance();
    ASSERT_EQ(dir.Read("level_save_data.xml.bak"), older);

    NextRun();
    // The file must be in place before the manager is first asked for in this run, since that is
    // when it is loaded. With .bak already taken, this one has to go to .bak.1.
    dir.Write("level_save_data.xml", unreadable);
    SaveDataManager::instance();
    EXPECT_EQ(dir.Read("level_save_data.xml.bak"), older) << "the first kept file is untouched";
    EXPECT_EQ(dir.Read("level_save_data.xml.bak.1"), unreadable);
    EXPECT_TRUE(save_test::Logged(LogLevel::Warning, "could not be read; it was kept as " + Kept(".bak.1")));

    NextRun();
    // The extra letter makes this file differ from the one before, so the checks can tell which of
    // the two lies under which name.
    dir.Write("level_save_data.xml", unreadable + "x");
    SaveDataManager::instance();
    EXPECT_EQ(dir.Read("level_save_data.xml.bak.2"), unreadable + "x");
    EXPECT_EQ(dir.Read("level_save_data.xml.bak.1"), unreadable);
}

TEST_F(KeptSaveFilesTest, AReadableFileWhoseExtrasAreSkippedIsKeptBeforeItIsFirstRewritten) {
    std::string pastTheTable;
    // One more than the 36 awards the table holds, so the last has no place to go.
    for (int i = 0; i < 37; ++i) pastTheTable += "<award><totalStars>1</totalStars></award>";
    std::string sixScenarios = "<rowModuleSaveData><levelID>row</levelID><completedScenarios>";
    for (int i = 0; i < 6; ++i) sixScenarios += "<boolean>true</boolean>";
    sixScenarios += "</completedScenarios></rowModuleSaveData>";
    struct Case {
        const char* name;
        std::string file;
        bool kept;
    };
    // A file is kept only when rewriting it would lose something. Absent fields are no loss, so
    // the first two rows expect no copy; each of the others holds an element that the loaded data
    // has no room for, such as a second levelID in one record.
    const Case cases[] = {
        {"the game's own layout", save_test::StandardFixture(), false},
        {"missing fields and awards lose nothing", SaveFile("<moduleSaveData/>"), false},
        {"an unknown element in a record",
         SaveFile("<moduleSaveData><levelID>a</levelID><medal>gold</medal></moduleSaveData>"), true},
        {"a repeated element",
         SaveFile("<moduleSaveData><levelID>a</levelID><levelID>b</levelID></moduleSaveData>"), true},
        {"an unknown record", SaveFile("<raceModuleSaveData><levelID>race</levelID></raceModuleSaveData>"),
         true},
        {"an unknown element under the root", SaveFile("", "", "<friends>3</friends>"), true},
        {"an array item past the array", SaveFile(sixScenarios), true},
        {"an award past the table", SaveFile("", pastTheTable), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts a fresh run first, so the manager of the previous case is gone, and then clears
        // the files that case left, so a copy found later can only come from this one.
        NextRun();
        for (const char* suffix : {"", ".bak", ".bak.1"}) fs::remove(Kept(suffix));
        const std::string& file = c.file;
        dir.Write("level_save_data.xml", file);

        SaveDataManager& manager = SaveDataManager::instance();
        EXPECT_FALSE(Exists(".bak")) << "loading alone writes nothing";
        // Setting a star count saves at once, and this first save is what triggers the copy: the
        // original must be set aside before it is overwritten.
        manager.SetAwardDataStarCount(8, 1);
        EXPECT_EQ(manager.GetAwardData(8)->currentStars, 1);
        // Reads the file back from disk, because the manager's own data would show the new star
        // even if nothing had been written.
        auto written = LevelSaveData::Load(Kept(""));
        ASSERT_TRUE(written);
        EXPECT_EQ(written->awardData[8].currentStars, 1) << "the progress is saved";

        EXPECT_EQ(Exists(".bak"), c.kept);
        if (!c.kept) continue;
        EXPECT_EQ(dir.Read("level_save_data.xml.bak"), file);
        EXPECT_TRUE(save_test::Logged(LogLevel::Warning, "it was kept as " + Kept(".bak")));
        // A second save in the same run. By now the live file is the game's own rewrite, with
        // nothing left in it to lose.
        manager.SetAwardDataStarCount(9, 1);
        EXPECT_FALSE(Exists(".bak.1")) << "kept once, before the first save only";
    }
}

TEST_F(KeptSaveFilesTest, AnEarlierKeptFileStaysWhenExtrasAreKept) {
    dir.Write("level_save_data.xml.bak", "an earlier kept file");
    const std::string file =
        SaveFile("<moduleSaveData><levelID>a</levelID><medal>gold</medal></moduleSaveData>");
    dir.Write("level_save_data.xml", file);
    // Loads and saves in one line: the load notes the unknown medal element, and the save then
    // finds .bak occupied and moves on to .bak.1.
    SaveDataManager::instance().SetAwardDataStarCount(0, 1);
    EXPECT_EQ(dir.Read("level_save_data.xml.bak"), "an earlier kept file");
    EXPECT_EQ(dir.Read("level_save_data.xml.bak.1"), file);
}

TEST_F(KeptSaveFilesTest, TheDumpShowsEachAwardsStarsAndTheStoredLessons) {
    SaveDataManager& manager = SaveDataManager::instance();
    // Set out of order, 19 before 0, to show that the dump lists stars by award index and not by
    // the order of the calls.
    manager.SetAwardDataStarCount(19, 2);
    manager.SetAwardDataStarCount(0, 1);
    manager.SetLevelSaveData(TrimModuleSaveData("trim", "SailTrim"));
    manager.SetLevelSaveData(POSModuleSaveData("pos", "PointsOfSail"));

    const nlohmann::json dump = nlohmann::json::parse(bowline::DumpWorld());
    const nlohmann::json* fields = nullptr;
    for (const auto& object : dump["objects"]) {
        // Points into dump, which therefore has to outlive it; it stays null if the manager is not
        // among the dumped objects.
        if (object["path"] == "SaveDataManager") fields = &object["fields"]["SaveDataManager"];
    }
    ASSERT_NE(fields, nullptr);
    // One entry for each of the 36 awards, with those never set shown as 0.
    std::vector<int> stars(36, 0);
    stars[0] = 1;
    stars[19] = 2;
    EXPECT_EQ((*fields)["currentStars"].get<std::vector<int>>(), stars);
    // Lessons are listed in the order they were stored: sorted by name, pos would come before
    // trim.
    EXPECT_EQ((*fields)["levelIDs"].get<std::vector<std::string>>(),
              (std::vector<std::string>{"trim", "pos"}));
}

}  // namespace
