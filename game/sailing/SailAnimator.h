#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}

// A sail's animation state machine. Its float `parameter` ("sailtrim" on a mainsail, "jibTrim" on a jib)
// shapes the sail mesh on this object through its blend shapes: +1 full on starboard, −1 full on port, 0 a
// sail that only flaps, and part full, part shaking between. The shown shape eases toward the value, so a
// sail swapping sides passes through a flap. Without a controller of its own it runs a single state with
// both sail parameters.
class SailAnimator : public engine::Animator {
public:
    std::string parameter = "sailtrim";
    engine::Ref<engine::MeshRenderer> sail;  // the renderer on this object when not set
    float dampTime = 0.12f;
    float flapsPerSecond = 2.5f;

    float shownValue() const { return _shown; }

    void Awake() override;
    void LateUpdate() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    float _shown = 0;
    float _velocity = 0;
};
