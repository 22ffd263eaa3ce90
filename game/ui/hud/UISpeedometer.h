#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

// The speed read-out: the learner's boat's speed over the water in knots with one decimal, and a needle
// that sweeps 111 degrees clockwise from rest to the boat's top speed. It freezes while the boat is sunk.
class UISpeedometer : public engine::Behaviour {
public:
    engine::Ref<engine::Text> velocityText;
    engine::Ref<engine::Transform> speedDialPivot;
    float maxSpeed = 0;  // not read: the needle's scale comes from the boat
    bool pause = false;

    // The shown speed for a body velocity: horizontal metres per second to knots, over the scene scale.
    static float DisplaySpeed(engine::Vector3 velocity);
    // The needle angle (degrees, screen rotation) for a shown speed against the boat's top speed.
    static float NeedleAngle(float speed, float boatMaxSpeed);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    engine::Subscription _sinkSubscription;
    engine::Subscription _spawnSubscription;
    float _shownSpeed = 0;
};
