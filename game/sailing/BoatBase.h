#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

// The rig of a display boat that is not sailed: its sails fill on the leeward side and the mast and jib
// turn a third of the way against the boat's own heading, so the rig keeps to the wind.
class BoatBase : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> blendShape;
    engine::Ref<engine::Animator> jibAnimator;
    engine::Ref<engine::Transform> jibPivot;
    engine::Ref<engine::GameObject> mast;
    bool rotateMast = true;
    float angleWRTWind = 0;
    float lastAngleWRTWind = 0;
    float blendFloatValue = 0;
    engine::Vector3 directionWindComingFrom{0, 0, 1};
    engine::Vector3 boatDirection{0, 0, 1};

    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void SetSail(float value);
};
