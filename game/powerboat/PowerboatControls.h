#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine
class BoatEngine;
class PowerboatController;

// Hands the on-screen levers to the boat every frame: each throttle to its engine's lever, the wheel to the
// rudder.
class PowerboatControls : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> leftThrottle;
    engine::Ref<engine::Slider> rightThrottle;
    engine::Ref<engine::Slider> wheel;
    engine::Ref<BoatEngine> leftEngine;
    engine::Ref<BoatEngine> rightEngine;
    engine::Ref<PowerboatController> controller;

    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;
};

// Hides the keyboard hints when the controls are built (a touch screen has no keys to show).
class PowerboatUI : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> keyboardHints;
    void Awake() override;
};
