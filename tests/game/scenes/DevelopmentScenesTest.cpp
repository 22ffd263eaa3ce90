// The development scenes (the showcases, the interface gallery, the proving ground) are marked as such, and
// nothing earned in them reaches the learner's save file or stays in the learner's progress.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "game/save/SaveDataManager.h"
#include "game/scenes/SceneList.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace {

using namespace engine;

// Reads the whole file. A file that cannot be opened gives an empty string, which the test below
// rules out before it compares contents.
std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the same test once for each scene name listed at the end, with its own data directory each
// time.
class DevelopmentScenes : public testing_support::EngineTest,
                          public testing::WithParamInterface<const char*> {
protected:
    DevelopmentScenes() {
        Application::SetPersistentDataPath(data.path().string());
        RegisterGameScenes();
    }
    // Dereferences the award without a check, so the index has to exist in the award table.
    static int Stars(int award) { return SaveDataManager::instance().GetAwardData(award)->currentStars; }
    testing_support::TempDir data;
};

TEST(DevelopmentSceneList, OnlyTheDevelopersScenesAreMarked) {
    for (const char* scene :
         {SceneNames::Harbour, SceneNames::HarbourNight, SceneNames::ProvingGround, SceneNames::UiGallery}) {
        EXPECT_TRUE(IsDevelopmentScene(scene)) << scene;
    }
    for (const char* scene :
         {SceneNames::SelectLanguage, SceneNames::MainMenu, SceneNames::PointsOfSail, SceneNames::FreeSail}) {
        EXPECT_FALSE(IsDevelopmentScene(scene)) << scene;
    }
}

TEST_P(DevelopmentScenes, AnAwardEarnedThereIsNeitherSavedNorKept) {
    SceneManager::LoadScene(SceneNames::MainMenu);
    Frames(2);
    SaveDataManager::instance().SetAwardDataStarCount(1, 1);  // the learner's own star
    const std::string path = SaveDataManager::instance().savePath();
    // Taken after the learner's own star was set, so this text is the state the development scene
    // must leave alone.
    const std::string before = FileText(path);
    ASSERT_FALSE(before.empty());

    SceneManager::LoadScene(GetParam());
    Frames(2);
    EXPECT_TRUE(SaveDataManager::instance().sandboxed());
    // Award 0 has no star yet and award 1 has the learner's own, so both a new entry and an
    // overwritten one are tried.
    SaveDataManager::instance().SetAwardDataStarCount(0, 3);
    SaveDataManager::instance().SetAwardDataStarCount(1, 3);
    EXPECT_EQ(Stars(0), 3) << "the scene still sees what it earns";
    EXPECT_EQ(FileText(path), before) << "but the learner's file is untouched";

    SceneManager::LoadScene(SceneNames::MainMenu);
    Frames(2);
    EXPECT_FALSE(SaveDataManager::instance().sandboxed());
    // Award 0 falls back from 3 to 0 and award 1 from 3 to 1, so leaving the scene restores the
    // earlier progress instead of clearing it.
    EXPECT_EQ(Stars(0), 0) << "back in the game, the development scene's awards are gone";
    EXPECT_EQ(Stars(1), 1) << "and the learner's own are as they were";
    // No frame runs between this change and the read below, so the file must already hold it when
    // the call returns.
    SaveDataManager::instance().SetAwardDataStarCount(2, 1);
    EXPECT_NE(FileText(path), before) << "the learner's progress is saved again";
    // Three stars were only ever set inside the development scene, so a 3 in the file after this
    // later save would mean those awards leaked into it.
    EXPECT_EQ(FileText(path).find("currentStars>3<"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Scenes, DevelopmentScenes,
                         testing::Values(SceneNames::UiGallery, SceneNames::ProvingGround),
                         [](const testing::TestParamInfo<const char*>& shown) {
                             // The scene name becomes part of the test name, so it may hold only
                             // characters that GoogleTest accepts there.
                             return std::string(shown.param);
                         });

}  // namespace
