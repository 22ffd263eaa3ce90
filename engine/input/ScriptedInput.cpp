/*
 * Checks input given by a script and passes it on to the current InputState. The class holds no
 * state of its own: each call looks up the running engine's input afresh. Bad arguments are turned
 * away before anything is queued, with a warning that says which one was wrong.
 */
#include "engine/input/ScriptedInput.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/input/KeyCode.h"

namespace engine {
namespace {

// Always returns false, so a caller can log and fail in a single return statement.
bool Refuse(const std::string& why) {
    Log::Warning("Scripted input refused: " + why);
    return false;
}

bool Finite(float x, float y) {
    return std::isfinite(x) && std::isfinite(y);
}

// NaN and both infinities all read "not a number" in the warnings.
std::string Number(float value) {
    return std::isfinite(value) ? std::to_string(value) : "not a number";
}

}  // namespace

bool ScriptedInput::SetAxis(std::string_view name, float value) {
    auto& input = InputState::Current();
    // An unknown name is reported ahead of a bad value when both are wrong.
    if (!input.HasAxis(name)) return Refuse("no input axis is named \"" + std::string(name) + "\"");
    if (!std::isfinite(value)) return Refuse("axis \"" + std::string(name) + "\" value is " + Number(value));
    return input.SetScriptedAxis(name, value);
}

bool ScriptedInput::Key(std::string_view name, bool down) {
    auto key = KeyFromName(name);
    if (!key || *key == KeyCode::None) return Refuse("no key is named \"" + std::string(name) + "\"");
    InputState::Current().QueueKey(*key, down);
    return true;
}

bool ScriptedInput::Pointer(PointerAction action, float x, float y) {
    if (!Finite(x, y)) return Refuse("pointer position " + Number(x) + ", " + Number(y));
    auto& input = InputState::Current();
    if (action == PointerAction::Move) {
        input.QueueMouseMove({x, y});
    } else {
        // Any action but Down counts as a release here. Passing the position along moves the
        // pointer together with the button, so no separate move is needed.
        input.QueueMouseButton(0, action == PointerAction::Down, {x, y});
    }
    return true;
}

bool ScriptedInput::Touch(int fingerId, PointerAction action, float x, float y) {
    if (fingerId < 0) return Refuse("finger id " + std::to_string(fingerId) + " is negative");
    if (!Finite(x, y)) return Refuse("touch position " + Number(x) + ", " + Number(y));
    return InputState::Current().QueueTouch(fingerId, action, {x, y});
}

bool ScriptedInput::Scroll(float deltaY, float deltaX) {
    if (!Finite(deltaX, deltaY)) return Refuse("scroll amount " + Number(deltaX) + ", " + Number(deltaY));
    // The vertical amount is the first parameter but the second component: Scroll(2) queues {0,
    // 2}.
    InputState::Current().QueueScroll({deltaX, deltaY});
    return true;
}

bool ScriptedInput::Text(std::string utf8) {
    InputState::Current().QueueText(std::move(utf8));
    return true;
}

// The type is written with its namespace because this method's name hides it inside the class.
bool ScriptedInput::ControllerAxis(engine::ControllerAxis axis, float value) {
    if (axis == engine::ControllerAxis::Count) return Refuse("controller axis out of range");
    if (!std::isfinite(value)) return Refuse("controller axis value is " + Number(value));
    InputState::Current().QueueControllerAxis(axis, value);
    return true;
}

void ScriptedInput::ReleaseAll() {
    InputState::Current().QueueReleaseAll();
}

}  // namespace engine
