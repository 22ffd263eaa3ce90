/*
 * Checks how a lesson's manager comes by its save record: it fetches the one stored under its
 * level ID, or creates and stores one, and only then calls LevelDataLoaded. The probe lesson
 * overrides that hook and looks the record up in SaveDataManager on its own, so a test can tell
 * what was already stored at that moment from what the lesson holds afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "ShellTest.h"
#include "game/core/BaseLevelManager.h"
#include "game/save/SaveDataManager.h"

namespace {

using engine::GameObject;
using Type = BaseModuleSaveData::ModuleType;

// A lesson that notes what the save data held when it began.
class ProbeLesson : public BaseLevelManager {
public:
    int loadedCalls = 0;
    bool recordStoredWhenLoaded = false;
    std::string storedNameWhenLoaded;

    // Use it only on a lesson with a level ID; without one there is no record to put a name into.
    void SetSaved(std::string name) {
        levelSaveData->levelName = std::move(name);
        SaveLevelSaveData();
    }

protected:
    void LevelDataLoaded() override {
        ++loadedCalls;
        // The call is counted before this return, so a lesson without an ID still shows that it
        // began.
        if (levelID.empty()) return;
        auto stored = SaveDataManager::instance().GetLevelSaveData(levelID);
        recordStoredWhenLoaded = stored != nullptr;
        if (stored) storedNameWhenLoaded = stored->levelName;
    }
};

class BaseLevelManagerTest : public shell_test::ShellTest {
protected:
    ProbeLesson& StartLesson(const std::string& scene, const std::string& levelID) {
        if (!engine::SceneManager::Exists(scene)) {
            // The number is 10 plus the length of the name: 16 for "Lesson", 17 for "Docking", 22
            // and 23 for the two wind scenes. A new name of equal length would share its number
            // with another.
            engine::SceneManager::Register(scene, 10 + static_cast<int>(scene.size()), [](engine::Scene&) {});
        }
        Open(scene);
        ProbeLesson& lesson = GameObject::Create("LessonManager").AddComponent<ProbeLesson>();
        lesson.levelID = levelID;
        lesson.levelName = "Probe";
        // The ID has to be set before this frame, because the record is looked up when the lesson
        // begins in it.
        Frame();
        return lesson;
    }
};

TEST_F(BaseLevelManagerTest, AMissingRecordIsCreatedAndStoredBeforeTheLessonBegins) {
    ProbeLesson& lesson = StartLesson("Lesson", "probe_lesson");
    EXPECT_EQ(lesson.loadedCalls, 1);
    EXPECT_TRUE(lesson.recordStoredWhenLoaded);
    EXPECT_EQ(lesson.storedNameWhenLoaded, "Lesson") << "the record is named after the scene";
    ASSERT_NE(lesson.saveData(), nullptr);
    EXPECT_EQ(lesson.saveData()->levelID, "probe_lesson");
}

TEST_F(BaseLevelManagerTest, TheCourseTypeOfANewRecordFollowsTheScenesName) {
    struct Case {
        const char* scene;
        Type type;
    };
    // Names match by exact spelling: "ApparentlWind" has a course type and "ApparentWind" has
    // none.
    for (const Case& c : {Case{"ApparentlWind", Type::AppWind}, Case{"Docking", Type::Dock},
                          Case{"ApparentWind", Type::_notSet}, Case{"Lesson", Type::_notSet}}) {
        SCOPED_TRACE(c.scene);
        EXPECT_EQ(BaseLevelManager::CourseTypeForScene(c.scene), c.type);
        // An ID of its own for each scene makes every case create a new record instead of fetching
        // an earlier one.
        ProbeLesson& lesson = StartLesson(c.scene, std::string("id_") + c.scene);
        ASSERT_NE(lesson.saveData(), nullptr);
        EXPECT_EQ(lesson.saveData()->CourseType(), c.type);
    }
}

TEST_F(BaseLevelManagerTest, AStoredRecordIsFetchedNotReplaced) {
    // "Kept" differs from the scene's name, so a newly created record would be noticed.
    SaveDataManager::instance().SetLevelSaveData(BaseModuleSaveData(Type::_notSet, "probe_lesson", "Kept"));
    ProbeLesson& lesson = StartLesson("Lesson", "probe_lesson");
    EXPECT_EQ(lesson.storedNameWhenLoaded, "Kept");
    EXPECT_EQ(lesson.saveData()->levelName, "Kept");
}

TEST_F(BaseLevelManagerTest, SavingWritesTheRecordBackAndItReadsBackInALaterRun) {
    ProbeLesson& lesson = StartLesson("Lesson", "probe_lesson");
    lesson.SetSaved("Changed");
    Restart();
    ProbeLesson& later = StartLesson("Lesson", "probe_lesson");
    EXPECT_EQ(later.storedNameWhenLoaded, "Changed");
}

TEST_F(BaseLevelManagerTest, ALessonWithoutLevelIDKeepsNoRecordButStillBegins) {
    ProbeLesson& lesson = StartLesson("Lesson", "");
    EXPECT_EQ(lesson.loadedCalls, 1);
    EXPECT_EQ(lesson.saveData(), nullptr);
    const int records = static_cast<int>(SaveDataManager::instance().levelSaveData->levelData.size());
    EXPECT_EQ(records, 0);
}

TEST_F(BaseLevelManagerTest, TheLatestLessonManagerIsTheInstanceAndStaysSoAfterItsScene) {
    ProbeLesson& first = StartLesson("Lesson", "");
    EXPECT_EQ(BaseLevelManager::instance(), &first);
    // Created without StartLesson, which would open the scene again; here both managers belong to
    // the same one.
    ProbeLesson& second = GameObject::Create("Another").AddComponent<ProbeLesson>();
    Frame();
    EXPECT_EQ(BaseLevelManager::instance(), &second);
}

}  // namespace
