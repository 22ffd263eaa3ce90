#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "engine/core/Log.h"
#include "support/FullDisk.h"
#include "support/OtherCopy.h"
#include "support/TempDir.h"

using bowline::Options;
using nlohmann::json;
namespace fs = std::filesystem;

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

TEST_F(RunnerTest, ScriptsThatAreNoScriptsEndTheRunWithACode) {
    fs::create_directories(temp / "a folder");
    temp.Write("far.txt", "0 axis Horizontal 1\n1e9 quit\n");
    temp.Write("farther.txt", "1e30 quit\n");
    for (const std::string& script :
         {(temp / "a folder").string(), std::string("/dev/zero"), (temp / "far.txt").string(),
          (temp / "farther.txt").string(), (temp / "missing.txt").string()}) {
        Options o = Headless("ProvingGround", -1);
        o.script = script;
        EXPECT_EQ(bowline::Run(o), 2) << script;
    }
}

TEST_F(RunnerTest, AHeadlessRunThatCouldNotSaveEndsWithACode) {
    // Another copy of the game owns the data folder: this one runs, tells why and ends with status 3.
    fs::create_directories(temp / "data");
    {
        testing_support::OtherCopy first(temp / "data");
        ASSERT_TRUE(first.held);
        EXPECT_EQ(bowline::Run(Headless("POS", 0.5f)), 3);
    }
    EXPECT_EQ(bowline::Run(Headless("POS", 0.5f)), 0) << "alone on the folder it saves and ends well";
    // The disk fills up: the new data folder's first save cannot be written.
    Options full = Headless("POS", 0.5f);
    full.dataDir = (temp / "full").string();
    int status = 0;
    {
        testing_support::FullDisk disk;
        status = bowline::Run(full);
    }
    EXPECT_EQ(status, 3);
}

}  // namespace
