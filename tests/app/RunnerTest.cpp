#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

using bowline::Options;
using nlohmann::json;

namespace {

class RunnerTest : public ::testing::Test {
protected:
    RunnerTest() { engine::Log::SetEcho(false); }
    Options Headless(const std::string& scene, float seconds) {
        Options o;
        o.headless = true;
        o.scene = scene;
        o.seconds = seconds;
        o.dataDir = (temp / "data").string();
        return o;
    }
    json ReadJson(const std::string& name) {
        std::ifstream in(temp / name);
        return json::parse(in);
    }
    static const json* FindObject(const json& dump, const std::string& path) {
        for (const auto& o : dump["objects"]) {
            if (o["path"] == path) return &o;
        }
        return nullptr;
    }
    testing_support::TempDir temp;
};

TEST_F(RunnerTest, ProvingGroundDrivesTheBoxThroughTheGate) {
    Options o = Headless("ProvingGround", 2);
    o.dump = (temp / "out.json").string();
    ASSERT_EQ(bowline::Run(o), 0);
    json dump = ReadJson("out.json");
    EXPECT_EQ(dump["scene"], "ProvingGround");
    const json* box = FindObject(dump, "Box");
    const json* gate = FindObject(dump, "Gate");
    ASSERT_TRUE(box && gate);
    EXPECT_GT((*box)["position"][2].get<float>(), 9.0f);  // beyond the gate at z = 8
    EXPECT_EQ((*gate)["fields"]["ProvingGate"]["entered"], 1);
    EXPECT_EQ((*gate)["fields"]["ProvingGate"]["left"], 1);
    int entered = 0;
    for (const auto& line : dump["log"]) entered += line["text"] == "'Box' entered the gate";
    EXPECT_EQ(entered, 1);
}

TEST_F(RunnerTest, ScriptDumpsAtItsTimesAndQuits) {
    temp.Write("script.txt", "0.5 dump " + (temp / "early.json").string() + "\n1 quit\n");
    Options o = Headless("ProvingGround", 30);
    o.script = (temp / "script.txt").string();
    ASSERT_EQ(bowline::Run(o), 0);
    json early = ReadJson("early.json");
    EXPECT_NEAR(early["unscaledTime"].get<float>(), 0.5f, 1.0f / 60.0f + 1e-4f);
}

TEST_F(RunnerTest, BadScenesAndScriptLinesEndTheRunWithACode) {
    EXPECT_EQ(bowline::Run(Headless("Atlantis", 1)), 2);
    temp.Write("bad.txt", "0 axis Horizontal 1\n0.1 click Nowhere/Button\n");
    Options o = Headless("ProvingGround", 5);
    o.script = (temp / "bad.txt").string();
    EXPECT_EQ(bowline::Run(o), 2);
    temp.Write("worse.txt", "0 fly away\n");
    o.script = (temp / "worse.txt").string();
    EXPECT_EQ(bowline::Run(o), 2);
}

}  // namespace
