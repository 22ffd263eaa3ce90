#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/InputAxes.h"
#include "engine/input/Touch.h"

namespace engine {

// Input from a script instead of a person: what the headless scenario runner and the tests use. Each call
// reports to the running engine's InputState and, like any backend's report, takes effect at the start of
// the next frame. Every call returns false, logs a warning that names the bad argument and changes nothing
// when its arguments are wrong.
//
//   SetAxis("Horizontal", 1)         the axis reads 1 (raw and smoothed) until set again; 0 lets go
//   Key("Return", true) / false      a key down or up; key names as listed in KeyCode.h
//   Pointer(Down|Move|Up, x, y)      mouse button 0 and the mouse position, pixels from the bottom-left
//   Touch(id, Down|Move|Up, x, y)    a finger; a finger that comes down again quickly where a short tap
//                                    ended counts a second (third...) tap
//   Scroll(dy), Text("abc"), ControllerAxis(axis, value) for the rest.
class ScriptedInput {
public:
    bool SetAxis(std::string_view name, float value);
    bool Key(std::string_view name, bool down);
    bool Pointer(PointerAction action, float x, float y);
    bool Touch(int fingerId, PointerAction action, float x, float y);
    bool Scroll(float deltaY, float deltaX = 0);
    bool Text(std::string utf8);
    bool ControllerAxis(engine::ControllerAxis axis, float value);
    // Everything held lets go (keys, buttons, fingers); scripted axis values stay.
    void ReleaseAll();
};

}  // namespace engine
