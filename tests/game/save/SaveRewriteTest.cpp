// How often the save file is rewritten: once a frame at most, never for content it already holds, and
// always with exactly what writing after every change would have left.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "SaveTestLog.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "game/save/LevelSaveData.h"
#include "game/save/ModuleSaveData.h"
#include "game/save/SaveDataManager.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Runs the changes it is given in its Update, as a lesson does when a learner finishes a mode.
class ChangesInAFrame : public engine::Behaviour {
public:
    // Filled by a test between frames and emptied by Update, so each batch runs in exactly one
    // frame.
    std::vector<std::function<void()>> next;
    void Update() override {
        // The loop walks the vector itself, so a change must not add to next while it runs;
        // growing the vector would invalidate the iteration.
        for (auto& change : next) change();
        next.clear();
    }
};

class SaveRewrite : public testing_support::EngineTest {
protected:
    SaveRewrite() {
        // Set before the manager is first asked for, so that its save file belongs to this test's
        // temporary directory.
        engine::Application::SetPersistentDataPath(dir.path().string());
        manager = &SaveDataManager::instance();
        changes = &engine::GameObject::Create("Lesson").AddComponent<ChangesInAFrame>();
        // Lets a first frame pass, so that start-up work is over before a test takes its write
        // count.
        Frame();
    }
    std::string OnDisk() const { return dir.Read("level_save_data.xml"); }

    testing_support::TempDir dir;
    SaveDataManager* manager = nullptr;
    ChangesInAFrame* changes = nullptr;
};

TEST_F(SaveRewrite, ManyChangesInOneFrameAreOneWrite) {
    // Counts are compared with a starting value, because the manager may already have written
    // during the fixture's set-up.
    const int before = manager->filesWritten();
    POSModuleSaveData pos("pos", "PointsOfSail");
    pos.completedBasicMode = true;
    // Capturing by reference is fine here because the changes run inside the Frame call below,
    // while pos is still in scope.
    changes->next = {[&] { manager->SetAwardDataStarCount(1, 1); },
                     [&] { manager->SetAwardDataStarCount(3, 1); }, [&] { manager->SetLevelSaveData(pos); }};
    Frame();
    EXPECT_EQ(manager->filesWritten(), before + 1);
    // Being written once is not enough: the single write must hold the state after the last of the
    // three changes.
    EXPECT_EQ(OnDisk(), manager->levelSaveData->ToXml());
    auto back = LevelSaveData::Load((dir / "level_save_data.xml").string());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->awardData[1].currentStars, 1);
    EXPECT_EQ(back->awardData[3].currentStars, 1);
    ASSERT_EQ(back->levelData.size(), 1u);
}

TEST_F(SaveRewrite, TheSameContentIsNotWrittenAgain) {
    // Puts the star on disk first, so that the repeated calls in the loop further down carry
    // nothing new.
    changes->next = {[&] { manager->SetAwardDataStarCount(0, 1); }};
    Frame();
    const int written = manager->filesWritten();
    // What the points-of-sail picker does on every pick once all ten zones were tapped.
    POSModuleSaveData pos("pos", "PointsOfSail");
    pos.completedLearnMode = true;
    changes->next = {[&] { manager->SetLevelSaveData(pos); }};
    Frame();
    const int afterRecord = manager->filesWritten();
    EXPECT_EQ(afterRecord, written + 1);
    // Fifty frames each repeat both calls with values already stored, and the write count must not
    // move.
    for (int pick = 0; pick < 50; ++pick) {
        changes->next = {[&] { manager->SetAwardDataStarCount(0, 1); },
                         [&] { manager->SetLevelSaveData(pos); }};
        Frame();
    }
    EXPECT_EQ(manager->filesWritten(), afterRecord);
    EXPECT_EQ(OnDisk(), manager->levelSaveData->ToXml());
}

TEST_F(SaveRewrite, AFileRemovedBehindTheGamesBackIsWrittenAgain) {
    fs::remove(dir / "level_save_data.xml");
    // The star count is already 0, so only the absence of the file can cause this write. A check
    // that looked at content alone would skip it.
    changes->next = {[&] { manager->SetAwardDataStarCount(0, 0); }};  // changes nothing in memory
    Frame();
    ASSERT_TRUE(fs::exists(dir / "level_save_data.xml"));
    EXPECT_EQ(OnDisk(), manager->levelSaveData->ToXml());
}

TEST_F(SaveRewrite, AnySequenceLeavesWhatWritingEveryChangeWouldHave) {
    // A fixed seed gives the same sequence on each run, so a failing frame number can be
    // reproduced.
    engine::Random random(99);
    for (int frame = 0; frame < 200; ++frame) {
        const int count = random.Range(0, 4);
        for (int i = 0; i < count; ++i) {
            const int kind = random.Range(0, 3);
            const int award = random.Range(0, 36);
            const int stars = random.Range(0, 3);
            if (kind == 0) {
                // Award and stars are captured by value, since these loop variables are gone by
                // the time Update runs the change.
                changes->next.push_back([=, this] { manager->SetAwardDataStarCount(award, stars); });
            } else if (kind == 1) {
                TrimModuleSaveData trim("trim", "SailTrim");
                // Mixes both numbers so that records tend to differ: 2 stars and award 7 give a
                // time of 27.
                trim.fastestTime = static_cast<float>(stars * 10 + award);
                changes->next.push_back([=, this] { manager->SetLevelSaveData(trim); });
            } else {
                // Asks for a save without changing anything, which must neither cause a second
                // write in the frame nor disturb the content.
                changes->next.push_back([this] { manager->SaveDataToFile(); });
            }
        }
        const int before = manager->filesWritten();
        Frame();
        // At most one write rather than exactly one, since a frame may draw no changes or only
        // ones that alter nothing.
        EXPECT_LE(manager->filesWritten(), before + 1) << "frame " << frame;
        ASSERT_EQ(OnDisk(), manager->levelSaveData->ToXml()) << "frame " << frame;
    }
}

TEST_F(SaveRewrite, TheLastChangeOfARunReachesTheDisk) {
    changes->next = {[&] { manager->SetAwardDataStarCount(2, 1); }};
    engine->Step(1.0f / 60);
    // Ends the engine with no further frame, so a write put off to the next frame would be lost.
    // From here on the test reads only the disk.
    engine.reset();  // the run ends right after that frame
    auto back = LevelSaveData::Load((dir / "level_save_data.xml").string());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->awardData[2].currentStars, 1);
}

}  // namespace
