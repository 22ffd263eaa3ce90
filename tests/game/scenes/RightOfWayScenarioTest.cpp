/*
 * Plays the right-of-way lesson through bowline::Run with scripted steering, then judges it by
 * what the run leaves behind: component fields in the dump, log lines, and the lesson's record and
 * stars in the save file. One test fails once on the way, the other wins all five scenarios at the
 * first try and then opens the main menu. Both work through the fixture's ScenarioRun, which the
 * second run of a test shares with the first, so stars earned in the lesson can turn up in the
 * menu. The dump describes the latest run, so the lesson's fields are read before the menu starts.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "support/ScenarioRun.h"

namespace {

using testing_support::ScenarioRun;
using testing_support::ScenarioScript;

// The right-of-way lesson played headless by the scripts in tests/scenarios, steering with the rudder
// axis as a learner on a keyboard would, and judged by what the save file keeps afterwards.
class RightOfWayScenarioTest : public ::testing::Test {
protected:
    RightOfWayScenarioTest() { engine::Log::SetEcho(false); }
    ScenarioRun run;
};

TEST_F(RightOfWayScenarioTest, AFirstAttemptWinIsPerfectAndAWinAfterAFailureOnlyCompleted) {
    ASSERT_EQ(bowline::Run(run.Options("RightOfWay", ScenarioScript("row_stand_on_then_give_way.txt"), 61)),
              0);
    const nlohmann::json manager = run.Fields("RightOfWayManager", "RightOfWayManager");
    ASSERT_FALSE(manager.is_null());
    // The script wins the stand-on scenario and fails the give-way one before winning it, so the
    // run ends in the second scenario with one failure counted.
    EXPECT_EQ(manager["scenario"], "LeewardGiveWay");
    EXPECT_EQ(manager["failCount"], 1) << "holding the course into the leeward boat fails once";
    EXPECT_TRUE(run.Logged("FAILED ROW"));
    EXPECT_TRUE(run.Logged("right_of_way_leewardstandon_completed"));
    EXPECT_TRUE(run.Logged("right_of_way_leewardgiveway_completed"));

    const pugi::xml_node root = run.SaveFile();
    const pugi::xml_node record = root.child("levels").child("rowModuleSaveData");
    ASSERT_TRUE(record);
    EXPECT_STREQ(record.child_value("levelID"), "row001");
    EXPECT_STREQ(record.child_value("levelName"), "RightOfWay");
    // One digit per scenario in playing order. Two are won, giving 11000, but the second win
    // followed a failure, so the perfect flags stop at 10000.
    EXPECT_EQ(ScenarioRun::Flags(record.child("completedScenarios")), "11000");
    EXPECT_EQ(ScenarioRun::Flags(record.child("perfectScenarios")), "10000");
    // With three scenarios still open and one win imperfect, neither award gets a star; the next
    // test shows both at 1.
    EXPECT_EQ(ScenarioRun::Stars(root, 15), 0);
    EXPECT_EQ(ScenarioRun::Stars(root, 16), 0);
}

TEST_F(RightOfWayScenarioTest, AllFiveWonFirstTimeEarnBothAwardsShownInTheMainMenu) {
    ASSERT_EQ(bowline::Run(run.Options("RightOfWay", ScenarioScript("row_all_five_perfect.txt"), 98)), 0);
    const pugi::xml_node root = run.SaveFile();
    const pugi::xml_node record = root.child("levels").child("rowModuleSaveData");
    ASSERT_TRUE(record);
    EXPECT_EQ(ScenarioRun::Flags(record.child("completedScenarios")), "11111");
    EXPECT_EQ(ScenarioRun::Flags(record.child("perfectScenarios")), "11111");
    EXPECT_EQ(ScenarioRun::Stars(root, 15), 1);
    EXPECT_EQ(ScenarioRun::Stars(root, 16), 1);
    // Both notices were stepped through, and the last summary is up.
    const nlohmann::json summary = run.Fields("GameManager/ModuleSummary", "ModuleSummary");
    ASSERT_FALSE(summary.is_null());
    EXPECT_EQ(summary["showing"], true);

    // After a restart the awards page shows the two stars.
    run.temp.Write("awards.txt",
                   "0.5 click Canvas/StartPanel\n1.5 click Canvas/SafeArea/TopBar/AwardsButton\n2.5 quit\n");
    ASSERT_EQ(bowline::Run(run.Options("MainMenu", (run.temp / "awards.txt").string(), 10)), 0);
    int shownStars = 0;
    const nlohmann::json menuDump = run.Dump();
    EXPECT_EQ(menuDump["scene"], "MainMenu");
    for (const auto& o : menuDump["objects"]) {
        // Objects without an AwardPanel are passed over first, because indexing a const json
        // object with a missing key is undefined.
        if (!o.contains("fields") || !o["fields"].contains("AwardPanel")) continue;
        const std::string path = o["path"];
        // rfind with position 0 matches only at the start of the path, so this keeps just the
        // panels below the awards page.
        if (path.rfind("Canvas/SafeArea/Awards/", 0) != 0) continue;
        shownStars += o["fields"]["AwardPanel"]["currentStars"].get<int>();
    }
    EXPECT_EQ(shownStars, 2);
}

}  // namespace
