// The powerboat lesson played by the scenario runner as the game runs headless: the script in tests/scenarios
// passes the throttle exercise with the keys and starts the standing turn; a second one turns the boat onto
// all three standing-turn arrows with the keys and the Stop button.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Runner.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

const json* FindObject(const json& dump, const std::string& path) {
    for (const auto& o : dump["objects"]) {
        if (o["path"] == path) return &o;
    }
    return nullptr;
}

TEST(PowerboatScenario, TheKeysPassTheThrottleExerciseAndTheStandingTurnBegins) {
    engine::Log::SetEcho(false);
    testing_support::TempDir temp;
    bowline::Options o;
    o.headless = true;
    o.scene = "Powerboat";
    o.script = std::string(BOWLINE_SOURCE_DIR) + "/tests/scenarios/powerboat_throttles_by_keys.txt";
    o.seconds = 10;
    o.seed = 3;
    o.dataDir = (temp.path() / "data").string();
    o.dump = (temp.path() / "end.json").string();
    ASSERT_EQ(bowline::Run(o), 0);
    std::ifstream in(temp.path() / "end.json");
    const json dump = json::parse(in);
    const json* lesson = FindObject(dump, "Lesson");
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(lesson->at("fields").at("PowerboatModuleManager").at("currentState"), "StandingTurn");
    const json* turn = FindObject(dump, "Lesson/StandingTurn");
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->at("fields").at("StandingTurnTestState").at("testActive"), true);
    const json* left = FindObject(dump, "HUD/SafeArea/PowerboatControls/LeftThrottle");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->at("fields").at("Slider").at("value"), 0.0) << "each test starts at neutral";
    EXPECT_TRUE(left->at("active").get<bool>()) << "the levers show while the boat is free";
}

TEST(PowerboatScenario, TheKeysAndStopButtonPassAllThreeStandingTurns) {
    engine::Log::SetEcho(false);
    testing_support::TempDir temp;
    bowline::Options o;
    o.headless = true;
    o.scene = "Powerboat";
    o.script = std::string(BOWLINE_SOURCE_DIR) + "/tests/scenarios/powerboat_standing_turns_by_keys.txt";
    o.seconds = 30;
    o.seed = 3;
    o.dataDir = (temp.path() / "data").string();
    o.dump = (temp.path() / "end.json").string();
    ASSERT_EQ(bowline::Run(o), 0);
    std::ifstream in(temp.path() / "end.json");
    const json dump = json::parse(in);
    const json* lesson = FindObject(dump, "Lesson");
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(lesson->at("fields").at("PowerboatModuleManager").at("currentState"), "AsternInstructions");
    const json* turn = FindObject(dump, "Lesson/StandingTurn");
    ASSERT_NE(turn, nullptr);
    const json& state = turn->at("fields").at("StandingTurnTestState");
    EXPECT_EQ(state.at("corrects"), 3);
    EXPECT_EQ(state.at("incorrects"), 0) << "every arrow met on the first try";
    const json* card = FindObject(dump, "Canvas/SafeArea/Cards/AsternCard");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->at("active").get<bool>()) << "the astern card waits for Go";
}

}  // namespace
