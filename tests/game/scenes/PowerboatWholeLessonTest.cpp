// The whole powerboat lesson as the scenario runner plays it headless, from the intro card to the win state
// and the summary: the committed script tests/scenarios/powerboat_whole_lesson.txt, and the recording that
// made it (the pilot of support/PowerboatScriptPilot.h steering through the script's own input).
//
// To record the script anew (after a change to the lesson or the boat), run this program with
// BOWLINE_RECORD_POWERBOAT_SCRIPT=tests/scenarios/powerboat_whole_lesson.txt and the filter
// '*PilotsRunRecordedAsAScript*': the test writes its recording there too.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "app/Runner.h"
#include "engine/core/Log.h"
#include "support/PowerboatScriptPilot.h"
#include "support/ScenarioRun.h"

namespace powerboat_whole_lesson {

using nlohmann::json;

const char* const kScriptHeader =
    "The powerboat lesson from the intro card to the summary, every exercise passed: recorded from the\n"
    "pilot of tests/support/PowerboatScriptPilot.h, which works the throttles through the controller\n"
    "axes and presses each card's button (see tests/game/scenes/PowerboatWholeLessonTest.cpp to record\n"
    "it anew). A headless run steps a fixed 1/60 s, so played back it repeats the recorded run exactly:\n"
    "  bowline --headless --scene Powerboat --script tests/scenarios/powerboat_whole_lesson.txt\n";

const char* const kExercises[] = {"Throttles", "StandingTurn", "Astern", "Curve",
                                  "SlowSpeed", "Docking",      "Mooring"};

const json* FindObject(const json& dump, const std::string& path) {
    for (const auto& o : dump["objects"]) {
        if (o["path"] == path) return &o;
    }
    return nullptr;
}

class PowerboatWholeLesson : public ::testing::Test {
protected:
    PowerboatWholeLesson() { engine::Log::SetEcho(false); }

    // The lesson's end as the dump shows it: the win state, one completion, the summary up with its
    // continue button.
    static void ExpectTheSummary(const json& dump) {
        const json* lesson = FindObject(dump, "Lesson");
        ASSERT_NE(lesson, nullptr);
        const json& manager = lesson->at("fields").at("PowerboatModuleManager");
        EXPECT_EQ(manager.at("currentState"), "Win");
        EXPECT_EQ(manager.at("completions"), 1);
        bool summaryShown = false;
        for (const auto& o : dump["objects"]) {
            if (!o.contains("fields") || !o["fields"].contains("ModuleSummary")) continue;
            const json& summary = o["fields"]["ModuleSummary"];
            summaryShown = summary.at("showing").get<bool>();
            EXPECT_TRUE(summary.at("showContinue").get<bool>());
            EXPECT_TRUE(summary.at("showMainMenu").get<bool>());
        }
        EXPECT_TRUE(summaryShown) << "the summary is up at the end";
    }

    testing_support::ScenarioRun run;
};

TEST_F(PowerboatWholeLesson, TheCommittedScriptPlaysEveryExerciseToTheSummary) {
    bowline::Options o =
        run.Options("Powerboat", testing_support::ScenarioScript("powerboat_whole_lesson.txt"), -1);
    ASSERT_EQ(bowline::Run(o), 0);
    const json dump = run.Dump();
    ExpectTheSummary(dump);
    // Every test exercise passed its set number of tests, each on the first try.
    for (const auto& [path, behaviour] : {std::pair{"Lesson/StandingTurn", "StandingTurnTestState"},
                                          std::pair{"Lesson/Astern", "MotoringAsternState"},
                                          std::pair{"Lesson/Curve", "CurveMatchingState"}}) {
        const json state = run.Fields(path, behaviour);
        ASSERT_TRUE(state.is_object()) << path;
        EXPECT_EQ(state.at("corrects"), state.at("testCount")) << path;
        EXPECT_EQ(state.at("incorrects"), 0) << path;
    }
    // The scored exercises were won without a restart.
    for (const auto& [path, behaviour] :
         {std::pair{"Lesson/SlowSpeed", "SlowSpeedManeuveringState"},
          std::pair{"Lesson/Docking", "DockingState"}, std::pair{"Lesson/Mooring", "MooringState"}}) {
        const json state = run.Fields(path, behaviour);
        ASSERT_TRUE(state.is_object()) << path;
        EXPECT_EQ(state.at("restarts"), 0) << path;
        EXPECT_GT(state.at("score").get<int>(), 0) << path;
    }
    EXPECT_TRUE(run.Logged("A significant module was just completed!"));
    EXPECT_TRUE(run.Logged("Analytics event powerboat_completed"));

    // What the lesson keeps: the significant module for the rate-the-app flow and one lesson more on its
    // count. It awards no stars and keeps no record of its own in the save file.
    std::ifstream prefsFile(run.temp / "data" / "preferences.json");
    const json prefs = json::parse(prefsFile, nullptr, false);
    ASSERT_TRUE(prefs.is_object()) << "the preferences were written";
    EXPECT_EQ(prefs["values"]["completedSignificantModule"], "true");
    EXPECT_EQ(prefs["values"]["courseCompletionCount"], 1) << "one lesson counts once";
    pugi::xml_node save = run.SaveFile();
    EXPECT_FALSE(save.child("levels").first_child()) << "no level record";
    for (pugi::xml_node award : save.child("awards").children("award"))
        EXPECT_EQ(award.child("currentStars").text().as_int(-1), 0) << award.child_value("description");
}

TEST_F(PowerboatWholeLesson, APilotsRunRecordedAsAScriptReplaysToTheSameEnd) {
    testing_support::PowerboatScriptPilot pilot;
    bowline::Options recording = run.Options("Powerboat", "", -1);
    recording.dump = (run.temp / "recorded.json").string();
    recording.dataDir = (run.temp / "recording-data").string();
    ASSERT_EQ(bowline::Run(recording, &pilot), 0);
    ASSERT_TRUE(pilot.reachedWin()) << "stuck in " << pilot.pilot.Current();
    const std::string script = (run.temp / "recorded.txt").string();
    std::string error;
    ASSERT_TRUE(pilot.recorder.Write(script, kScriptHeader, error)) << error;
    if (const char* keep = std::getenv("BOWLINE_RECORD_POWERBOAT_SCRIPT")) {
        ASSERT_TRUE(pilot.recorder.Write(keep, kScriptHeader, error)) << error;
    }

    ASSERT_EQ(bowline::Run(run.Options("Powerboat", script, -1)), 0);
    std::ifstream in(run.temp / "recorded.json");
    const json recorded = json::parse(in);
    const json replayed = run.Dump();
    ExpectTheSummary(replayed);
    const json* boatThen = FindObject(recorded, "TrainingArea/Powerboat");
    const json* boatNow = FindObject(replayed, "TrainingArea/Powerboat");
    ASSERT_TRUE(boatThen && boatNow);
    EXPECT_EQ(boatNow->at("position"), boatThen->at("position")) << "the replay ends where the recording did";
    EXPECT_EQ(boatNow->at("rotation"), boatThen->at("rotation"));
}

TEST_F(PowerboatWholeLesson, TheScriptPlaysTheSameOnAPhoneAndInGerman) {
    // The script works the levers through axes and presses buttons by their paths, never by screen
    // positions: the screen's size and the language change nothing on the water.
    const std::string script = testing_support::ScenarioScript("powerboat_whole_lesson.txt");
    ASSERT_EQ(bowline::Run(run.Options("Powerboat", script, -1)), 0);
    const json desktop = run.Dump();
    const json* desktopBoat = FindObject(desktop, "TrainingArea/Powerboat");
    ASSERT_NE(desktopBoat, nullptr);
    struct Case {
        const char* what;
        bool handheld;
        int width, height;
        const char* language;
    } cases[] = {
        {"a phone on its side", true, 2340, 1080, "en-US"},
        {"in German", false, 1280, 720, "de"},
    };
    for (const Case& c : cases) {
        testing_support::ScenarioRun other;
        bowline::Options o = other.Options("Powerboat", script, -1);
        if (c.handheld) o.device = bowline::Options::Device::Handheld;
        o.width = c.width;
        o.height = c.height;
        o.language = c.language;
        ASSERT_EQ(bowline::Run(o), 0) << c.what;
        const json dump = other.Dump();
        ExpectTheSummary(dump);
        const json* boat = FindObject(dump, "TrainingArea/Powerboat");
        ASSERT_NE(boat, nullptr) << c.what;
        EXPECT_EQ(boat->at("position"), desktopBoat->at("position")) << c.what;
    }
}

}  // namespace powerboat_whole_lesson
