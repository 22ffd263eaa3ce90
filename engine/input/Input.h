#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// What the player is doing, as the game reads it during a frame. Everything here describes the current
// frame: a "down" or "up" is true for exactly the one frame in which the key, button or finger changed, in
// FixedUpdate, Update, sequences and LateUpdate alike. Input that arrives between frames is seen by the
// whole next frame (see InputState.h for how the backends feed it); between two frames these calls answer
// as the last frame saw it.
//
// Screen coordinates. Positions (mousePosition, Touch::position) are in the window's drawable pixels with
// the origin at the BOTTOM-LEFT corner, x growing to the right and y growing UP; the top-right corner is
// (Screen::width(), Screen::height()). This is the usual game-engine convention and the opposite of SDL's
// window coordinates (top-left, y down), which the SDL backend turns over. Scripts ("pointer down 100 50")
// use the same convention.
//
// Named axes: "Horizontal", "Vertical", "Submit", "Cancel", "Camera Rotation", "Center Camera",
// "Camera Zoom" (bindings in InputAxes.h). Asking for any other name logs an error once and reads 0.
//
// With no running engine everything reads as nothing pressed.
class Input {
public:
    // The axis smoothed towards its raw value (keys ramp at their sensitivity and fall back at their
    // gravity); -1..1.
    static float GetAxis(std::string_view name);
    // The axis as the controls stand this frame: -1, 0 or 1 from keys, the stick's value after its dead zone.
    static float GetAxisRaw(std::string_view name);
    // The axis's button: held while one of its positive keys is held (or a script holds a positive value).
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Button 0 is the primary (left) button, 1 the right, 2 the middle; a finger drives button 0 too
    // (see InputState::simulateMouseWithTouches).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Any key, controller button or mouse button held / pressed this frame.
    static bool anyKey();
    static bool anyKeyDown();

    // Pixels from the bottom-left corner (see above).
    static Vector2 mousePosition();
    // This frame's wheel movement; y > 0 when the wheel turns away from the user.
    static Vector2 mouseScrollDelta();
    // Text typed this frame (UTF-8), for input fields.
    static std::string_view inputString();

    static int touchCount();
    // The i-th touch of this frame (0 <= i < touchCount()); out of range logs an error and gives a
    // cancelled touch with finger id -1.
    static Touch GetTouch(int index);
    static std::vector<Touch> touches();

    // The UI layer installs the answer to "is this pointer over an interface element?"; the game asks it.
    // The id is a touch's finger id, or -1 for the mouse. With no query installed the answer is false.
    static void SetPointerOverUIQuery(std::function<bool(int pointerOrFingerId)> query);
    static bool IsPointerOverUI(int pointerOrFingerId = -1);

    // Every smoothed axis back to 0 at once.
    static void ResetInputAxes();
};

}  // namespace engine
