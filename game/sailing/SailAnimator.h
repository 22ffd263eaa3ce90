#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}

// The sail's animation: named float values, of which `parameter` ("sailtrim" on a mainsail, "jibTrim" on a
// jib) shapes the sail on this object through its blend shapes: +1 full on starboard, −1 full on port, 0 a
// sail that only flaps, and part full, part shaking between. The shown shape eases toward the value, so a
// sail swapping sides passes through a flap.
class SailAnimator : public engine::Behaviour {
public:
    std::string parameter = "sailtrim";
    engine::Ref<engine::MeshRenderer> sail;  // the renderer on this object when not set
    float dampTime = 0.12f;
    float flapsPerSecond = 2.5f;

    void SetFloat(std::string_view name, float value);
    // 0 for a name never set.
    float GetFloat(std::string_view name) const;
    float shownValue() const { return _shown; }

    void Awake() override;
    void LateUpdate() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    std::map<std::string, float, std::less<>> _floats;
    float _shown = 0;
    float _velocity = 0;
};
