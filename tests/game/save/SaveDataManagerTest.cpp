/*
 * Runs SaveDataManager against a real save file in a temporary folder and checks both sides of it:
 * the progress held in memory and the XML on disk. The first call to instance() creates the
 * manager and loads or creates the file, so a test that needs certain contents writes them before
 * that call. Setters change memory and then write the file, which the tests read back through a
 * separate LevelSaveData. Other tests cover files that cannot be used, writes that fail and
 * progress lost from memory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SaveFixtures.h"
#include "SaveTestLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "game/save/ModuleSaveData.h"
#include "game/save/SaveDataManager.h"
#include "support/EngineTest.h"
#include "support/FullDisk.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

class SaveDataManagerTest : public testing_support::EngineTest {
protected:
    // The folder must be set before a test calls instance(), which reads the save file from it.
    // The call goes through a function because ASSERT_TRUE returns from where it stands and so
    // needs a void function; a constructor cannot hold it.
    SaveDataManagerTest() { UseDataFolder(dir.path()); }

    // The data folder belongs to the running engine: set it again after making a new one.
    static void UseDataFolder(const fs::path& folder) {
        ASSERT_TRUE(engine::Application::SetPersistentDataPath(folder.string()));
    }

    std::string SavePath() const { return (dir / "level_save_data.xml").string(); }
    // The name of the first file kept aside; when it is taken, later ones get a number after it,
    // as in ".bak.1".
    std::string BackupPath() const { return SavePath() + ".bak"; }
    // What the file on disk holds now.
    LevelSaveData OnDisk() const {
        // Reads through a fresh LevelSaveData and not through the manager, so a change that stayed
        // in memory does not pass for a saved one. A failed read fails the test but lets it go on
        // with default data.
        auto data = LevelSaveData::Load(SavePath());
        EXPECT_TRUE(data) << "the save file reads back";
        return data ? std::move(*data) : LevelSaveData{};
    }
    // The words after the number belong to the prefix: with "Award 1" alone, the lines of award 19
    // would be counted for award 1 too.
    int AnnouncementsOf(int awardIndex) const {
        return testing_support::CountLogLinesStartingWith(
            {}, "Award " + std::to_string(awardIndex) + " earned: ");
    }

    testing_support::TempDir dir;
};

TEST_F(SaveDataManagerTest, FirstStartWritesAFreshFile) {
    ASSERT_FALSE(fs::exists(SavePath()));
    // Asking for the existing instance creates none, so it stays null until instance() is called.
    ASSERT_EQ(SaveDataManager::existingInstance(), nullptr);
    SaveDataManager& manager = SaveDataManager::instance();
    EXPECT_TRUE(engine::Log::Contains(LogLevel::Info, "creating instance of SaveDataManager"));
    EXPECT_EQ(manager.gameObject().name, "SaveDataManager");
    // The persistent scene is what lets the manager outlive scene loads.
    EXPECT_EQ(&manager.gameObject().scene(), &engine::SceneManager::PersistentScene());
    EXPECT_EQ(SaveDataManager::existingInstance(), &manager);
    EXPECT_EQ(manager.savePath(), SavePath());

    LevelSaveData written = OnDisk();
    // An exact comparison of floats: the text in the file must read back as the very float that
    // 1.1f is.
    EXPECT_EQ(written.saveFileVersion, 1.1f);
    EXPECT_TRUE(written.levelData.empty());
    ASSERT_EQ(written.awardData.size(), 36u);
    for (const AwardData& award : written.awardData) EXPECT_EQ(award.currentStars, 0);
    EXPECT_EQ(manager.GetAwardCount(), 36);
    EXPECT_EQ(manager.GetAwardsCompletedCount(), 0);
    // There was no earlier file, so nothing had to be kept aside.
    EXPECT_FALSE(fs::exists(BackupPath()));
}

// Covers both ways to a second manager: calling instance() again, which gives the live one and
// logs no second creation, and a scene that adds the component itself.
TEST_F(SaveDataManagerTest, OneManagerLivesAndSurvivesSceneLoads) {
    engine::SceneManager::Register("Menu", 0, [](engine::Scene&) {});
    engine::SceneManager::Register("Lesson", 1, [](engine::Scene&) {
        // A scene that brings its own manager: the live one stays, the newcomer goes.
        engine::GameObject::Create("SceneSaveData").AddComponent<SaveDataManager>();
    });
    engine::SceneManager::LoadScene("Menu");
    Frame();
    SaveDataManager& manager = SaveDataManager::instance();
    EXPECT_EQ(&SaveDataManager::instance(), &manager);
    EXPECT_EQ(engine::Log::Count("creating instance of SaveDataManager"), 1);

    engine::SceneManager::LoadScene("Lesson");
    Frames(2);
    EXPECT_EQ(SaveDataManager::existingInstance(), &manager);
    // The newcomer's whole game object is gone, not just its component.
    EXPECT_EQ(engine::GameObject::Find("SceneSaveData"), nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<SaveDataManager>().size(), 1u);
}

// The manager reads the file when it is created and from then on works from memory. The file is
// compared as text, so even a rewrite with the same meaning but other spacing would fail.
TEST_F(SaveDataManagerTest, LoadsAnExistingFileOnce) {
    dir.Write("level_save_data.xml", save_test::StandardFixture());
    SaveDataManager& manager = SaveDataManager::instance();
    EXPECT_FALSE(fs::exists(BackupPath()));
    EXPECT_EQ(dir.Read("level_save_data.xml"), save_test::StandardFixture())
        << "loading alone writes nothing";

    auto pos = ModuleSaveDataAs<POSModuleSaveData>(manager.GetLevelSaveData("pos"));
    ASSERT_TRUE(pos);
    EXPECT_EQ(pos->basicModeBestTime, 37.25f);
    EXPECT_EQ(manager.GetAwardCount(), 36);
    EXPECT_EQ(manager.GetAwardsCompletedCount(), 4);  // awards 0, 3, 22 and 34; 19 holds 2 of 3 stars
    EXPECT_EQ(manager.GetAwardData(19)->currentStars, 2);

    // Changing the file under a running manager changes nothing: it loaded once.
    dir.Write("level_save_data.xml", "<root/>");
    EXPECT_TRUE(manager.GetLevelSaveData("pos"));
}

TEST_F(SaveDataManagerTest, AFileOfAnotherVersionIsKeptAsideAndReplaced) {
    std::string old = save_test::StandardFixture();
    const std::string current = "<saveFileVersion>1.1</saveFileVersion>";
    // If the fixture lacked this text, find would give npos and replace would throw, so the test
    // cannot go on with an unchanged file.
    old.replace(old.find(current), current.size(), "<saveFileVersion>1.0</saveFileVersion>");
    dir.Write("level_save_data.xml", old);
    SaveDataManager& manager = SaveDataManager::instance();

    // Nothing is carried over from another version: the fixture's "pos" record and its four
    // completed awards are gone from memory, and the full old text survives only in the kept file.
    EXPECT_EQ(manager.GetLevelSaveData("pos"), nullptr);
    EXPECT_EQ(manager.GetAwardsCompletedCount(), 0);
    LevelSaveData written = OnDisk();
    EXPECT_EQ(written.saveFileVersion, 1.1f);
    EXPECT_TRUE(written.levelData.empty());
    EXPECT_EQ(dir.Read("level_save_data.xml.bak"), old);
    // The version is logged as a number and not as its text in the file, so 1.0 appears as 1.
    EXPECT_TRUE(
        save_test::Logged(LogLevel::Warning, "is of version 1, not 1.1; it was kept as " + BackupPath()));
}

// Whatever makes the file unreadable, the manager must end up with a full default award list in
// memory and on disk, the old bytes kept unchanged, a warning with the kept file's name and an
// error with the reason.
TEST_F(SaveDataManagerTest, AnUnreadableFileIsKeptAsideAndReplaced) {
    std::string fixture = save_test::StandardFixture();
    std::string nested;
    for (int i = 0; i < 100000; ++i) nested += "<root>";
    // The huge case goes just over the limit: maxFileBytes spaces plus 13 bytes for the two root
    // tags.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"truncated", fixture.substr(0, fixture.size() - 200)},
        {"not XML", "stars: 7"},
        {"abc for a float", "<root><saveFileVersion>abc</saveFileVersion></root>"},
        {"deeply nested", nested},
        {"huge", "<root>" + std::string(LevelSaveData::maxFileBytes, ' ') + "</root>"},
    };
    // Every case leaves its file kept beside the last one's: the first as ".bak", the next ones numbered.
    int keptBefore = 0;
    for (const auto& [name, contents] : cases) {
        SCOPED_TRACE(name);
        // With keptBefore at 0 the name ends in ".bak", at 1 in ".bak.1", and for the sixth case
        // in ".bak.5". All cases share one folder, so an earlier kept file must not be
        // overwritten.
        const std::string keptName =
            "level_save_data.xml.bak" + (keptBefore > 0 ? "." + std::to_string(keptBefore) : std::string());
        ++keptBefore;
        // Each case needs a new manager, as a live one does not read the file again. The old
        // engine goes first: assigning the new one straight away would build it while the old one
        // still lived.
        engine.reset();
        engine::Log::Clear();
        engine = std::make_unique<engine::Engine>();
        UseDataFolder(dir.path());
        dir.Write("level_save_data.xml", contents);

        SaveDataManager& manager = SaveDataManager::instance();
        EXPECT_EQ(manager.GetAwardCount(), 36);
        EXPECT_EQ(OnDisk().awardData.size(), 36u);
        EXPECT_EQ(dir.Read(keptName), contents);
        EXPECT_TRUE(save_test::Logged(LogLevel::Warning,
                                      "could not be read; it was kept as " + (dir / keptName).string()));
        EXPECT_TRUE(save_test::CountAt(LogLevel::Error) >= 1) << "the reason is logged too";
    }
}

// The manager shares no record with its callers, so a change reaches the stored progress only
// through SetLevelSaveData. Without the copies a caller could alter progress that was not saved.
TEST_F(SaveDataManagerTest, RecordsGoOutAndComeInAsCopies) {
    SaveDataManager& manager = SaveDataManager::instance();
    EXPECT_EQ(manager.GetLevelSaveData("nav"), nullptr);

    NavModuleSaveData nav(3, "nav", "MarinaTour");
    manager.SetLevelSaveData(nav);
    nav.inGameStars[0] = true;  // after handing it over: the stored copy stays as it was
    auto fetched = ModuleSaveDataAs<NavModuleSaveData>(manager.GetLevelSaveData("nav"));
    ASSERT_TRUE(fetched);
    EXPECT_FALSE(fetched->inGameStars[0]);

    fetched->fastestTimes[0] = 100;  // changed but not handed back
    auto again = ModuleSaveDataAs<NavModuleSaveData>(manager.GetLevelSaveData("nav"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->fastestTimes[0], 0);
    // The record comes back as a NavModuleSaveData with its course type, not cut down to the base
    // class it is handed over as.
    EXPECT_EQ(again->CourseType(), BaseModuleSaveData::ModuleType::Nav);

    EXPECT_EQ(manager.GetLevelSaveData("Nav"), nullptr) << "IDs match exactly";
    EXPECT_EQ(manager.GetLevelSaveData("na"), nullptr);
}

// A record is found again by its level ID: the second "trim" takes the place of the first, so the
// list stays at two and the time goes from 130 to 95.
TEST_F(SaveDataManagerTest, SettingARecordTwiceKeepsTheLatestAndRewritesTheFile) {
    SaveDataManager& manager = SaveDataManager::instance();
    manager.SetLevelSaveData(BaseModuleSaveData(BaseModuleSaveData::ModuleType::AppWind, "first", "A"));
    TrimModuleSaveData trim("trim", "SailTrim");
    trim.fastestTime = 130;
    manager.SetLevelSaveData(trim);
    EXPECT_EQ(OnDisk().levelData.size(), 2u);

    trim.fastestTime = 95;
    manager.SetLevelSaveData(trim);
    LevelSaveData written = OnDisk();
    ASSERT_EQ(written.levelData.size(), 2u);
    EXPECT_EQ(written.levelData[0]->levelID, "first");
    // This moves the record out of written and leaves a null there, so it comes after the other
    // checks on that list.
    auto stored = ModuleSaveDataAs<TrimModuleSaveData>(std::move(written.levelData[1]));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->fastestTime, 95);
    EXPECT_EQ(manager.levelSaveData->levelData.size(), 2u);
    // The plain record keeps its course type in memory; the file does not hold it.
    EXPECT_EQ(manager.GetLevelSaveData("first")->CourseType(), BaseModuleSaveData::ModuleType::AppWind);
}

// Award 19 needs 3 stars: 2 announces nothing, 3 announces once, and 3 again stays silent as the
// count was already there.
TEST_F(SaveDataManagerTest, AnAwardIsAnnouncedOnceWhenItsStarsReachTheTotal) {
    SaveDataManager& manager = SaveDataManager::instance();
    manager.SetAwardDataStarCount(19, 2);
    EXPECT_EQ(AnnouncementsOf(19), 0);
    EXPECT_EQ(OnDisk().awardData[19].currentStars, 2);

    manager.SetAwardDataStarCount(19, 3);
    EXPECT_EQ(AnnouncementsOf(19), 1);
    EXPECT_TRUE(engine::Log::Contains(
        LogLevel::Info, "Award 19 earned: Collect the 3 stars hidden around the Marina Tour course"));
    EXPECT_EQ(OnDisk().awardData[19].currentStars, 3);
    EXPECT_EQ(manager.GetAwardsCompletedCount(), 1);

    manager.SetAwardDataStarCount(19, 3);
    EXPECT_EQ(AnnouncementsOf(19), 1);

    // Past the total is no completion; a lower count is stored as it is.
    manager.SetAwardDataStarCount(22, 4);
    // The announcement needs the count to land on the total itself, while the completed count also
    // takes counts above it. So award 22 with 4 stars is silent here, yet it is the one still
    // counted at the end, after award 19 drops to 1 of 3.
    EXPECT_EQ(AnnouncementsOf(22), 0);
    manager.SetAwardDataStarCount(19, 1);
    EXPECT_EQ(OnDisk().awardData[19].currentStars, 1);
    EXPECT_EQ(manager.GetAwardsCompletedCount(), 1);  // only 22 now
}

TEST_F(SaveDataManagerTest, ACompleteAwardSendsNothingButStillSaves) {
    SaveDataManager& manager = SaveDataManager::instance();
    manager.SetAwardDataStarCount(0, 1);
    ASSERT_EQ(AnnouncementsOf(0), 1);
    // With the file gone, only a new save can bring it back, which shows that setting the same
    // count again still writes.
    fs::remove(SavePath());
    manager.SetAwardDataStarCount(0, 1);
    EXPECT_EQ(AnnouncementsOf(0), 1);
    EXPECT_EQ(OnDisk().awardData[0].currentStars, 1);
}

// Valid indexes run from 0 to 35, so 36 is the first one past the end. A refused call logs an
// error, gives no award and leaves both the file and the memory as they were.
TEST_F(SaveDataManagerTest, BadAwardIndexesAndCountsChangeNothing) {
    SaveDataManager& manager = SaveDataManager::instance();
    std::string before = dir.Read("level_save_data.xml");
    engine::Log::Clear();

    EXPECT_FALSE(manager.GetAwardData(36));
    EXPECT_TRUE(engine::Log::Contains(LogLevel::Error, "GetAwardData invalid awardIndex - 36"));
    EXPECT_FALSE(manager.GetAwardData(-1));
    EXPECT_TRUE(engine::Log::Contains(LogLevel::Error, "GetAwardData invalid awardIndex - -1"));

    manager.SetAwardDataStarCount(36, 1);
    EXPECT_TRUE(engine::Log::Contains(LogLevel::Error, "SetAwardData invalid awardIndex - 36"));
    manager.SetAwardDataStarCount(-5, 1);
    EXPECT_TRUE(engine::Log::Contains(LogLevel::Error, "SetAwardData invalid awardIndex - -5"));
    // The index is valid here, so only the star count can be refused.
    manager.SetAwardDataStarCount(2, -1);
    EXPECT_TRUE(engine::Log::Contains(LogLevel::Error, "SetAwardData invalid starCount - -1"));

    EXPECT_EQ(dir.Read("level_save_data.xml"), before);
    EXPECT_EQ(manager.GetAwardData(2)->currentStars, 0);
}

// The file's own texts do not count: the description in the file is changed, and the award still
// shows the table's words. Only the stars are progress.
TEST_F(SaveDataManagerTest, AwardTextsComeFromTheTable) {
    std::string fixture = save_test::StandardFixture();
    std::string stale = "<description>Complete EASY without making any mistakes</description>";
    fixture.replace(fixture.find(stale), stale.size(), "<description>old words</description>");
    dir.Write("level_save_data.xml", fixture);
    SaveDataManager& manager = SaveDataManager::instance();
    auto award = manager.GetAwardData(1);
    ASSERT_TRUE(award);
    EXPECT_EQ(award->description, "Complete EASY without making any mistakes");
    EXPECT_EQ(award->courseName, "Points of Sail");
    EXPECT_EQ(award->oneSignalTag, "award_earned-learning-point_of_sail-02");

    award->currentStars = 1;  // a copy: the stored award is untouched
    EXPECT_EQ(manager.GetAwardData(1)->currentStars, 0);
}

TEST_F(SaveDataManagerTest, ImpossibleStarCountsInTheFileAreMended) {
    std::string fixture = save_test::StandardFixture();
    std::string zeroStars = "<currentStars>0</currentStars>";
    // The first zero count in the fixture is that of award 1, since award 0 is already complete.
    // The count becomes 0 and the warning names both numbers.
    fixture.replace(fixture.find(zeroStars), zeroStars.size(), "<currentStars>-4</currentStars>");
    dir.Write("level_save_data.xml", fixture);
    SaveDataManager& manager = SaveDataManager::instance();
    EXPECT_EQ(manager.GetAwardData(1)->currentStars, 0);
    EXPECT_TRUE(save_test::Logged(LogLevel::Warning, "award 1 had -4 stars; it has 0 now"));
}

TEST_F(SaveDataManagerTest, ClearDataStartsAfresh) {
    dir.Write("level_save_data.xml", save_test::StandardFixture());
    SaveDataManager& manager = SaveDataManager::instance();
    ASSERT_EQ(manager.GetAwardsCompletedCount(), 4);
    manager.ClearData();
    EXPECT_EQ(manager.GetAwardsCompletedCount(), 0);
    EXPECT_EQ(manager.GetLevelSaveData("pos"), nullptr);
    LevelSaveData written = OnDisk();
    EXPECT_TRUE(written.levelData.empty());
    // Clearing also writes, so the old progress does not return at the next start.
    EXPECT_EQ(written.awardData, LevelSaveData::defaultAwardData());
}

TEST_F(SaveDataManagerTest, AFailedSaveKeepsTheOldFileAndSaysSo) {
    SaveDataManager& manager = SaveDataManager::instance();
    // Puts a record in the file first, so there is progress that the failed write could damage.
    manager.SetLevelSaveData(POSModuleSaveData("pos", "PointsOfSail"));
    std::string before = dir.Read("level_save_data.xml");
    {
        // Lives only to the end of this block; the save further down needs the disk to work again.
        testing_support::FullDisk full;  // the next write cannot get through
        manager.SetAwardDataStarCount(0, 1);
    }
    EXPECT_TRUE(save_test::Logged(LogLevel::Error, "Could not save the progress"));
    EXPECT_EQ(dir.Read("level_save_data.xml"), before);
    EXPECT_EQ(manager.GetAwardData(0)->currentStars, 1) << "the game goes on with the progress in memory";

    // The award was kept in memory when its write failed, so a later save brings it to disk
    // without setting it again.
    manager.SaveDataToFile();
    EXPECT_EQ(OnDisk().awardData[0].currentStars, 1);
}

TEST_F(SaveDataManagerTest, ADataFolderRemovedWhileRunningIsMadeAgain) {
    SaveDataManager& manager = SaveDataManager::instance();
    // The folder goes after the manager has started, so it is the save itself that must make it
    // again before writing.
    fs::remove_all(dir.path());
    manager.SetAwardDataStarCount(8, 1);
    EXPECT_EQ(OnDisk().awardData[8].currentStars, 1);
}

// Each reset drops the progress in memory, and the next call must load it from the file before it
// answers. This is checked for both getters, the setter and the completed count in turn.
TEST_F(SaveDataManagerTest, LostProgressIsReadAgainFromTheFile) {
    SaveDataManager& manager = SaveDataManager::instance();
    manager.SetAwardDataStarCount(5, 1);
    manager.levelSaveData.reset();
    EXPECT_EQ(manager.GetAwardData(5)->currentStars, 1);

    manager.levelSaveData.reset();
    // The setter must load before it stores and saves: starting from empty progress, it would
    // overwrite the file and lose the star of award 5.
    manager.SetLevelSaveData(DockingModuleSaveData("dock", "Docking"));
    EXPECT_EQ(manager.GetAwardData(5)->currentStars, 1);
    EXPECT_EQ(OnDisk().levelData.size(), 1u);

    manager.levelSaveData.reset();
    EXPECT_TRUE(manager.GetLevelSaveData("dock"));
    manager.levelSaveData.reset();
    EXPECT_EQ(manager.GetAwardsCompletedCount(), 1);
}

}  // namespace
