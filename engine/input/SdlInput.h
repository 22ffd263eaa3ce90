#pragma once

#include <SDL.h>

#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputAxes.h"
#include "engine/input/KeyCode.h"

namespace engine {

// Turns SDL's events into the engine's input. The window layer polls SDL and hands every event to Feed()
// before stepping the frame:
//   keyboard         keys by their layout's meaning (SDL key codes, so "Z" is the key labelled Z); repeats
//                    are ignored; typed text goes to Input::inputString()
//   mouse            buttons 0..2, position and wheel, converted to drawable pixels from the bottom-left
//                    (high-DPI windows included); SDL's mouse events made up from touches are dropped,
//                    because the engine drives the mouse from the first finger itself
//   touch            every finger with a small finger id (the lowest free one), its position in pixels
//   game controllers opened when plugged in; buttons become the Joystick* keys and the sticks and triggers
//                    the controller axes, which the named axes read (InputAxes.h). With two pads a button is
//                    held while either holds it, and an axis follows the pad pushed furthest.
//   focus lost       everything held is let go
class SdlInput {
public:
    // `window` is used when an event names no window of its own (or names one SDL no longer knows).
    explicit SdlInput(SDL_Window* window = nullptr);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void SetWindow(SDL_Window* window) { _window = window; }
    // True when the event was input and has been reported to the running engine's InputState.
    bool Feed(const SDL_Event& event);

    static std::optional<KeyCode> KeyFromSdl(SDL_Keycode key);
    static std::optional<KeyCode> KeyFromControllerButton(int button);
    int fingerCount() const { return static_cast<int>(_fingers.size()); }

private:
    struct Controller {
        SDL_GameController* handle = nullptr;
        SDL_JoystickID id = -1;
        std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
        std::array<float, kControllerAxisCount> axes{};
    };

    SDL_Window* WindowFor(Uint32 windowId) const;
    // A point in window coordinates (SDL's, top-left, points) as drawable pixels from the bottom-left.
    Vector2 WindowToPixels(Uint32 windowId, float x, float y) const;
    // A touch point given as 0..1 of the window as drawable pixels from the bottom-left.
    Vector2 NormalizedToPixels(Uint32 windowId, float x, float y) const;

    bool FeedFinger(const SDL_TouchFingerEvent& finger, Uint32 type);
    void OpenController(int deviceIndex);
    void CloseController(SDL_JoystickID id);
    void ControllerButton(SDL_JoystickID id, int button, bool down);
    void ControllerAxisMoved(SDL_JoystickID id, int axis, Sint16 value);
    void ReportButton(int button);
    void ReportAxis(ControllerAxis axis);
    void ForgetHeldControls();

    SDL_Window* _window = nullptr;
    bool _startedControllers = false;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> _fingers;
    std::vector<Controller> _controllers;
};

}  // namespace engine
