// The powerboat lesson played through on the real boat in Bullet, as a learner with two thumbs on the levers:
// the pilot of support/PowerboatPilot.h reads what the learner would see and moves the throttles and the
// wheel, every exercise from the first card to the summary.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/lessons/powerboat/SlowSpeedManeuveringState.h"
#include "game/scenes/SceneList.h"
#include "game/ui/ModuleSummary.h"
#include "game/ui/course/CourseMarkers.h"
#include "game/ui/course/PathCollider.h"
#include "support/PowerboatPilot.h"
#include "support/ShellTest.h"

namespace {

using namespace engine;

class PowerboatLesson : public testing_support::ShellTest {
protected:
    PowerboatLesson() {
        StartRun();
        RegisterGameScenes();
        SceneManager::LoadScene(SceneNames::Powerboat);
        Frames(2);
        pilot.Find();
        body = pilot.body;
        left = pilot.left;
        right = pilot.right;
        wheel = pilot.wheel;
    }

    std::string Current() const { return pilot.Current(); }

    // One frame of the pilot, its thumbs straight on the levers.
    void Pilot() {
        const testing_support::PowerboatPilot::Hands hands = pilot.Decide();
        if (!hands.click.empty()) {
            GameObject* target = GameObject::FindAtPath(hands.click);
            if (target) UiSystem::Click(*target);
        }
        if (hands.handsOff) return;
        left->SetValue(hands.left);
        right->SetValue(hands.right);
        wheel->SetValue(hands.wheel);
    }

    testing_support::PowerboatPilot pilot;
    Rigidbody* body = nullptr;
    Slider* left = nullptr;
    Slider* right = nullptr;
    Slider* wheel = nullptr;
};

TEST_F(PowerboatLesson, APilotDrivesEveryExerciseFromTheFirstCardToTheSummary) {
    ASSERT_NE(left, nullptr);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(Current(), "Intro");
    std::vector<std::string> seen;
    const int maxFrames = 60 * 60 * 8;
    for (int frame = 0; frame < maxFrames && Current() != "Win"; ++frame) {
        Pilot();
        Frame();
        if (seen.empty() || seen.back() != Current()) {
            seen.push_back(Current());
        }
    }
    std::string road;
    for (const auto& s : seen) road += s + " ";
    ASSERT_EQ(Current(), "Win") << "stuck in " << Current() << " after " << road;
    const std::vector<std::string> exercises{"Throttles", "StandingTurn", "Astern", "Curve",
                                             "SlowSpeed", "Docking",      "Mooring"};
    for (const auto& e : exercises)
        EXPECT_NE(std::find(seen.begin(), seen.end(), e), seen.end()) << e << " was skipped: " << road;
    Frames(30);
    ModuleSummary* summary = ModuleSummary::instance();
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->showing);
    EXPECT_TRUE(summary->showContinue);
}

// The slow-speed course's edges in the scene: a line of floats along each side and across the start end,
// with a fence of trigger boxes along it. Touching the line or leaving the course area is out of bounds.
TEST_F(PowerboatLesson, TouchingTheCourseEdgeOrLeavingTheCourseIsOutOfBounds) {
    for (const char* name : {"PortEdge", "StarboardEdge"}) {
        GameObject* edge = GameObject::FindAtPath(std::string("TrainingArea/Slalom/") + name);
        ASSERT_NE(edge, nullptr) << name;
        EXPECT_GT(edge->GetComponent<PathCollider>()->segmentCount(), 20) << name;
        EXPECT_GT(edge->GetComponent<ObjectsAlongCurve>()->placed(), 25) << name;
    }
    auto* slow = GameObject::FindAtPath("Lesson/SlowSpeed")->GetComponent<SlowSpeedManeuveringState>();
    pilot.machine->SetCurrentState(slow);
    Frames(5);
    ASSERT_TRUE(slow->isRunning());
    // The course area runs 14 m either side of the middle and from 10 m behind the start; the boat is
    // 2.4 m wide and 7 m long, and lies heading up the course.
    struct Spot {
        const char* where;
        Vector3 position;
        bool out;
    } spots[] = {
        {"in the middle", {0, 0, 40}, false},
        {"its side touching the port line", {-13, 0, 40}, true},
        {"back inside", {-8, 0, 40}, false},
        {"its side touching the starboard line", {13.2f, 0, 70}, true},
        {"out beyond the starboard line", {24, 0, 70}, true},
        {"its stern touching the start line", {0, 0, -7}, true},
        {"beyond the start line", {0, 0, -20}, true},
        {"in the middle again", {0, 0, 20}, false},
    };
    for (const Spot& spot : spots) {
        body->SetPosition(spot.position);
        body->SetVelocity(Vector3(0));
        Frames(3);
        EXPECT_EQ(slow->outOfBounds(), spot.out) << spot.where;
    }
    EXPECT_LT(slow->score(), 100) << "time out of bounds costs points";
}

}  // namespace
