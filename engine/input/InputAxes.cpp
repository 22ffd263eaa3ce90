/*
 * Builds the default axis table and holds the arithmetic that turns key and stick readings into
 * axis values. InputState keeps the table, calls SmoothKeyAxis once a frame for bindings with keys
 * and ApplyDeadZone whenever it reads a controller axis. The functions keep no state, so the
 * caller passes the previous value in.
 */
#include "engine/input/InputAxes.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Buttons read as axes jump to their value at once and drop back at once.
constexpr float kInstant = 1000.0f;

AxisBinding Keys(std::string name, std::vector<KeyCode> positive, std::vector<KeyCode> negative = {}) {
    AxisBinding binding;
    binding.name = std::move(name);
    binding.positiveKeys = std::move(positive);
    binding.negativeKeys = std::move(negative);
    return binding;
}

// At 60 frames a second a step is 1000 / 60, about 16.7, far more than the whole range, so the
// value arrives in one frame.
AxisBinding Button(std::string name, std::vector<KeyCode> keys) {
    AxisBinding binding = Keys(std::move(name), std::move(keys));
    binding.gravity = kInstant;
    binding.sensitivity = kInstant;
    return binding;
}

// Both key lists stay empty, which makes the per-frame smoothing pass over the binding.
AxisBinding Stick(std::string name, ControllerAxis axis) {
    AxisBinding binding;
    binding.name = std::move(name);
    binding.controllerAxis = axis;
    return binding;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

std::vector<AxisBinding> DefaultAxisBindings() {
    using K = KeyCode;
    auto inverted = [](AxisBinding binding) {
        binding.invert = true;
        return binding;
    };
    AxisBinding wheel;
    wheel.name = "Camera Zoom";
    wheel.mouseWheel = true;
    return {
        Keys("Horizontal", {K::RightArrow, K::D, K::JoystickDPadRight},
             {K::LeftArrow, K::A, K::JoystickDPadLeft}),
        Stick("Horizontal", ControllerAxis::LeftX),
        Keys("Vertical", {K::UpArrow, K::W, K::JoystickDPadUp}, {K::DownArrow, K::S, K::JoystickDPadDown}),
        Stick("Vertical", ControllerAxis::LeftY),
        Button("Submit", {K::Return, K::KeypadEnter, K::JoystickA}),
        Button("Cancel", {K::Escape, K::JoystickB, K::JoystickBack}),
        Keys("Camera Rotation", {K::E}, {K::Q}),
        Stick("Camera Rotation", ControllerAxis::RightX),
        Button("Center Camera", {K::C, K::JoystickRightStick}),
        Keys("Camera Zoom", {K::Z, K::PageUp}, {K::X, K::PageDown}),
        wheel,
        Stick("Camera Zoom", ControllerAxis::RightY),
        // The powerboat's levers: a stick for each throttle, the triggers for the wheel.
        Stick("Left Throttle", ControllerAxis::LeftY),
        Stick("Right Throttle", ControllerAxis::RightY),
        Stick("Wheel", ControllerAxis::RightTrigger),
        inverted(Stick("Wheel", ControllerAxis::LeftTrigger)),
    };
}

// With the default rates and a frame of 0.1 s, 0.5 falls to 0.2 when no key is held; if the
// opposite key is pressed instead, snap drops it to 0 and it ends at -0.3.
float SmoothKeyAxis(float current, float raw, const AxisBinding& binding, float deltaTime) {
    if (raw == 0.0f) return MoveTowards(current, 0.0f, binding.gravity * deltaTime);
    if (binding.snap && current != 0.0f && (current > 0.0f) != (raw > 0.0f)) current = 0.0f;
    return MoveTowards(current, raw, binding.sensitivity * deltaTime);
}

float ApplyDeadZone(float value, const AxisBinding& binding) {
    if (!std::isfinite(value)) return 0.0f;
    value = std::clamp(value, -1.0f, 1.0f);
    if (binding.invert) value = -value;
    float magnitude = std::fabs(value);
    // The cap of 0.99 keeps the divisor above zero. With a dead zone of 0.19, 0.595 becomes 0.405
    // / 0.81 = 0.5, so the output starts from 0 at the edge and still reaches 1.
    float dead = std::clamp(binding.deadZone, 0.0f, 0.99f);
    if (magnitude <= dead) return 0.0f;
    return std::copysign((magnitude - dead) / (1.0f - dead), value);
}

}  // namespace engine
