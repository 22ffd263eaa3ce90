// Saving replaces the file as a whole or not at all.

#include <gtest/gtest.h>

#include <filesystem>

#include "SaveTestLog.h"
#include "engine/platform/AtomicFile.h"
#include "game/save/LevelSaveData.h"
#include "game/save/ModuleSaveData.h"
#include "support/FullDisk.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Checks LevelSaveData::Save on real files in a temporary folder, for a save that succeeds, one on
// a full disk and one into a folder that does not exist. Results are read back as raw text through
// dir.Read or as data through LevelSaveData::Load. Save reports failure twice, by its return value
// and by the error text, and the failing tests check both.
class SaveFileWrite : public ::testing::Test {
protected:
    void SetUp() override { save_test::QuietLog(); }
    std::string SavePath() const { return (dir / "level_save_data.xml").string(); }
    testing_support::TempDir dir;
};

TEST_F(SaveFileWrite, ASavedFileLoadsBackTheSame) {
    LevelSaveData data;
    auto trim = std::make_unique<TrimModuleSaveData>("trim", "SailTrim");
    trim->fastestTime = 88.5f;
    data.levelData.push_back(std::move(trim));
    data.awardData[8].currentStars = 1;
    std::string error;
    ASSERT_TRUE(data.Save(SavePath(), error)) << error;
    EXPECT_EQ(dir.Read("level_save_data.xml"), data.ToXml());
    // A successful save must leave no temporary file beside the target. AtomicFile itself judges
    // the names, so the test does not repeat their pattern.
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        EXPECT_FALSE(
            engine::AtomicFile::IsTemporaryFor("level_save_data.xml", entry.path().filename().string()))
            << entry.path() << " was left behind";
    }

    auto back = LevelSaveData::Load(SavePath());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToXml(), data.ToXml());
    EXPECT_EQ(back->awardData[8].currentStars, 1);

    // A second save replaces the whole file, also when the new text is shorter.
    LevelSaveData fresh;
    ASSERT_TRUE(fresh.Save(SavePath(), error)) << error;
    EXPECT_EQ(dir.Read("level_save_data.xml"), fresh.ToXml());
}

TEST_F(SaveFileWrite, AFailedSaveKeepsTheOldFileAndSaysWhy) {
    // The old content need not be a valid save, since only its text is compared afterwards.
    dir.Write("level_save_data.xml", "the learner's progress");
    // The disk is full: the new file cannot be written.
    std::string error;
    // Declared outside the block so that the result outlives FullDisk, and the checks below run
    // once its scope has ended.
    bool saved = false;
    {
        testing_support::FullDisk full;
        saved = LevelSaveData().Save(SavePath(), error);
    }
    EXPECT_FALSE(saved);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(dir.Read("level_save_data.xml"), "the learner's progress");
}

TEST_F(SaveFileWrite, AFolderThatIsNotThereFails) {
    std::string error;
    // Save does not create a missing folder; it fails and gives a reason.
    EXPECT_FALSE(LevelSaveData().Save((dir / "missing" / "level_save_data.xml").string(), error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
