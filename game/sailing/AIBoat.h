#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

// The other sailboat of the right-of-way lesson: sails straight at a steady 2.68 knots and turns, tacks or
// sets its mast when the lesson tells it to.
class AIBoat : public engine::Behaviour {
public:
    static constexpr float CruiseSpeed = 3.9982715f;  // 2.68 knots in game speed

    engine::Ref<engine::Rigidbody> m_body;
    float accelerateStrength = 30000;
    float turnStrength = 5000;
    float horizontalAxisDirection = 1;
    engine::Ref<engine::Animator> sail;
    engine::Ref<engine::Transform> mast;
    bool accelerate = false;
    bool steer = false;
    bool strafe = false;
    // Where the lesson places the boat in each scenario.
    std::vector<engine::Ref<engine::GameObject>> scenarioTriggers;
    engine::Ref<engine::Transform> leeward;
    engine::Ref<engine::Transform> windward;
    engine::Ref<engine::Transform> port;
    engine::Ref<engine::Transform> starboard;
    engine::Ref<engine::Transform> overtaker;

    void SetSteering(bool on, bool directionRight);
    void SetTack(bool isPort);
    void SetMast(int scenario);

    void Start() override;
    void FixedUpdate() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void SetSailTrim(float value);
    void SetMastYaw(float yaw);
};
