#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"

namespace engine {

// The analog controls of a game controller, each -1..1 (triggers 0..1). Sticks read +1 to the right and +1
// up (SDL's sticks read down as positive; the SDL backend turns them over).
enum class ControllerAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

inline constexpr int kControllerAxisCount = static_cast<int>(ControllerAxis::Count);

// One way of driving a named axis. Several bindings may share a name; the axis then reads the binding with
// the largest magnitude, so the keyboard and a controller work side by side.
//
// Keys give a raw value of +1 (a positive key held), -1 (a negative key held) or 0 (none, or both). The
// smoothed value follows the raw one the way game engines do it: towards the raw value at `sensitivity`
// units per second, back to 0 at `gravity` units per second when no key is held, and, with `snap`, jumping
// to 0 first when the opposite direction is pressed. Analog sources (a controller axis, the mouse wheel)
// are not smoothed: both values are the source's value after the dead zone.
struct AxisBinding {
    std::string name;
    std::vector<KeyCode> positiveKeys;
    std::vector<KeyCode> negativeKeys;
    float gravity = 3.0f;
    float sensitivity = 3.0f;
    bool snap = true;
    std::optional<ControllerAxis> controllerAxis;
    bool invert = false;
    float deadZone = 0.19f;  // of the controller axis; values inside read 0, the rest is rescaled to 0..1
    // The wheel's vertical movement this frame, +1 for a turn away from the user, for one frame.
    bool mouseWheel = false;
};

// The game's axes with their default bindings:
//   "Horizontal"       Right/D +, Left/A -; controller left stick X and d-pad
//   "Vertical"         Up/W +, Down/S -; controller left stick Y and d-pad
//   "Submit"           Return, KeypadEnter, controller A (a button: reads 1 while held, at once)
//   "Cancel"           Escape, controller B and Back (a button)
//   "Camera Rotation"  E +, Q -; controller right stick X
//   "Center Camera"    C, controller right stick click (a button)
//   "Camera Zoom"      Z and PageUp + (zoom in), X and PageDown - (zoom out); the mouse wheel (away from the
//                      user zooms in); controller right stick Y (up zooms in)
//   "Left Throttle"    controller left stick Y (the powerboat's port throttle; its keys are the lever's own)
//   "Right Throttle"   controller right stick Y
//   "Wheel"            controller right trigger +, left trigger -
std::vector<AxisBinding> DefaultAxisBindings();

// One frame of the smoothing described above, for a key-driven binding.
float SmoothKeyAxis(float current, float raw, const AxisBinding& binding, float deltaTime);

// A controller axis value after the binding's dead zone and inversion.
float ApplyDeadZone(float value, const AxisBinding& binding);

}  // namespace engine
