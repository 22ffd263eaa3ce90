#pragma once

// A pilot for the powerboat lesson, as a learner with two thumbs on the levers: it reads what the learner
// would see (the arrow, the buoys, the drawn curve, the pontoon) and decides, frame by frame, where the
// throttles and the wheel should be and which card button to press. How the decision reaches the game is
// up to the caller: straight onto the levers, or as the input a scenario script gives
// (support/PowerboatScriptPilot.h).

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "game/core/StateMachine.h"
#include "game/lessons/powerboat/CurveMatchingState.h"
#include "game/lessons/powerboat/MotoringAsternState.h"
#include "game/lessons/powerboat/StandingTurnTestState.h"

namespace testing_support {

class PowerboatPilot {
public:
    // Where the learner's thumbs should put the levers this frame (each -1 to 1), and a button to press.
    struct Hands {
        float left = 0;
        float right = 0;
        float wheel = 0;
        bool handsOff = false;  // the levers are left where they are (a card is up)
        std::string click;      // a path, or empty
    };

    // Finds the boat, the levers and the lesson in the loaded scene; false while they are not all there.
    bool Find() {
        if (ready()) return true;
        engine::GameObject* boatObject = engine::GameObject::FindAtPath("TrainingArea/Powerboat");
        engine::GameObject* lesson = engine::GameObject::FindAtPath("Lesson");
        if (!boatObject || !lesson) return false;
        boat = &boatObject->transform();
        body = boatObject->GetComponent<engine::Rigidbody>();
        left = Lever("LeftThrottle");
        right = Lever("RightThrottle");
        wheel = Lever("Wheel");
        machine = lesson->GetComponent<StateMachine>();
        return ready();
    }
    bool ready() const { return boat && body && left && right && wheel && machine; }

    static engine::Slider* Lever(const std::string& name) {
        engine::GameObject* found = engine::GameObject::FindAtPath("HUD/SafeArea/PowerboatControls/" + name);
        return found ? found->GetComponent<engine::Slider>() : nullptr;
    }

    // The lesson's current state, by its object's name ("Intro", "Throttles", ..., "Win").
    std::string Current() const {
        State* s = machine ? machine->CurrentState() : nullptr;
        return s ? s->gameObject().name : std::string();
    }
    // How many frames the current state has lasted, counting this one.
    int stateFrames() const { return _stateFrames; }

    // One frame of the pilot: call once a frame, before the frame's step.
    Hands Decide() {
        _hands = Hands{};
        const std::string state = Current();
        if (state != _lastState) {
            _lastState = state;
            _stateFrames = 0;
        }
        ++_stateFrames;
        if (state == "Intro") {
            _hands.handsOff = true;
            if (_stateFrames == 10) _hands.click = "Canvas/SafeArea/Cards/IntroCard/StartButton";
            return _hands;
        }
        const std::string instructions = "Instructions";
        if (state.size() > instructions.size() &&
            state.compare(state.size() - instructions.size(), instructions.size(), instructions) == 0) {
            _hands.handsOff = true;
            if (_stateFrames == 10) {
                const std::string exercise = state.substr(0, state.size() - instructions.size());
                _hands.click = "Canvas/SafeArea/Cards/" + exercise + "Card/GoButton";
            }
            return _hands;
        }
        if (state == "Throttles") {
            Set(0.7f, 0.7f);
        } else if (state == "StandingTurn") {
            auto* s =
                engine::GameObject::FindAtPath("Lesson/StandingTurn")->GetComponent<StandingTurnTestState>();
            if (s->directionArrow() && s->testActive())
                TurnToward(s->directionArrow()->transform().position() - boat->position());
        } else if (state == "Astern") {
            auto* s = engine::GameObject::FindAtPath("Lesson/Astern")->GetComponent<MotoringAsternState>();
            engine::GameObject* buoy = engine::GameObject::FindAtPath("TrainingArea/AsternBuoy");
            if (!s->winning() && buoy && s->testActive()) DriveTo(buoy->transform().position(), 1.2f, true);
        } else if (state == "Curve") {
            auto* s = engine::GameObject::FindAtPath("Lesson/Curve")->GetComponent<CurveMatchingState>();
            const float throttle = s->goalOutput() / 1.5f;  // the ahead lever gives 1.5 at full
            if (s->goalEngine() > 0)
                Set(throttle, 0);
            else
                Set(0, throttle);
        } else if (state == "SlowSpeed") {
            DriveTo(engine::Vector3(0, 0, 110), 2.5f);
        } else if (state == "Docking") {
            const engine::Vector3 approach(-26.4f, 0, 22);
            const engine::Vector3 berth(-26.4f, 0, 40);
            if (!_pastApproach && engine::Vec::Distance(boat->position(), approach) < 2.5f)
                _pastApproach = true;
            if (!_pastApproach)
                DriveTo(approach, 2.5f);
            else
                DriveTo(berth, 1.5f);
        } else if (state == "Mooring") {
            DriveTo(engine::GameObject::FindAtPath("TrainingArea/MooringBuoy")->transform().position(), 2.0f);
        }
        if (state != "Docking") _pastApproach = false;
        return _hands;
    }

    engine::Transform* boat = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::Slider* left = nullptr;
    engine::Slider* right = nullptr;
    engine::Slider* wheel = nullptr;
    StateMachine* machine = nullptr;

private:
    static float SignedYawTo(const engine::Transform& from, engine::Vector3 direction) {
        engine::Vector3 f = from.forward();
        f.y = 0;
        direction.y = 0;
        return engine::Vec::SignedAngle(f, direction, engine::Vec::up);
    }
    float YawRate() const { return body->angularVelocity().y * engine::Mathf::Rad2Deg; }
    void Set(float l, float r, float w = 0) {
        _hands.left = std::clamp(l, -1.0f, 1.0f);
        _hands.right = std::clamp(r, -1.0f, 1.0f);
        _hands.wheel = std::clamp(w, -1.0f, 1.0f);
    }

    // Turns on the spot toward `direction` and holds still there.
    void TurnToward(engine::Vector3 direction, float base = 0) {
        const float error = SignedYawTo(*boat, direction);
        const float wanted = std::clamp(error * 1.2f, -25.0f, 25.0f);
        const float d = std::clamp((wanted - YawRate()) * 0.04f, -0.6f, 0.6f);
        Set(base + d, base - d);
    }
    // Drives toward a point at a speed falling off as it nears, turning with the engines.
    void DriveTo(engine::Vector3 point, float cruise, bool astern = false) {
        engine::Vector3 to = point - boat->position();
        to.y = 0;
        const float distance = engine::Vec::Magnitude(to);
        const engine::Vector3 heading = astern ? -to : to;
        const float error = SignedYawTo(*boat, heading);
        const float speed = engine::Vec::Dot(body->velocity(), boat->forward()) * (astern ? -1.0f : 1.0f);
        const float wantedSpeed = std::abs(error) > 30 ? 0.0f : std::min(cruise, distance * 0.35f);
        float base = std::clamp((wantedSpeed - speed) * 0.25f, -0.4f, 0.5f);
        if (astern) base = -base;
        const float wanted = std::clamp(error * 1.0f, -25.0f, 25.0f);
        const float d = std::clamp((wanted - YawRate()) * 0.04f, -0.5f, 0.5f);
        Set(base + d, base - d);
    }

    Hands _hands;
    std::string _lastState;
    int _stateFrames = 0;
    bool _pastApproach = false;
};

}  // namespace testing_support
