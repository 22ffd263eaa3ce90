#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// The rig of a recorded "ghost" boat replaying a path: the mast keeps to the wind, swings across in a jibe,
// and the sail fills on the leeward side.
class GhostBoatAnimator : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> blendShape;
    engine::Ref<engine::GameObject> mast;
    float lerpTimer = 0;
    float lerpDuration = 1;
    float blendFloatValue = 0;
    float angleWRTWind = 0;
    float lastAngleWRTWind = 0;
    bool isJibing = false;
    float lerpStart = 0;
    float lerpEnd = 0;
    engine::Vector3 directionWindComingFrom{0, 0, 1};
    engine::Vector3 boatDirection{0, 0, 1};
    float sailEffectiveness = 0;
    float optimalAngle = 0;

    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void UpdateMast();
    void UpdateSail();
};
