// The powerboat lesson played through on the real boat in Bullet, as a learner with two thumbs on the levers:
// a pilot reads what the learner would see (the arrow, the buoys, the drawn curve, the pontoon) and moves the
// throttles and the wheel, every exercise from the first card to the summary.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/core/StateMachine.h"
#include "game/lessons/powerboat/CurveMatchingState.h"
#include "game/lessons/powerboat/MotoringAsternState.h"
#include "game/lessons/powerboat/PowerboatModuleManager.h"
#include "game/lessons/powerboat/StandingTurnTestState.h"
#include "game/scenes/SceneList.h"
#include "game/ui/ModuleSummary.h"
#include "support/ShellTest.h"

namespace {

using namespace engine;

float SignedYawTo(const Transform& boat, Vector3 direction) {
    Vector3 f = boat.forward();
    f.y = 0;
    direction.y = 0;
    return Vec::SignedAngle(f, direction, Vec::up);
}

class PowerboatLesson : public testing_support::ShellTest {
protected:
    PowerboatLesson() {
        StartRun();
        RegisterGameScenes();
        SceneManager::LoadScene(SceneNames::Powerboat);
        Frames(2);
        boat = &GameObject::FindAtPath("TrainingArea/Powerboat")->transform();
        body = boat->gameObject().GetComponent<Rigidbody>();
        left = Lever("LeftThrottle");
        right = Lever("RightThrottle");
        wheel = Lever("Wheel");
        machine = GameObject::FindAtPath("Lesson")->GetComponent<StateMachine>();
    }

    static Slider* Lever(const std::string& name) {
        GameObject* found = GameObject::FindAtPath("HUD/SafeArea/PowerboatControls/" + name);
        return found ? found->GetComponent<Slider>() : nullptr;
    }
    std::string Current() const {
        State* s = machine->CurrentState();
        return s ? s->gameObject().name : std::string();
    }
    bool Click(const std::string& path) {
        GameObject* target = GameObject::FindAtPath(path);
        return target && UiSystem::Click(*target);
    }
    // The learner's fingers on the levers (values clamp to the levers' range).
    void Set(float l, float r, float w = 0) {
        left->SetValue(std::clamp(l, -1.0f, 1.0f));
        right->SetValue(std::clamp(r, -1.0f, 1.0f));
        wheel->SetValue(std::clamp(w, -1.0f, 1.0f));
    }
    float YawRate() const { return body->angularVelocity().y * Mathf::Rad2Deg; }

    // Turns on the spot toward `direction` and holds still there.
    void TurnToward(Vector3 direction, float base = 0) {
        const float error = SignedYawTo(*boat, direction);
        const float wanted = std::clamp(error * 1.2f, -25.0f, 25.0f);
        const float d = std::clamp((wanted - YawRate()) * 0.04f, -0.6f, 0.6f);
        Set(base + d, base - d);
    }
    // Drives toward a point at a speed falling off as it nears, turning with the engines.
    void DriveTo(Vector3 point, float cruise, bool astern = false) {
        Vector3 to = point - boat->position();
        to.y = 0;
        const float distance = Vec::Magnitude(to);
        const Vector3 heading = astern ? -to : to;
        const float error = SignedYawTo(*boat, heading);
        const float speed = Vec::Dot(body->velocity(), boat->forward()) * (astern ? -1.0f : 1.0f);
        const float wantedSpeed = std::abs(error) > 30 ? 0.0f : std::min(cruise, distance * 0.35f);
        float base = std::clamp((wantedSpeed - speed) * 0.25f, -0.4f, 0.5f);
        if (astern) base = -base;
        const float wanted = std::clamp(error * 1.0f, -25.0f, 25.0f);
        const float d = std::clamp((wanted - YawRate()) * 0.04f, -0.5f, 0.5f);
        Set(base + d, base - d);
    }

    // One frame of the pilot.
    void Pilot() {
        const std::string state = Current();
        if (state != lastState) {
            lastState = state;
            stateFrames = 0;
        }
        ++stateFrames;
        if (state == "Intro") {
            if (stateFrames == 10) Click("Canvas/SafeArea/Cards/IntroCard/StartButton");
            return;
        }
        if (state.size() > 12 && state.substr(state.size() - 12) == "Instructions") {
            if (stateFrames == 10) {
                const std::string exercise = state.substr(0, state.size() - 12);
                Click("Canvas/SafeArea/Cards/" + exercise + "Card/GoButton");
            }
            return;
        }
        if (state == "Throttles") {
            Set(0.7f, 0.7f);
        } else if (state == "StandingTurn") {
            auto* s = GameObject::FindAtPath("Lesson/StandingTurn")->GetComponent<StandingTurnTestState>();
            if (s->directionArrow() && s->testActive())
                TurnToward(s->directionArrow()->transform().position() - boat->position());
            else
                Set(0, 0);
        } else if (state == "Astern") {
            auto* s = GameObject::FindAtPath("Lesson/Astern")->GetComponent<MotoringAsternState>();
            GameObject* buoy = GameObject::FindAtPath("TrainingArea/AsternBuoy");
            if (s->winning())
                Set(0, 0);
            else if (buoy && s->testActive())
                DriveTo(buoy->transform().position(), 1.2f, true);
            else
                Set(0, 0);
        } else if (state == "Curve") {
            auto* s = GameObject::FindAtPath("Lesson/Curve")->GetComponent<CurveMatchingState>();
            const float throttle = s->goalOutput() / 1.5f;  // the ahead lever gives 1.5 at full
            if (s->goalEngine() > 0)
                Set(throttle, 0);
            else
                Set(0, throttle);
        } else if (state == "SlowSpeed") {
            DriveTo(Vector3(0, 0, 110), 2.5f);
        } else if (state == "Docking") {
            const Vector3 approach(-26.4f, 0, 22);
            const Vector3 berth(-26.4f, 0, 40);
            if (!pastApproach && Vec::Distance(boat->position(), approach) < 2.5f) pastApproach = true;
            if (!pastApproach)
                DriveTo(approach, 2.5f);
            else
                DriveTo(berth, 1.5f);
        } else if (state == "Mooring") {
            DriveTo(GameObject::FindAtPath("TrainingArea/MooringBuoy")->transform().position(), 2.0f);
        } else {
            Set(0, 0);
        }
        if (state != "Docking") pastApproach = false;
    }

    Transform* boat = nullptr;
    Rigidbody* body = nullptr;
    Slider* left = nullptr;
    Slider* right = nullptr;
    Slider* wheel = nullptr;
    StateMachine* machine = nullptr;
    std::string lastState;
    int stateFrames = 0;
    bool pastApproach = false;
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

}  // namespace
