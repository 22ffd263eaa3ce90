/*
 * Plays the docking lesson from scripted input and reads the outcome from the save file. A run
 * must finish with exit code 0 before its results are looked at. The tests then compare the
 * lesson's completion flags with award 17, which needs both scenarios completed, and award 18,
 * which needs both completed perfectly.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "support/ScenarioRun.h"

namespace {

using testing_support::ScenarioRun;
using testing_support::ScenarioScript;

// Docking under sail played headless by the scripts in tests/scenarios with the rudder and sheet axes, and
// judged by the record and the award stars the save file keeps.
class DockingScenarioTest : public ::testing::Test {
protected:
    DockingScenarioTest() { engine::Log::SetEcho(false); }
    // Runs a script in the Docking scene for the given number of seconds and reports success as a
    // bool, so that callers can stop with ASSERT_TRUE.
    bool Play(const char* script, float seconds) {
        return bowline::Run(run.Options("Docking", ScenarioScript(script), seconds)) == 0;
    }
    ScenarioRun run;
};

TEST_F(DockingScenarioTest, ACrashThroughTheZoneFailsAndTheSecondApproachDocksButIsNotPerfect) {
    ASSERT_TRUE(Play("dock_windward_crash_then_crosswind.txt", 61));
    const pugi::xml_node root = run.SaveFile();
    const pugi::xml_node record = root.child("levels").child("dockingModuleSaveData");
    ASSERT_TRUE(record);
    EXPECT_STREQ(record.child_value("levelID"), "dock001");
    EXPECT_STREQ(record.child_value("levelName"), "Docking");
    EXPECT_STREQ(record.child_value("completedWindward"), "true");
    // The two flags are separate: the second approach completes the scenario, but the earlier
    // crash still costs the perfect mark. Crosswind, docked without a crash, keeps its own.
    EXPECT_STREQ(record.child_value("completedWindwardPerfect"), "false") << "the first approach crashed";
    EXPECT_STREQ(record.child_value("completedCrosswind"), "true");
    EXPECT_STREQ(record.child_value("completedCrosswindPerfect"), "true");
    EXPECT_EQ(ScenarioRun::Stars(root, 17), 1) << "both scenarios completed";
    EXPECT_EQ(ScenarioRun::Stars(root, 18), 0) << "not both without a failure";
    const nlohmann::json summary = run.Fields("GameManager/ModuleSummary", "ModuleSummary");
    // Stops before the subscript below, which throws on a null value.
    ASSERT_FALSE(summary.is_null());
    EXPECT_EQ(summary["showing"], true) << "the summary follows the award's notice";
}

TEST_F(DockingScenarioTest, TheAwardsCountCompletionsAcrossRunsOfTheAppInEitherOrder) {
    const struct {
        const char* first;
        const char* second;
        int completedStar;
        int perfectStar;
    } cases[] = {
        {"dock_crosswind_crash_then_dock.txt", "dock_windward_perfect.txt", 1, 0},
        {"dock_windward_perfect.txt", "dock_crosswind_perfect.txt", 1, 1},
        {"dock_crosswind_perfect.txt", "dock_windward_perfect.txt", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        // A new run object for each case keeps stars from an earlier case out. Within the case
        // both runs use this object, so the second continues from the first one's save.
        ScenarioRun fresh;
        ASSERT_EQ(bowline::Run(fresh.Options("Docking", ScenarioScript(c.first), 31)), 0);
        pugi::xml_node root = fresh.SaveFile();
        EXPECT_EQ(ScenarioRun::Stars(root, 17), 0) << "one scenario is not both";
        EXPECT_EQ(ScenarioRun::Stars(root, 18), 0);
        ASSERT_EQ(bowline::Run(fresh.Options("Docking", ScenarioScript(c.second), 31)), 0);
        // Read again after the second run, because the earlier node belongs to the document as the
        // first run left it.
        root = fresh.SaveFile();
        const pugi::xml_node record = root.child("levels").child("dockingModuleSaveData");
        EXPECT_STREQ(record.child_value("completedWindward"), "true");
        EXPECT_STREQ(record.child_value("completedCrosswind"), "true");
        EXPECT_EQ(ScenarioRun::Stars(root, 17), c.completedStar);
        // In the first case the crosswind crash leaves only the windward scenario perfect, giving
        // 1 and 0. The other two cases swap the order of two perfect runs and must both give 1 and
        // 1.
        EXPECT_EQ(ScenarioRun::Stars(root, 18), c.perfectStar);
    }
}

}  // namespace
