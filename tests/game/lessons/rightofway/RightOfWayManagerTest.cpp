/*
 * Takes right-of-way scenarios from the menu through their graphic into play, and checks how wins
 * and failures are counted, restarted and saved. A scenario runs in a fixed order: StartScenario
 * shows the graphic and holds the boats, SkippedScenarioIntro lets them sail, and then Win or Fail
 * judges the learner. A failure stays decided until the restarted scenario's graphic is dismissed,
 * and the restart comes after a delay, so tests let time pass before they look.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/lessons/rightofway/RightOfWayManager.h"
#include "game/sailing/AIBoat.h"
#include "game/sailing/NavBoatControl.h"
#include "game/save/SaveDataManager.h"
#include "game/scenes/SceneList.h"
#include "support/LogLines.h"
#include "support/ShellTest.h"

namespace row_test {

using Scenario = RightOfWayManager::Scenario;

// The right-of-way scene as the game builds it, driven through the lesson's own operations: the buttons'
// and the judging volumes' calls.
class RightOfWayManagerTest : public testing_support::ShellTest {
protected:
    // Each test begins with the lesson freshly loaded and its briefing showing.
    RightOfWayManagerTest() {
        StartRun();
        RegisterGameScenes();
        OpenLesson();
    }
    // Kept apart from the constructor so that a test can load the lesson again after a relaunch.
    void OpenLesson() {
        engine::SceneManager::LoadScene("RightOfWay");
        Frames(2);
    }
    static RightOfWayManager& Manager() { return *engine::FindObjectOfType<RightOfWayManager>(); }
    // The path must name an existing object. ASSERT can't be used in a function that returns a
    // value, so EXPECT reports the missing path.
    static engine::GameObject& Object(const char* path) {
        engine::GameObject* object = engine::GameObject::FindAtPath(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    // Starts a scenario from the menu and dismisses its graphic: the boats sail.
    void Play(Scenario s) {
        // The scenario's number is also its index in the save record: StarboardStandOn is 3 and
        // Powerboat is 4.
        Manager().StartScenario(static_cast<int>(s));
        Frame();
        Manager().SkippedScenarioIntro();
        Frame();
    }
    static const RoWModuleSaveData& Record() { return *Manager().rowSaveData(); }
    // Forces don't move a kinematic body, so true means that the boat is held in place.
    static bool Kinematic(const char* path) {
        return Object(path).GetComponent<engine::Rigidbody>()->isKinematic();
    }
};

// The same call is made twice with different results: the first leads from the briefing to the
// instructions, the second from the instructions to the scenario menu.
TEST_F(RightOfWayManagerTest, TheBriefingLeadsThroughTheInstructionsToTheScenarioMenu) {
    EXPECT_EQ(Manager().curState, RightOfWayManager::ROWState::briefing);
    EXPECT_TRUE(Kinematic("DaySailor"));
    EXPECT_TRUE(Kinematic("AIBoat"));
    Manager().ClosedInstructionsPanel();
    EXPECT_EQ(Manager().curState, RightOfWayManager::ROWState::instructions);
    EXPECT_FALSE(Object("Canvas/Briefing").activeSelf());
    EXPECT_TRUE(Object("Canvas/Instructions").activeSelf());
    Manager().ClosedInstructionsPanel();
    EXPECT_TRUE(Object("Canvas/SafeArea/ScenarioMenu").activeSelf());
    EXPECT_FALSE(Object("Canvas/Instructions").activeSelf());
}

TEST_F(RightOfWayManagerTest, AScenarioOpensOnItsGraphicWithTheBoatsHeldAndPlayStartsWhenItIsDismissed) {
    const struct {
        Scenario scenario;
        const char* graphic;
        const char* learnerMark;
        const char* otherMark;
        const char* other;
    } cases[] = {
        {Scenario::LeewardStandOn, "LeewardStandOn", "Marks/Starboard", "Marks/Port", "AIBoat"},
        {Scenario::LeewardGiveWay, "LeewardGiveWay", "Marks/Port", "Marks/Starboard", "AIBoat"},
        {Scenario::StarboardGiveWay, "StarboardGiveWay", "Marks/Windward", "Marks/Leeward", "AIBoat"},
        {Scenario::StarboardStandOn, "StarboardStandOn", "Marks/Leeward", "Marks/Windward", "AIBoat"},
        {Scenario::Powerboat, "Powerboat", "Marks/Starboard", "Marks/Overrun", "MotorBoat"},
    };
    // All five scenarios run in one loaded scene, so each pass also shows that the one before left
    // nothing behind, such as the wrong boat or camera.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.graphic);
        Manager().StartScenario(static_cast<int>(c.scenario));
        Frame();
        EXPECT_EQ(Manager().modeName, c.graphic);
        EXPECT_TRUE(Object((std::string("Canvas/SafeArea/Graphics/") + c.graphic).c_str()).activeSelf());
        EXPECT_FALSE(Object("Canvas/SafeArea/GameplayUI").activeSelf())
            << "the play panel waits for the graphic";
        EXPECT_TRUE(Manager().overheadCamera->enabled()) << "the graphic is seen from above";
        EXPECT_TRUE(Kinematic("DaySailor"));
        const engine::Vector3 learner = Object("DaySailor").transform().position();
        const engine::Vector3 mark = Object(c.learnerMark).transform().position();
        // Only the position on the water plane is compared; the height may differ from the mark's.
        EXPECT_NEAR(learner.x, mark.x, 0.01f);
        EXPECT_NEAR(learner.z, mark.z, 0.01f);
        EXPECT_NEAR(Object(c.other).transform().position().x, Object(c.otherMark).transform().position().x,
                    0.01f);
        // Exactly one of the two other boats is active: the motor boat in the powerboat scenario,
        // the AI boat in the rest.
        EXPECT_EQ(Object("AIBoat").activeSelf(), c.scenario != Scenario::Powerboat);
        EXPECT_EQ(Object("MotorBoat").activeSelf(), c.scenario == Scenario::Powerboat);

        Manager().SkippedScenarioIntro();
        Frame();
        EXPECT_FALSE(Manager().isFailing);
        EXPECT_TRUE(Object("Canvas/SafeArea/GameplayUI").activeSelf());
        EXPECT_TRUE(Manager().boatCamera->enabled()) << "play follows the boat";
        EXPECT_FALSE(Manager().overheadCamera->enabled());
        EXPECT_FALSE(Kinematic("DaySailor"));
        EXPECT_FALSE(Kinematic(c.other));
        // Back to the menu, where the next pass starts its scenario.
        Manager().SwitchToMenu();
        Frame();
    }
}

TEST_F(RightOfWayManagerTest,
       ACollisionAndAWrongVolumeTogetherCountAsOneFailureAndTheScenarioRestartsTwoSecondsLater) {
    Play(Scenario::StarboardStandOn);
    Seconds(1);
    Manager().Fail();  // the crash
    Manager().Fail();  // the wrong volume in the same moment
    EXPECT_EQ(Manager().failCount, 1);
    // Both calls write their log line though only the first is counted, so the log holds two lines
    // against a failCount of 1.
    EXPECT_EQ(testing_support::CountLogLines(std::nullopt, "FAILED ROW"), 2);
    // The two waits bracket the restart: 1.8 seconds after the failure the graphic is still
    // hidden, and at 2.2 seconds it is back.
    Seconds(1.8f);
    EXPECT_FALSE(Object("Canvas/SafeArea/Graphics/StarboardStandOn").activeSelf());
    Seconds(0.4f);
    EXPECT_TRUE(Object("Canvas/SafeArea/Graphics/StarboardStandOn").activeSelf()) << "graphic and hint again";
    EXPECT_TRUE(Kinematic("DaySailor"));
    EXPECT_NEAR(Object("DaySailor").transform().position().x,
                Object("Marks/Leeward").transform().position().x, 0.01f);
    EXPECT_EQ(Manager().failCount, 1) << "the restart keeps the count";

    // A right volume while the failure is decided changes nothing; the win after the restart is not perfect.
    Manager().Win();
    EXPECT_FALSE(Record().completedScenarios[3]);
    // Dismissing the graphic ends the decided failure, so the next win is recorded. The failure is
    // still counted, so the scenario is completed but not perfect.
    Manager().SkippedScenarioIntro();
    Frame();
    Manager().Win();
    EXPECT_TRUE(Record().completedScenarios[3]);
    EXPECT_FALSE(Record().perfectScenarios[3]);
}

TEST_F(RightOfWayManagerTest, ARightVolumeAfterADecidedFailureDoesNothing) {
    Play(Scenario::LeewardGiveWay);
    Manager().Fail();
    Manager().Win();
    // Waits past the two-second restart, so a win that was merely put off would show up in the
    // record too.
    Seconds(2.5f);
    EXPECT_FALSE(Record().completedScenarios[1]);
    EXPECT_TRUE(SaveDataManager::instance().GetLevelSaveData("row001"));
}

TEST_F(RightOfWayManagerTest, ChoosingThePowerboatLeavesTheJudgingVolumesOfThePreviousScenario) {
    Play(Scenario::StarboardGiveWay);
    Manager().SwitchToMenu();
    Manager().StartScenario(static_cast<int>(Scenario::Powerboat));
    Frame();
    AIBoat& ai = *Object("AIBoat").GetComponent<AIBoat>();
    ASSERT_EQ(ai.scenarioTriggers.size(), 4u);
    // The AI boat has four volumes, for scenarios 0 to 3. Choosing the powerboat, number 4,
    // switches none of them, so the one for StarboardGiveWay, number 2, stays on.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ai.scenarioTriggers[static_cast<size_t>(i)]->activeSelf(), i == 2) << i;
    EXPECT_FALSE(Object("AIBoat").activeSelf());
    // The powerboat scenario is judged by a volume of its own, outside the AI boat's list.
    EXPECT_TRUE(Object("JudgingVolumes/Powerboat").activeSelf());
}

TEST_F(RightOfWayManagerTest, TheGiveWayBoatTurnsAwayInTimeInTheStandOnScenarios) {
    const struct {
        Scenario scenario;
        // Seconds of play before the boat begins its turn.
        float after;
        float turn;  // sign of the heading change
    } cases[] = {{Scenario::LeewardStandOn, 5, 1}, {Scenario::StarboardStandOn, 6.5f, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.scenario));
        Play(c.scenario);
        const float start = Object("AIBoat").transform().eulerAngles().y;
        // For LeewardStandOn this looks at 4.7 seconds, just before the turn at 5, and the next
        // wait looks again at 7.2, when the turn must be well under way.
        Seconds(c.after - 0.3f);
        EXPECT_NEAR(Object("AIBoat").transform().eulerAngles().y, start, 1.0f) << "it holds its course first";
        Seconds(2.5f);
        float change = Object("AIBoat").transform().eulerAngles().y - start;
        // Takes the short way round when the heading crosses north: from 350 to 40 degrees the
        // difference is -310, which becomes 50.
        if (change > 180) change -= 360;
        if (change < -180) change += 360;
        // Multiplying by the expected sign makes a turn the right way positive, so one range
        // serves both scenarios and a turn the wrong way fails.
        EXPECT_GT(change * c.turn, 35) << "a clear alteration the learner sees";
        EXPECT_LT(change * c.turn, 80);
        Manager().SwitchToMenu();
    }
}

TEST_F(RightOfWayManagerTest, WonScenariosSurviveARestartOfTheApp) {
    Play(Scenario::Powerboat);
    Manager().Win();
    Seconds(2.5f);
    EXPECT_TRUE(Record().completedScenarios[4]);
    EXPECT_TRUE(Record().perfectScenarios[4]);
    Relaunch();
    // The scenes have to be registered again after the relaunch before the lesson can be loaded.
    RegisterGameScenes();
    OpenLesson();
    // Record dereferences this pointer, so a null must stop the test here.
    ASSERT_NE(Manager().rowSaveData(), nullptr);
    EXPECT_TRUE(Record().completedScenarios[4]);
    EXPECT_TRUE(Record().perfectScenarios[4]);
    // A scenario that was never played must still be open, which shows that loading did not simply
    // mark everything as won.
    EXPECT_FALSE(Record().completedScenarios[0]);
}

}  // namespace row_test
