#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

namespace engine {
class Button;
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

// The key that puts both throttles back to neutral: it presses the Stop button, so the key and the button
// never do different things. The levers' own reset key only stops a lever moving under a held key; this one
// centres them. Like the levers' keys it does nothing while the game is paused, nor while the button is
// hidden or greyed out (between exercises).
class PowerboatNeutralKey : public engine::Behaviour {
public:
    engine::Ref<engine::Button> stopButton;
    engine::KeyCode key = engine::KeyCode::Space;

    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    int _presses = 0;
};
