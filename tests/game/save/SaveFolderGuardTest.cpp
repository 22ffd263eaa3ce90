// The save file when the data folder stands in the way: another copy of the game owns it, or every name
// for keeping an unreadable file is taken. Nothing the learner earned before may be destroyed.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SaveTestLog.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "game/save/LevelSaveData.h"
#include "game/save/SaveDataManager.h"
#include "support/EngineTest.h"
#include "support/FullDisk.h"
#include "support/OtherCopy.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFolder;
using engine::LogLevel;

// Runs SaveDataManager on a temporary data folder that it cannot write as usual: one held by
// OtherCopy, one with no free name for keeping a file, and one on a full disk. The tests change
// data through the manager and then compare the files with what stood there before. What went
// wrong is read from DataFolder, whose static state the manager's failed writes update. Files and
// the other copy must be set up before the manager is first asked for.
class SaveFolderGuard : public testing_support::EngineTest {
protected:
    SaveFolderGuard() { engine::Application::SetPersistentDataPath(dir.path().string()); }
    std::string SavePath() const { return (dir / "level_save_data.xml").string(); }
    testing_support::TempDir dir;
};

TEST_F(SaveFolderGuard, ASecondCopyReadsTheProgressButNeverWritesIt) {
    LevelSaveData progress;
    progress.awardData[19].currentStars = 3;
    std::string error;
    ASSERT_TRUE(progress.Save(SavePath(), error)) << error;
    const std::string before = dir.Read("level_save_data.xml");

    // This object plays the copy that came first and holds the folder until the test ends; the
    // manager under test is the second one.
    testing_support::OtherCopy first(dir.path());
    ASSERT_TRUE(first.held);
    SaveDataManager& manager = SaveDataManager::instance();
    EXPECT_EQ(manager.GetAwardData(19)->currentStars, 3) << "the second copy sees what the first one kept";
    // Lowering a count and clearing everything are both tried, since either would destroy progress
    // if it reached the disk.
    manager.SetAwardDataStarCount(19, 0);
    manager.ClearData();
    // Lets some frames pass, so that a write put off until later would show in the comparison too.
    Frames(3);
    EXPECT_EQ(dir.Read("level_save_data.xml"), before);
    EXPECT_TRUE(DataFolder::inUseElsewhere());
    EXPECT_EQ(DataFolder::lastProblem(), DataFolder::Problem::InUse);
    EXPECT_TRUE(save_test::Logged(LogLevel::Error, "is in use by another copy of Bowline"));
}

TEST_F(SaveFolderGuard, ASecondCopyLeavesAnUnreadableFileWhereItIs) {
    dir.Write("level_save_data.xml", "not a save");
    dir.Write("preferences.json", "not preferences either");
    testing_support::OtherCopy first(dir.path());
    ASSERT_TRUE(first.held);
    SaveDataManager::instance().SetAwardDataStarCount(2, 1);
    engine::Preferences::SetInt("musicVolume", 10);
    Frames(40);
    EXPECT_EQ(dir.Read("level_save_data.xml"), "not a save");
    EXPECT_EQ(dir.Read("preferences.json"), "not preferences either");
    // Setting an unreadable file aside also changes the folder, so a second copy must not do that
    // either.
    EXPECT_FALSE(fs::exists(dir / "level_save_data.xml.bak"));
    EXPECT_FALSE(fs::exists(dir / "preferences.json.corrupt"));
}

TEST_F(SaveFolderGuard, AnUnreadableFileIsNeverWrittenOverWhenNoKeptNameIsFree) {
    // This is well-formed XML, but a version that is no number makes the whole file unreadable,
    // unlike an out-of-range record field, which is skipped by itself.
    dir.Write("level_save_data.xml", "<root><saveFileVersion>not a number</saveFileVersion></root>");
    dir.Write("level_save_data.xml.bak", "kept");
    // Together with the plain .bak name this takes every name the manager may use. The checks of
    // numbers 999 and 500 below rely on the limit being at least 999.
    for (int n = 1; n <= SaveDataManager::maxKeptFileNumber; ++n)
        dir.Write("level_save_data.xml.bak." + std::to_string(n), "kept " + std::to_string(n));
    const std::string unreadable = dir.Read("level_save_data.xml");

    SaveDataManager& manager = SaveDataManager::instance();
    // The error is already logged once the manager exists, before any change asks for a save.
    EXPECT_TRUE(save_test::Logged(LogLevel::Error, "it is left as it is and a new start is not saved"));
    manager.SetAwardDataStarCount(0, 1);
    EXPECT_EQ(manager.GetAwardData(0)->currentStars, 1) << "the learner plays on with the progress in memory";
    EXPECT_EQ(dir.Read("level_save_data.xml"), unreadable);
    EXPECT_EQ(dir.Read("level_save_data.xml.bak.999"), "kept 999");
    EXPECT_GT(DataFolder::lostWrites(), 0) << "the learner is told the progress was not saved";

    // Once a name is free the old file is kept there and the progress saved.
    fs::remove(dir / "level_save_data.xml.bak.500");
    manager.SetAwardDataStarCount(1, 1);
    EXPECT_EQ(dir.Read("level_save_data.xml.bak.500"), unreadable);
    auto back = LevelSaveData::Load(SavePath());
    ASSERT_TRUE(back);
    // This star was set while saving was impossible. It reaches the file now because a save writes
    // all the progress in memory, not just the latest change.
    EXPECT_EQ(back->awardData[0].currentStars, 1);
    EXPECT_EQ(back->awardData[1].currentStars, 1);
}

TEST_F(SaveFolderGuard, AFullDiskIsReportedAsSuch) {
    // The manager is created while the disk still has room, so only the save caused by the change
    // can fail.
    SaveDataManager& manager = SaveDataManager::instance();
    {
        testing_support::FullDisk full;
        manager.SetAwardDataStarCount(4, 1);
    }
    // The report outlasts the full disk, and one change counts as exactly one lost write.
    EXPECT_EQ(DataFolder::lastProblem(), DataFolder::Problem::DiskFull);
    EXPECT_EQ(DataFolder::lostWrites(), 1);
}

}  // namespace
