/*
 * Checks the events that AnalyticsHelper composes and the push tags it builds. Each test calls the
 * helper and then compares its last event, its parameter list or the log with what is expected.
 * The helper sits on an object that survives scene changes, while the lesson managers come and go;
 * the helper takes the level and mode names of shares from the live one, and a manager that leaves
 * with its scene causes a quit event. The tags come from progress put into SaveDataManager
 * beforehand. Frames and seconds are stepped by the tests, so durations can be compared within a
 * small tolerance.
 */
#include "game/services/AnalyticsHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/core/BaseLevelManager.h"
#include "game/save/SaveDataManager.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace {

using engine::LogLevel;

// A lesson manager as a scene sets it up, with the names analytics reports.
BaseLevelManager& Lesson(const std::string& levelName, const std::string& modeName) {
    // The object belongs to the scene that is current when this is called, so loading another
    // scene takes the lesson away. The returned reference must not be used after that.
    auto& lesson = engine::GameObject::Create("LevelManager").AddComponent<BaseLevelManager>();
    lesson.levelName = levelName;
    lesson.modeName = modeName;
    return lesson;
}

class AnalyticsHelperTest : public testing_support::EngineTest {
protected:
    AnalyticsHelperTest() {
        engine::Application::SetPersistentDataPath(data.path().string());
        auto& object = engine::GameObject::Create("GameManager");
        // The quit test loads three scenes in a row; without this the first load would destroy the
        // helper and leave the fixture's pointer dangling.
        engine::DontDestroyOnLoad(object);
        helper = &object.AddComponent<AnalyticsHelper>();
    }

    // The expectation does not stop the test, so an empty event stands in when none was composed,
    // and the comparison in the caller fails instead of reading an empty optional.
    AnalyticsEvent Last() const {
        EXPECT_TRUE(helper->lastEvent()) << "an event was composed";
        return helper->lastEvent().value_or(AnalyticsEvent{});
    }

    testing_support::TempDir data;
    // Not owned: the component belongs to its game object.
    AnalyticsHelper* helper = nullptr;
};

TEST_F(AnalyticsHelperTest, NamesAreNormalisedAndAModeCompletionIsNamedAfterLevelAndMode) {
    // Capitals become lower case and spaces become underscores, while digits stay as they are.
    EXPECT_EQ(AnalyticsHelper::Normalise("Harbor Tour"), "harbor_tour");
    EXPECT_EQ(AnalyticsHelper::Normalise("Module 1 ADVANCED"), "module_1_advanced");

    struct Case {
        std::string level, mode;
        float duration;
        std::string name;
    };
    // An empty mode must leave no gap in the name: "Harbor Tour" alone gives
    // harbor_tour_completed, whereas "Right of Way" with "Crossing Tacks" gives
    // right_of_way_crossing_tacks_completed.
    const std::vector<Case> cases = {
        {"Harbor Tour", "", 61, "harbor_tour_completed"},
        {"Apparent Wind", "", 95.5f, "apparent_wind_completed"},
        {"Points of Sail", "Basic", 12.25f, "points_of_sail_basic_completed"},
        {"Right of Way", "Crossing Tacks", 40, "right_of_way_crossing_tacks_completed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        helper->SendModeCompleteEvent(c.level, c.mode, c.duration, {});
        EXPECT_TRUE(engine::Log::Contains(LogLevel::Info, "AnalyticsHelper: ModeCompleteEvent " + c.name));
        // The caller passes no pairs here, so the duration has to be the only parameter.
        EXPECT_EQ(Last(), (AnalyticsEvent{c.name, {{"duration", c.duration}}}));
    }
}

TEST_F(AnalyticsHelperTest, EachEventLogsItsLineAndStartsFromEmptyParameters) {
    // Each row carries its own call, so one loop can put different send methods through the same
    // checks.
    struct Case {
        std::string what;
        std::function<void(AnalyticsHelper&)> send;
        std::string logLine;
        AnalyticsEvent event;
    };
    // One after the other on the same helper: nothing of an earlier event may carry over.
    const std::vector<Case> cases = {
        {"mode with caller's pairs",
         [](AnalyticsHelper& h) {
             // The helper's own duration comes first and the caller's pairs follow in the order
             // given; the comparison depends on that order.
             h.SendModeCompleteEvent("Docking", "Windward", 80,
                                     {{"stars", 3.0f}, {"boat", std::string("J22")}});
         },
         "AnalyticsHelper: ModeCompleteEvent docking_windward_completed",
         {"docking_windward_completed",
          {{"duration", 80.0f}, {"stars", 3.0f}, {"boat", std::string("J22")}}}},
        {"award",
         [](AnalyticsHelper& h) { h.SendAwardEarnedEvent("Complete all of the scenarios"); },
         "AnalyticsHelper: AwardEarnedEvent: complete_all_of_the_scenarios",
         {"award_earned", {{"award_description", std::string("complete_all_of_the_scenarios")}}}},
        {"share without a lesson",
         [](AnalyticsHelper& h) { h.SendSocialShareEvent("Instagram"); },
         "AnalyticsHelper: SocialShareEvent: instagram",
         {"social_share", {{"social_media_platform", std::string("instagram")}}}},
        {"custom with caller's pairs, in their order",
         [](AnalyticsHelper& h) {
             // A custom event gets nothing added: name and pairs arrive just as the caller wrote
             // them.
             h.SendCustomEvent("award_screen_viewed", {{"view_duration", 12.5f}, {"awards_shown", 36.0f}});
         },
         "AnalyticsHelper: CustomEvent award_screen_viewed",
         {"award_screen_viewed", {{"view_duration", 12.5f}, {"awards_shown", 36.0f}}}},
        {"custom without pairs",
         [](AnalyticsHelper& h) { h.SendCustomEvent("email_submitted", {}); },
         "AnalyticsHelper: CustomEvent email_submitted",
         {"email_submitted", {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each row, so that the first line found below was written by this row's call.
        engine::Log::Clear();
        c.send(*helper);
        // Fatal, because taking front() of an empty list is undefined.
        ASSERT_FALSE(engine::Log::Lines().empty());
        EXPECT_EQ(engine::Log::Lines().front().text, c.logLine) << "the operation's own line comes first";
        EXPECT_EQ(Last(), c.event);
        // The helper's working list still holds the parameters after sending. The last row sends
        // none right after a row with two, so a list that was not emptied would show up here.
        EXPECT_EQ(helper->eventData, c.event.parameters);
    }
    // The finished event reaches the log too.
    EXPECT_TRUE(engine::Log::Contains(LogLevel::Info, "Analytics event email_submitted"));
    // Pins the text form of a logged event, the name and then key=value, with 95.5 written without
    // trailing zeros.
    helper->SendModeCompleteEvent("Apparent Wind", "", 95.5f, {});
    EXPECT_TRUE(
        engine::Log::Contains(LogLevel::Info, "Analytics event apparent_wind_completed: duration=95.5"));
}

TEST_F(AnalyticsHelperTest, AShareCarriesTheCurrentLessonsNamesWhileItLives) {
    BaseLevelManager& lesson = Lesson("Points of Sail", "Advanced");
    // Gives the new lesson a frame to start before the helper has to find it.
    Frame();
    helper->SendSocialShareEvent("Facebook");
    EXPECT_EQ(Last(), (AnalyticsEvent{"social_share",
                                      {{"social_media_platform", std::string("facebook")},
                                       {"level_name", std::string("points_of_sail")},
                                       {"mode_name", std::string("advanced")}}}));

    // Changing the live lesson is enough, as the names are read when the share is sent. An empty
    // mode drops mode_name altogether instead of sending a blank.
    lesson.modeName.clear();
    helper->SendSocialShareEvent("Twitter");
    EXPECT_EQ(Last(), (AnalyticsEvent{"social_share",
                                      {{"social_media_platform", std::string("twitter")},
                                       {"level_name", std::string("points_of_sail")}}}));

    engine::Destroy(lesson.gameObject());
    // The destruction is given a frame to go through; after that a share carries the platform
    // alone.
    Frame();
    helper->SendSocialShareEvent("Twitter");
    EXPECT_EQ(Last(), (AnalyticsEvent{"social_share", {{"social_media_platform", std::string("twitter")}}}));
}

TEST_F(AnalyticsHelperTest, LeavingALessonReportsTheTimeSpentInItsScene) {
    engine::SceneManager::Register("Menu", 0, [](engine::Scene&) {});
    // The lesson is created by the scene's builder and so belongs to Trim, which is what makes it
    // disappear when Menu is loaded again.
    engine::SceneManager::Register("Trim", 1, [](engine::Scene&) { Lesson("Sail Trim", "Learn"); });
    engine::SceneManager::LoadScene("Menu");
    Seconds(3);
    // The tolerance covers the frames by which stepped time can miss a whole second.
    EXPECT_NEAR(helper->SceneTime(), 3, 0.05f);

    engine::SceneManager::LoadScene("Trim");
    Frame();
    EXPECT_NEAR(helper->SceneTime(), engine::Time::timeSinceLevelLoad(), 1e-4f);
    EXPECT_LT(helper->SceneTime(), 0.05f) << "the clock starts again with the new scene";
    Seconds(2);

    // The lesson's manager goes with its scene and reports how long the learner stayed.
    engine::SceneManager::LoadScene("Menu");
    Frame();
    EXPECT_TRUE(engine::Log::Contains(LogLevel::Info, "AnalyticsHelper: LevelQuitEvent: sail_trim"));
    const AnalyticsEvent quit = Last();
    EXPECT_EQ(quit.name, "sail_trim_quit");
    // Fatal, since the next lines read the first parameter.
    ASSERT_EQ(quit.parameters.size(), 1u);
    EXPECT_EQ(quit.parameters[0].first, "level_duration");
    // Two seconds, not five: the three spent in Menu before the lesson are not counted. std::get
    // throws if the value is not held as a float.
    EXPECT_NEAR(std::get<float>(quit.parameters[0].second), 2, 0.05f);
    // The clock already runs for Menu by now, so the duration above has to be that of the scene
    // left behind.
    EXPECT_LT(helper->SceneTime(), 0.05f);
}

TEST_F(AnalyticsHelperTest, PushTagsDescribeTheSavedProgressOnlyWithPermission) {
    SaveDataManager& saves = SaveDataManager::instance();
    Frame();
    // One star each for the awards at indices 0, 5 and 8, which are expected below as the
    // point_of_sail, apparent_wind and trimming tags and as a count of 3.
    for (int award : {0, 5, 8}) saves.SetAwardDataStarCount(award, 1);
    // The tags use the level name, not the id. It is put in lower case but keeps its spaces,
    // unlike in event names: "Sail TRIM" becomes "sail trim".
    saves.SetLevelSaveData(BaseModuleSaveData(BaseModuleSaveData::ModuleType::POS, "pos", "Module 1"));
    saves.SetLevelSaveData(BaseModuleSaveData(BaseModuleSaveData::ModuleType::Trim, "trim", "Sail TRIM"));

    helper->UpdateOneSignalTags();
    // Progress is already saved at this point, so only the missing permission can keep the tags
    // empty.
    EXPECT_TRUE(helper->oneSignalTags().empty()) << "no tags while notifications are not allowed";

    helper->notificationPermissionAuthorised = true;
    helper->UpdateOneSignalTags();
    const std::map<std::string, std::string> expected = {
        {"award_earned-learning-point_of_sail-01", "true"},
        {"award_earned-learning-apparent_wind-01", "true"},
        {"award_earned-learning-trimming-01", "true"},
        {"award_earned-count", "3"},
        {"module_played_module 1", "true"},
        {"module_played_sail trim", "true"},
    };
    // Whole maps are compared, so an unexpected extra tag fails as well as a missing one.
    EXPECT_EQ(helper->oneSignalTags(), expected);

    // An award that is no longer complete loses its tag on the next build.
    saves.SetAwardDataStarCount(5, 0);
    // The tags are built anew from the saves: with award 5 back at no stars its tag goes and the
    // count falls from 3 to 2.
    helper->UpdateOneSignalTags();
    EXPECT_EQ(helper->oneSignalTags().count("award_earned-learning-apparent_wind-01"), 0u);
    EXPECT_EQ(helper->oneSignalTags().at("award_earned-count"), "2");
}

}  // namespace
