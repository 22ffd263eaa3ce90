#pragma once

// The powerboat's controls on the heads-up display, one canvas panel named "PowerboatControls" in the HUD's
// safe area: the left throttle up the left edge and the right throttle up the right edge, each under a thumb
// on a phone held in both hands, the wheel between them along the bottom, an engine gauge beside each
// throttle, and the Stop and Even buttons. Each lever clicks into neutral (and the wheel into midships) and
// answers to keys and a game controller:
//   left throttle   W ahead, S astern; controller left stick up and down
//   right throttle  Up arrow ahead, Down arrow astern; controller right stick up and down
//   wheel           A and Left arrow to port, D and Right arrow to starboard; controller triggers (right to
//                   starboard)
//   Space           both throttles to neutral (the Stop button); the wheel stays where it is

namespace engine {
class GameObject;
class Slider;
class Transform;
}  // namespace engine
class BoatEngine;
class PowerboatController;
class SliderSetter;
class SnapzoneSlider;

struct PowerboatControlsPanel {
    engine::GameObject* root = nullptr;
    engine::Slider* leftThrottle = nullptr;
    engine::Slider* rightThrottle = nullptr;
    engine::Slider* wheel = nullptr;
    SnapzoneSlider* leftSnap = nullptr;
    SnapzoneSlider* rightSnap = nullptr;
    SnapzoneSlider* wheelSnap = nullptr;
    SliderSetter* throttles = nullptr;
};

// Built into `safeArea` (the HUD's); wires the levers to the engines and the rudder of `controller`.
PowerboatControlsPanel BuildPowerboatControls(engine::Transform& safeArea, PowerboatController& controller);
