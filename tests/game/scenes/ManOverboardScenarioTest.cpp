#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "support/ScenarioRun.h"

namespace {

using testing_support::ScenarioRun;
using testing_support::ScenarioScript;

// The whole man-overboard lesson played headless: both set-ups, each failed once by running the person down
// and then won by stopping beside them, ending on the congratulations panel. The lesson keeps no record;
// what stays is the preference that a significant lesson was completed.
TEST(ManOverboardScenarioTest, BothSetUpsEndOnTheCongratulationsPanelAndMarkASignificantLesson) {
    engine::Log::SetEcho(false);
    ScenarioRun run;
    ASSERT_EQ(bowline::Run(run.Options("ManOverboard", ScenarioScript("mob_two_setups.txt"), 64)), 0);

    const nlohmann::json manager = run.Fields("MOBManager", "MOBManager");
    ASSERT_FALSE(manager.is_null());
    EXPECT_EQ(manager["curState"], "win");
    EXPECT_EQ(manager["setup"], 2);
    EXPECT_EQ(run.Fields("Setup1/Person", "ManOverboard")["timesRunDown"], 1);
    EXPECT_EQ(run.Fields("Setup2/Person", "ManOverboard")["timesRunDown"], 1);

    bool panelShown = false;
    std::string description;
    const nlohmann::json dump = run.Dump();
    for (const auto& o : dump["objects"]) {
        if (o["path"] == "Canvas/CongratulationsPopUp/CongratsPanel") panelShown = o["active"].get<bool>();
        if (o["path"] == "Canvas/CongratulationsPopUp/CongratsPanel/Panel/Description") {
            description = o["fields"]["Text"]["text"];
        }
    }
    EXPECT_TRUE(panelShown);
    EXPECT_NE(description.find("Man Overboard"), std::string::npos) << description;

    std::ifstream in(run.temp / "data" / "preferences.json");
    ASSERT_TRUE(in) << "the preferences were not written";
    const nlohmann::json prefs = nlohmann::json::parse(in);
    EXPECT_EQ(prefs["values"]["completedSignificantModule"], "true");
    const pugi::xml_node root = run.SaveFile();
    EXPECT_FALSE(root.child("levels").find_child([](pugi::xml_node n) {
        return std::string(n.child_value("levelName")) == "ManOverboard";
    })) << "man overboard saves no record";
}

}  // namespace
