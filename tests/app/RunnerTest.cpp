/*
 * Runs the game headless inside the test process through bowline::Run and judges it by its exit
 * status and by the JSON dumps it leaves in a temporary folder. Commands come from a script file
 * or from a pilot, an object that is asked for commands while the game runs; a recorder can turn
 * the pilot's commands into a script that repeats the run. The statuses checked are 0 for a good
 * run, 2 for a scene, script or command that cannot be carried out, and 3 for data that could not
 * be saved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "app/ScriptRecorder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "support/FullDisk.h"
#include "support/OtherCopy.h"
#include "support/TempDir.h"

using bowline::Options;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

class RunnerTest : public ::testing::Test {
protected:
    // Stops the echo only: the log lines still reach the dump, where the gate test counts them.
    RunnerTest() { engine::Log::SetEcho(false); }
    // Keeps the data in the test's own folder, so runs share saves only within one test. Passing
    // -1 for the seconds sets no time limit, and a quit then has to end the run.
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
    // The result points into the dump it is given, so that dump has to outlive it; null when no
    // object has the path.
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
    // A comparison adds 1 when true and 0 when false, so this counts the matching lines.
    for (const auto& line : dump["log"]) entered += line["text"] == "'Box' entered the gate";
    EXPECT_EQ(entered, 1);
}

TEST_F(RunnerTest, ScriptDumpsAtItsTimesAndQuits) {
    temp.Write("script.txt", "0.5 dump " + (temp / "early.json").string() + "\n1 quit\n");
    Options o = Headless("ProvingGround", 30);
    o.script = (temp / "script.txt").string();
    ASSERT_EQ(bowline::Run(o), 0);
    json early = ReadJson("early.json");
    // The dump may fall one frame to either side: at 60 frames a second, about 0.483 to 0.517
    // seconds passes.
    EXPECT_NEAR(early["unscaledTime"].get<float>(), 0.5f, 1.0f / 60.0f + 1e-4f);
}

// Pushes the Horizontal axis to a third at once, watches what the input reads, and once the box is past
// the gate asks for a dump and quits: every command kept by its recorder.
class GatePilot : public bowline::ScriptPilot {
public:
    explicit GatePilot(std::string dumpPath) : _dumpPath(std::move(dumpPath)) {}
    // Gets the current time and returns the commands the run is to carry out. Each one passes
    // through Take, which records it and hands it back.
    std::vector<bowline::ScriptCommand> Steer(float now) override {
        using K = bowline::ScriptCommand::Kind;
        std::vector<bowline::ScriptCommand> commands;
        ++frames;
        // In the first call the axis has not been sent yet, so reading starts with the second.
        if (frames > 1) seenAxis = engine::Input::GetAxisRaw("Horizontal");
        engine::GameObject* box = engine::GameObject::FindAtPath("Box");
        if (frames == 1) commands.push_back(recorder.Take(Command(K::Axis, "Horizontal", 1.0f / 3.0f), now));
        // The flag keeps later frames from asking again while the box is still past the gate. The
        // dump is queued ahead of the quit that ends the run.
        if (box && box->transform().position().z > 9 && !done) {
            done = true;
            commands.push_back(recorder.Take(Command(K::Dump, _dumpPath), now));
            commands.push_back(recorder.Take(Command(K::Quit, ""), now));
        }
        return commands;
    }
    static bowline::ScriptCommand Command(bowline::ScriptCommand::Kind kind, std::string name,
                                          float value = 0) {
        bowline::ScriptCommand c;
        c.kind = kind;
        c.name = std::move(name);
        c.value = value;
        return c;
    }
    bowline::ScriptRecorder recorder;
    int frames = 0;
    float seenAxis = 0;
    bool done = false;

private:
    std::string _dumpPath;
};

TEST_F(RunnerTest, APilotSteersThroughTheScriptsInputAndItsRecordingReplaysTheRun) {
    GatePilot pilot((temp / "gate.json").string());
    Options o = Headless("ProvingGround", -1);
    ASSERT_EQ(bowline::Run(o, &pilot), 0);
    ASSERT_TRUE(pilot.done) << "the run lasts until the pilot quits";
    EXPECT_FLOAT_EQ(pilot.seenAxis, 1.0f / 3.0f) << "the pilot's axis reaches the input";
    ASSERT_EQ(pilot.recorder.lines().size(), 3u);
    // Read now, because the replay below writes its dump to the same gate.json.
    const json recorded = ReadJson("gate.json");

    std::string error;
    ASSERT_TRUE(
        pilot.recorder.Write((temp / "gate.txt").string(), "recorded at the gate\n\nby a test", error))
        << error;
    std::ifstream in(temp / "gate.txt");
    std::string first, second, third;
    std::getline(in, first);
    std::getline(in, second);
    std::getline(in, third);
    EXPECT_EQ(first, "# recorded at the gate");
    EXPECT_EQ(second, "#");
    EXPECT_EQ(third, "# by a test");

    // The same options run again, with the recorded script in place of the pilot. Frame and
    // position are compared exactly, so times and axis value must survive being written as text.
    o.script = (temp / "gate.txt").string();
    ASSERT_EQ(bowline::Run(o), 0);
    const json replayed = ReadJson("gate.json");
    EXPECT_EQ(replayed["frame"], recorded["frame"]) << "the dump comes in the same frame";
    EXPECT_EQ((*FindObject(replayed, "Box"))["position"], (*FindObject(recorded, "Box"))["position"]);
}

// A pilot whose command cannot be carried out ends the run as a bad script line does.
class LostPilot : public bowline::ScriptPilot {
public:
    std::vector<bowline::ScriptCommand> Steer(float) override {
        bowline::ScriptCommand c;
        c.kind = bowline::ScriptCommand::Kind::Axis;
        c.name = "Warp Drive";
        return {c};
    }
};

TEST_F(RunnerTest, BadScenesAndScriptLinesEndTheRunWithACode) {
    EXPECT_EQ(bowline::Run(Headless("Atlantis", 1)), 2);
    // This script parses; it fails only at 0.1 seconds, when the click finds no object. The one in
    // worse.txt already fails in parsing.
    temp.Write("bad.txt", "0 axis Horizontal 1\n0.1 click Nowhere/Button\n");
    Options o = Headless("ProvingGround", 5);
    o.script = (temp / "bad.txt").string();
    EXPECT_EQ(bowline::Run(o), 2);
    temp.Write("worse.txt", "0 fly away\n");
    o.script = (temp / "worse.txt").string();
    EXPECT_EQ(bowline::Run(o), 2);
    LostPilot lost;
    EXPECT_EQ(bowline::Run(Headless("ProvingGround", 5), &lost), 2);
}

TEST_F(RunnerTest, ScriptsThatAreNoScriptsEndTheRunWithACode) {
    fs::create_directories(temp / "a folder");
    temp.Write("far.txt", "0 axis Horizontal 1\n1e9 quit\n");
    temp.Write("farther.txt", "1e30 quit\n");
    // /dev/zero has no end, so a reader that waited for one would never return. The runs have no
    // time limit either, so the refusal has to come from the script itself.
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
        // Holds the folder until the block closes, which frees it for the next run.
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
        // Lasts for this block only, so the status is kept and checked once the disk has room
        // again.
        testing_support::FullDisk disk;
        status = bowline::Run(full);
    }
    EXPECT_EQ(status, 3);
}

}  // namespace
