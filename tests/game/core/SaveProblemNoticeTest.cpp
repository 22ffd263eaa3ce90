// The learner is told, in the game and in their language, when progress could not be saved.

#include <gtest/gtest.h>

#include "ShellTest.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextKeys.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/popups/SaveProblemNotice.h"
#include "support/FullDisk.h"
#include "support/OtherCopy.h"

namespace {

using engine::DataFolder;

class SaveProblemNoticeTest : public shell_test::ShellTest {
protected:
    // The game manager is asked for first, because the notice is then looked up by object name.
    // The result is null when either the object or its component is absent.
    SaveProblemNotice* Notice() {
        GameManager::instance();
        engine::GameObject* holder = engine::GameObject::Find("SaveProblemNotice");
        return holder ? holder->GetComponent<SaveProblemNotice>() : nullptr;
    }
    // `activeInHierarchy` also counts a panel as hidden when one of its parents is inactive; a
    // missing panel counts as hidden too.
    static bool Shown(const SaveProblemNotice& notice) {
        return notice.panel && notice.panel->activeInHierarchy();
    }

    // The language is set before the scene opens, so the texts are built in it. A failed ASSERT in
    // here only leaves this helper, not the calling test.
    void ExpectFullDiskNotice(const char* language, const std::string& text) {
        engine::Application::SetSystemLanguage(language);
        Open("Start");
        SaveProblemNotice* notice = Notice();
        ASSERT_NE(notice, nullptr);
        Frame();
        {
            // `full` is destroyed at the closing brace, so the full disk is meant for this one
            // save and not for the frames after it.
            testing_support::FullDisk full;
            SaveDataManager::instance().SetAwardDataStarCount(3, 1);
        }
        Frame();
        EXPECT_TRUE(Shown(*notice));
        EXPECT_EQ(notice->message->text, text);
        // The extra half second carries the clock clear of the moment the notice is due to go.
        Seconds(SaveProblemNotice::shownSeconds + 0.5f);
        EXPECT_FALSE(Shown(*notice)) << "the notice goes again after a few seconds";
    }
};

TEST_F(SaveProblemNoticeTest, HiddenWhileEverySaveGetsThrough) {
    Open("Start");
    SaveProblemNotice* notice = Notice();
    ASSERT_NE(notice, nullptr);
    SaveDataManager::instance().SetAwardDataStarCount(0, 1);
    // Ten frames give a wrongly raised notice time to appear; the failing case needs only one.
    Frames(10);
    EXPECT_FALSE(Shown(*notice));
}

TEST_F(SaveProblemNoticeTest, AFullDiskIsShownForAFewSeconds) {
    ExpectFullDiskNotice("en-US", "Your progress could not be saved: the disk is full.");
}

TEST_F(SaveProblemNoticeTest, AFullDiskIsShownInGerman) {
    ExpectFullDiskNotice("de-DE", "Dein Fortschritt konnte nicht gespeichert werden: Der Speicher ist voll.");
}

TEST_F(SaveProblemNoticeTest, ASecondCopyIsToldItDoesNotSave) {
    // The other copy takes the data folder before the scene opens and holds it until the test
    // ends. Without `held` the rest would prove nothing.
    testing_support::OtherCopy first(data.path());
    ASSERT_TRUE(first.held);
    Open("Start");
    SaveProblemNotice* notice = Notice();
    ASSERT_NE(notice, nullptr);
    SaveDataManager::instance().SetAwardDataStarCount(3, 1);
    Frame();
    EXPECT_TRUE(Shown(*notice));
    EXPECT_EQ(SaveProblemNotice::KeyForLastProblem(), TextKeys::uiSaveFailedInUse);
    EXPECT_EQ(notice->message->text, LocalizationManager::GetPhrase(TextKeys::uiSaveFailedInUse));
}

// No scene or notice object is needed, because the key comes from a static function; a bare engine
// is enough.
TEST(SaveProblemNoticeKeys, EveryProblemHasItsOwnPhrase) {
    engine::Engine run;
    EXPECT_EQ(SaveProblemNotice::KeyForLastProblem(), "");
    const std::pair<DataFolder::Problem, std::string_view> cases[] = {
        {DataFolder::Problem::DiskFull, TextKeys::uiSaveFailedDiskFull},
        {DataFolder::Problem::ReadOnly, TextKeys::uiSaveFailedReadOnly},
        {DataFolder::Problem::InUse, TextKeys::uiSaveFailedInUse},
        {DataFolder::Problem::Other, TextKeys::uiSaveFailed},
    };
    for (const auto& [problem, key] : cases) {
        // The latest report decides the key, so the four problems can follow one another without a
        // reset between them.
        DataFolder::ReportLostWrite(problem);
        EXPECT_EQ(SaveProblemNotice::KeyForLastProblem(), key);
    }
}

}  // namespace
