/*
 * Plays the POS scene's basic quiz headless from a script and checks the result in two places: the
 * JSON dump of the scene's objects and the XML save file. A second run then opens the main menu on
 * the same data directory and counts the stars it shows, so the save is proved readable as well as
 * written. The quiz has to run first, because both the save checks and the menu read what it left
 * in the temporary directory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <string>

#include "app/Runner.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// The learner's road through the points-of-sail lesson, played by the scenario runner as the game runs
// headless: the script in tests/scenarios clicks the zones and buttons by path.
class PosQuizScenarioTest : public ::testing::Test {
protected:
    PosQuizScenarioTest() { engine::Log::SetEcho(false); }
    // Every run gets the same data directory, which is what makes a second call behave like a
    // restart of the game with its save kept.
    bowline::Options Run(const std::string& scene, const std::string& script, float seconds) {
        bowline::Options o;
        o.headless = true;
        o.scene = scene;
        o.script = script;
        o.seconds = seconds;
        o.seed = 7;  // the script answers the questions in the order this seed shuffles them
        o.dataDir = (temp / "data").string();
        return o;
    }
    // The node returned points into the `save` member, so it is good only until the next load. A
    // failed load is reported with EXPECT, since ASSERT cannot be used in a function that returns
    // a value.
    pugi::xml_node SaveFile() {
        const pugi::xml_parse_result parsed = save.load_file((temp / "data" / "level_save_data.xml").c_str());
        EXPECT_TRUE(parsed) << parsed.description();
        return save.child("root");
    }
    // Awards count from 0 in file order. A missing award or an empty star count gives -1, so
    // neither can pass for an award with 0 stars.
    static int Stars(const pugi::xml_node& root, int award) {
        int index = 0;
        for (pugi::xml_node a : root.child("awards").children("award")) {
            if (index++ == award) return a.child("currentStars").text().as_int(-1);
        }
        return -1;
    }
    testing_support::TempDir temp;
    pugi::xml_document save;
};

TEST_F(PosQuizScenarioTest, AFullBasicQuizIsSavedWithItsFlagsBestsAndStars) {
    const std::string script = std::string(BOWLINE_SOURCE_DIR) + "/tests/scenarios/pos_basic_quiz.txt";
    bowline::Options quiz = Run("POS", script, 30);
    quiz.dump = (temp / "quiz.json").string();
    ASSERT_EQ(bowline::Run(quiz), 0);

    std::ifstream in(temp / "quiz.json");
    const json dump = json::parse(in);
    // Points into `dump`, which must outlive it.
    const json* manager = nullptr;
    for (const auto& o : dump["objects"]) {
        if (o["path"] == "POSModuleManager") manager = &o;
    }
    ASSERT_NE(manager, nullptr);
    const json& fields = (*manager)["fields"]["POSModuleManager"];
    EXPECT_EQ(fields["gameState"], "WinScreen") << "the script no longer matches the quiz's order";
    EXPECT_EQ(fields["corrects"], 20);
    EXPECT_EQ(fields["incorrects"], 0);

    const pugi::xml_node root = SaveFile();
    const pugi::xml_node record = root.child("levels").child("posModuleSaveData");
    ASSERT_TRUE(record);
    EXPECT_STREQ(record.child_value("levelID"), "pos001");
    EXPECT_STREQ(record.child_value("levelName"), "POS");
    EXPECT_STREQ(record.child_value("completedBasicMode"), "true");
    EXPECT_STREQ(record.child_value("completedBasicPerfect"), "true");
    EXPECT_STREQ(record.child_value("completedBasicInTime"), "true");
    EXPECT_STREQ(record.child_value("completedLearnMode"), "true") << "all ten points were picked";
    EXPECT_STREQ(record.child_value("completedAdvancedMode"), "false");
    // A missing entry reads as 0 and so fails the lower bound too.
    const float best = record.child("basicModeBestTime").text().as_float();
    EXPECT_GT(best, 10);
    EXPECT_LT(best, 40);
    // With 20 right and none wrong the best is 1, not 100.
    EXPECT_FLOAT_EQ(record.child("basicModeBestAccuracy").text().as_float(), 1);
    EXPECT_EQ(Stars(root, 0), 0) << "the learn star is earned in learn mode only";
    EXPECT_EQ(Stars(root, 1), 1);
    EXPECT_EQ(Stars(root, 2), 0);
    EXPECT_EQ(Stars(root, 3), 1);
    EXPECT_EQ(Stars(root, 4), 0);

    // After a restart the awards page of the main menu shows the two stars.
    temp.Write("awards.txt",
               "0.5 click Canvas/StartPanel\n1.5 click Canvas/SafeArea/TopBar/AwardsButton\n2.5 quit\n");
    bowline::Options menu = Run("MainMenu", (temp / "awards.txt").string(), 10);
    menu.dump = (temp / "menu.json").string();
    ASSERT_EQ(bowline::Run(menu), 0);
    std::ifstream menuIn(temp / "menu.json");
    const json menuDump = json::parse(menuIn);
    int shownStars = 0;
    for (const auto& o : menuDump["objects"]) {
        const std::string path = o["path"];
        // rfind with position 0 matches only at the start of the path, so this is a prefix test.
        // The contains checks must come before `fields` is indexed below, because indexing a const
        // json by a missing key is undefined.
        if (path.rfind("Canvas/SafeArea/Awards/AwardsMenu/ScrollView/Viewport/Content/Lesson", 0) != 0 ||
            path.find("/Awards/Award") == std::string::npos || !o.contains("fields") ||
            !o["fields"].contains("AwardPanel")) {
            continue;
        }
        const json& panel = o["fields"]["AwardPanel"];
        shownStars += panel["currentStars"].get<int>();
        if (path == "Canvas/SafeArea/Awards/AwardsMenu/ScrollView/Viewport/Content/Lesson00/Awards/Award03") {
            EXPECT_EQ(panel["currentStars"], 1);
        }
    }
    // The sum runs over the award panels of every lesson, so a star shown on a wrong award would
    // push it past the two saved at indexes 1 and 3.
    EXPECT_EQ(shownStars, 2);
}

}  // namespace
