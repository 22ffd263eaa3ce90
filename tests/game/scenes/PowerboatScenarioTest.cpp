// The powerboat lesson played by the scenario runner as the game runs headless: the script in tests/scenarios
// passes the throttle exercise with the keys and starts the standing turn; a second one turns the boat onto
// all three standing-turn arrows with the keys and the Stop button; Space puts both throttles to neutral.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Runner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/SceneList.h"
#include "support/ScenarioRun.h"
#include "support/ShellTest.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// Returns the first object with this path, or null when there is none. The pointer leads into
// `dump`, so pass a named dump that outlives it, not a temporary.
const json* FindObject(const json& dump, const std::string& path) {
    for (const auto& o : dump["objects"]) {
        if (o["path"] == path) return &o;
    }
    return nullptr;
}

TEST(PowerboatScenario, TheKeysPassTheThrottleExerciseAndTheStandingTurnBegins) {
    engine::Log::SetEcho(false);
    testing_support::ScenarioRun run;
    bowline::Options o =
        run.Options("Powerboat", testing_support::ScenarioScript("powerboat_throttles_by_keys.txt"), 10);
    // The script presses its keys at set times, so the run has to repeat itself; a fixed seed
    // keeps random choices from changing between runs.
    o.seed = 3;
    ASSERT_EQ(bowline::Run(o), 0);
    const json dump = run.Dump();
    const json* lesson = FindObject(dump, "Lesson");
    ASSERT_NE(lesson, nullptr);
    // `at` throws on a missing key, so a renamed state or field fails the test instead of reading
    // as null.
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
    testing_support::ScenarioRun run;
    bowline::Options o =
        run.Options("Powerboat", testing_support::ScenarioScript("powerboat_standing_turns_by_keys.txt"), 30);
    o.seed = 3;
    ASSERT_EQ(bowline::Run(o), 0);
    const json dump = run.Dump();
    const json* lesson = FindObject(dump, "Lesson");
    ASSERT_NE(lesson, nullptr);
    // AsternInstructions comes after the standing turn, so reaching it shows that the exercise
    // ended and the lesson moved on by itself.
    EXPECT_EQ(lesson->at("fields").at("PowerboatModuleManager").at("currentState"), "AsternInstructions");
    const json* turn = FindObject(dump, "Lesson/StandingTurn");
    ASSERT_NE(turn, nullptr);
    const json& state = turn->at("fields").at("StandingTurnTestState");
    // One correct answer for each of the three arrows; a missed try would show in the other count
    // even if the arrow was met later.
    EXPECT_EQ(state.at("corrects"), 3);
    EXPECT_EQ(state.at("incorrects"), 0) << "every arrow met on the first try";
    const json* card = FindObject(dump, "Canvas/SafeArea/Cards/AsternCard");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->at("active").get<bool>()) << "the astern card waits for Go";
}

// Gives -99 when the object or the behaviour is missing, a value far from the 0, 1 and 0.6 either
// way that the test expects, so a wrong path fails the comparison. A missing field in a behaviour
// that exists still throws.
float Field(const json& dump, const std::string& path, const char* behaviour, const char* field) {
    const json* o = FindObject(dump, path);
    if (!o || !o->contains("fields") || !o->at("fields").contains(behaviour)) return -99;
    return o->at("fields").at(behaviour).at(field).get<float>();
}

TEST(PowerboatScenario, SpaceInAScriptPutsBothThrottlesToNeutralAndLeavesTheWheel) {
    engine::Log::SetEcho(false);
    testing_support::TempDir temp;
    // One run writes both dumps through the script's own dump commands, so the two states differ
    // only by the Space press between them.
    const std::string held = (temp.path() / "held.json").string();
    const std::string centred = (temp.path() / "centred.json").string();
    // Port ahead and starboard astern (not the exercise's band), the wheel a little to starboard.
    temp.Write("space.txt",
               "0.5 click Canvas/SafeArea/Cards/IntroCard/StartButton\n"
               "1.0 click Canvas/SafeArea/Cards/ThrottlesCard/GoButton\n"
               "1.5 key W down\n1.5 key Down down\n1.5 key D down\n"
               "2.1 key W up\n2.1 key Down up\n2.1 key D up\n"
               "2.3 dump " +
                   held +
                   "\n"
                   "2.4 key Space down\n2.5 key Space up\n"
                   "2.6 dump " +
                   centred +
                   "\n"
                   "2.7 quit\n");
    // The length is left at its default: the script's quit at 2.7 s ends the run, after the second
    // dump at 2.6 s.
    bowline::Options o;
    o.headless = true;
    o.scene = "Powerboat";
    o.script = (temp.path() / "space.txt").string();
    o.dataDir = (temp.path() / "data").string();
    ASSERT_EQ(bowline::Run(o), 0);
    std::ifstream heldIn(held);
    std::ifstream centredIn(centred);
    const json before = json::parse(heldIn);
    const json after = json::parse(centredIn);
    const std::string levers = "HUD/SafeArea/PowerboatControls/";
    // The keys are down from 1.5 s to 2.1 s, and 0.6 s of holding moves a lever by 0.6, about 1 a
    // second. The tolerance of 0.02 leaves room for roughly one frame of 1/60 s, which is worth
    // about 0.017.
    EXPECT_NEAR(Field(before, levers + "LeftThrottle", "Slider", "value"), 0.6f, 0.02f);
    EXPECT_NEAR(Field(before, levers + "RightThrottle", "Slider", "value"), -0.6f, 0.02f);
    EXPECT_NEAR(Field(before, levers + "Wheel", "Slider", "value"), 0.6f, 0.02f);
    // Compared exactly, because neutral is set outright: a lever still easing back 0.1 s after the
    // press would fail here.
    EXPECT_EQ(Field(after, levers + "LeftThrottle", "Slider", "value"), 0.0f);
    EXPECT_EQ(Field(after, levers + "RightThrottle", "Slider", "value"), 0.0f);
    EXPECT_NEAR(Field(after, levers + "Wheel", "Slider", "value"), 0.6f, 0.02f) << "Space leaves the wheel";
    // The substr drops the trailing slash, since the key's behaviour sits on the parent object of
    // the levers. One press and release must count once.
    EXPECT_EQ(Field(after, levers.substr(0, levers.size() - 1), "PowerboatNeutralKey", "presses"), 1.0f);
}

// Space in the lesson as it runs in the process: with the game paused, and held down.
class PowerboatNeutralKeyTest : public testing_support::ShellTest {
protected:
    // The scenes have to be registered before one is loaded by name, and two frames pass before a
    // test looks anything up by path.
    PowerboatNeutralKeyTest() {
        StartRun();
        RegisterGameScenes();
        engine::SceneManager::LoadScene(SceneNames::Powerboat);
        Frames(2);
    }
    // Null when no object has the path, so callers check the result before using it.
    static engine::Slider* Lever(const std::string& name) {
        engine::GameObject* found = engine::GameObject::FindAtPath("HUD/SafeArea/PowerboatControls/" + name);
        return found ? found->GetComponent<engine::Slider>() : nullptr;
    }
    // A failed ASSERT here leaves only this helper and the test runs on, so the test checks for
    // itself that the levers are active. The ten frames let one click take effect before the next,
    // which needs the card that the first brings up.
    void Click(const std::string& path) {
        engine::GameObject* target = engine::GameObject::FindAtPath(path);
        ASSERT_NE(target, nullptr) << path;
        ASSERT_TRUE(engine::UiSystem::Click(*target)) << path;
        Frames(10);
    }
    engine::ScriptedInput script;
};

TEST_F(PowerboatNeutralKeyTest, SpaceCentresTheThrottlesOncePerPressAndNotWhilePaused) {
    Click("Canvas/SafeArea/Cards/IntroCard/StartButton");
    Click("Canvas/SafeArea/Cards/ThrottlesCard/GoButton");
    engine::Slider* left = Lever("LeftThrottle");
    engine::Slider* right = Lever("RightThrottle");
    ASSERT_TRUE(left && right);
    ASSERT_TRUE(left->gameObject().activeInHierarchy());
    struct Case {
        const char* what;
        bool paused;
        bool centres;
    } cases[] = {
        {"running", false, true},
        {"paused", true, false},
    };
    for (const Case& c : cases) {
        // The levers are set anew for each case because the running case leaves them at 0. Values
        // on opposite sides of neutral, neither of them 0, show whether both levers really moved.
        left->SetValue(0.4f);
        right->SetValue(-0.3f);
        Frame();
        // Frames still run at time scale 0, so the whole press, down and up, falls within the
        // pause.
        if (c.paused) engine::Time::SetTimeScale(0);
        script.Key("Space", true);
        Frame();
        script.Key("Space", false);
        Frame();
        // The time scale is shared by the whole process and must go back to 1 before the next
        // steps. The frame after it would also reveal a press that had been kept during the pause
        // and acted on late.
        engine::Time::SetTimeScale(1);
        Frame();
        if (c.centres) {
            EXPECT_EQ(left->value(), 0.0f) << c.what;
            EXPECT_EQ(right->value(), 0.0f) << c.what;
        } else {
            EXPECT_FLOAT_EQ(left->value(), 0.4f) << c.what;
            EXPECT_FLOAT_EQ(right->value(), -0.3f) << c.what;
        }
    }
    // A held Space centres once, as it goes down: the levers may be worked again while it stays down.
    script.Key("Space", true);
    // This frame sees Space go down and uses up the press. The lever is moved only afterwards; if
    // the key acted on every frame it was held, the five frames that follow would pull 0.5 back to
    // 0.
    Frame();
    left->SetValue(0.5f);
    Frames(5);
    EXPECT_FLOAT_EQ(left->value(), 0.5f);
    script.Key("Space", false);
    Frame();
}

}  // namespace
