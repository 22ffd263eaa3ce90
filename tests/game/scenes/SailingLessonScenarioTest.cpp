#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "engine/core/Log.h"
#include "support/SaveFileReader.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// The sailing lessons played through by the scenario runner as the game runs headless, each from a fresh
// data folder: the scripts in tests/scenarios drive the buttons by path and the sliders by their axes, and
// what the learner earned is read back from the save file.
struct LessonRun {
    const char* name;
    const char* scene;
    const char* script;
    float seconds;
    const char* recordElement;
    std::map<std::string, std::string> recordFields;  // exact texts in the record
    std::map<int, int> stars;                         // award index -> stars
    struct Observed {
        const char* path;
        const char* component;
        const char* field;
        json value;
    };
    std::vector<Observed> observed;  // fields of the dump at the end of the run
};

void PrintTo(const LessonRun& run, std::ostream* out) {
    *out << run.name;
}

class SailingLessonScenarioTest : public ::testing::TestWithParam<LessonRun> {
protected:
    SailingLessonScenarioTest() { engine::Log::SetEcho(false); }
    bowline::Options Run(const std::string& scene, const std::string& script, float seconds) {
        bowline::Options o;
        o.headless = true;
        o.scene = scene;
        o.script = script;
        o.seconds = seconds;
        o.seed = 7;  // the scripts answer in the order this seed shuffles the questions
        o.dataDir = (temp / "data").string();
        o.dump = (temp / "dump.json").string();
        return o;
    }
    testing_support::TempDir temp;
};

TEST_P(SailingLessonScenarioTest, PlaysToTheEndAndKeepsTheRecordAndStars) {
    const LessonRun& run = GetParam();
    const std::string script = std::string(BOWLINE_SOURCE_DIR) + "/tests/scenarios/" + run.script;
    ASSERT_EQ(bowline::Run(Run(run.scene, script, run.seconds)), 0);

    const testing_support::SaveFileReader save(temp / "data");
    const pugi::xml_node record = save.Record(run.recordElement);
    ASSERT_TRUE(record) << "no " << run.recordElement << " in the save file";
    for (const auto& [field, value] : run.recordFields) {
        EXPECT_EQ(std::string(record.child_value(field.c_str())), value) << field;
    }
    for (const auto& [award, stars] : run.stars) EXPECT_EQ(save.Stars(award), stars) << "award " << award;

    std::ifstream in(temp / "dump.json");
    const json dump = json::parse(in);
    for (const auto& o : run.observed) {
        bool found = false;
        for (const auto& object : dump["objects"]) {
            if (object["path"] != o.path) continue;
            found = true;
            EXPECT_EQ(object["fields"][o.component][o.field], o.value) << o.path << " " << o.field;
        }
        EXPECT_TRUE(found) << o.path;
    }
}

const LessonRun kLessonRuns[] = {
    {"TrimLearn",
     "Trim",
     "trim_learn.txt",
     40,
     "trimModuleSaveData",
     {{"levelID", "trim001"}, {"completedLearnMode", "true"}, {"highestAccuracy", "0"}},
     {{8, 1}, {9, 0}, {10, 0}},
     {}},
    {"TrimPerfectTest",
     "Trim",
     "trim_test.txt",
     70,
     "trimModuleSaveData",
     {{"levelID", "trim001"}, {"completedLearnMode", "false"}, {"highestAccuracy", "1"}},
     {{8, 0}, {9, 1}, {10, 1}},
     {}},
    {"TackClean",
     "TackGybe",
     "tackgybe_tack.txt",
     40,
     "tackJibeModuleSaveData",
     {{"levelID", "tack001"},
      {"completedTackCourse", "true"},
      {"completedTackCourseInTime", "true"},
      {"completedJibeCourse", "false"},
      {"bestJibeCompletionTime", "INF"}},
     {{11, 1}, {12, 0}, {13, 1}, {14, 0}},
     {{"DaySailor", "NavBoatControl", "numerOfTimesSank", 0},
      {"DaySailor", "NavBoatControl", "tackCount", 1}}},
    {"JibeAfterACrash",
     "TackGybe",
     "tackgybe_jibe_crash.txt",
     75,
     "tackJibeModuleSaveData",
     {{"completedJibeCourse", "true"},
      {"completedJibeCourseInTime", "true"},
      {"completedTackCourse", "false"},
      {"bestTackCompletionTime", "INF"}},
     {{11, 0}, {12, 1}, {13, 0}, {14, 1}},
     {{"DaySailor", "NavBoatControl", "numerOfTimesSank", 1},
      {"TackManager", "TackManager", "state", "Jibing"}}},
};

INSTANTIATE_TEST_SUITE_P(Lessons, SailingLessonScenarioTest, ::testing::ValuesIn(kLessonRuns),
                         [](const ::testing::TestParamInfo<LessonRun>& lesson) {
                             return std::string(lesson.param.name);
                         });

// A finished test keeps its time as the fastest, well inside the two minutes of the time award.
TEST(TrimScenarioTest, APerfectTestStoresItsTimeAsTheFastest) {
    engine::Log::SetEcho(false);
    testing_support::TempDir temp;
    bowline::Options o;
    o.headless = true;
    o.scene = "Trim";
    o.script = std::string(BOWLINE_SOURCE_DIR) + "/tests/scenarios/trim_test.txt";
    o.seconds = 70;
    o.seed = 7;
    o.dataDir = (temp / "data").string();
    ASSERT_EQ(bowline::Run(o), 0);
    const testing_support::SaveFileReader save(temp / "data");
    const float fastest = save.Record("trimModuleSaveData").child("fastestTime").text().as_float();
    EXPECT_GT(fastest, 20);
    EXPECT_LT(fastest, 120);
}

}  // namespace

namespace sailing_lessons_menu {

// After the lessons are played and the game starts again, the main menu's awards page shows their stars.
TEST(SailingLessonsAwardsPageTest, TheMainMenuShowsTheStarsEarnedAfterARestart) {
    engine::Log::SetEcho(false);
    testing_support::TempDir temp;
    auto run = [&temp](const std::string& scene, const std::string& script, float seconds, bool dump) {
        bowline::Options o;
        o.headless = true;
        o.scene = scene;
        o.script = script;
        o.seconds = seconds;
        o.seed = 7;
        o.dataDir = (temp / "data").string();
        if (dump) o.dump = (temp / "menu.json").string();
        return bowline::Run(o);
    };
    const std::string scenarios = std::string(BOWLINE_SOURCE_DIR) + "/tests/scenarios/";
    ASSERT_EQ(run("TackGybe", scenarios + "tackgybe_tack.txt", 40, false), 0);
    ASSERT_EQ(run("ApparentlWind", scenarios + "apparentwind_all_zones.txt", 20, false), 0);
    ASSERT_EQ(run("Trim", scenarios + "trim_learn.txt", 40, false), 0);
    temp.Write("awards.txt",
               "0.5 click Canvas/StartPanel\n1.5 click Canvas/SafeArea/TopBar/AwardsButton\n2.5 quit\n");
    ASSERT_EQ(run("MainMenu", (temp / "awards.txt").string(), 10, true), 0);

    std::ifstream in(temp / "menu.json");
    const json dump = json::parse(in);
    int shown = 0;
    for (const auto& o : dump["objects"]) {
        if (!o.contains("fields") || !o["fields"].contains("AwardPanel")) continue;
        shown += o["fields"]["AwardPanel"]["currentStars"].get<int>();
    }
    // Tacked in time (2), every zone in both winds with the instructions read (3), trim learned (1).
    EXPECT_EQ(shown, 6);
}

}  // namespace sailing_lessons_menu
