/*
 * Turns SDL events into key, text, mouse, touch and controller changes queued on
 * InputState::Current(). Feed() is the way in: it switches on the event type, and small lookup
 * functions translate SDL's codes, an unmapped code being reported to nobody. Fingers and pads
 * need memory between events, so _fingers ties SDL's finger ids to small ones and _controllers
 * keeps the last known buttons and axes of each open pad. A pad event updates that record first,
 * and the report that follows is worked out over all the pads. Losing focus wipes both memories
 * and queues a release of everything.
 */
#include "engine/input/SdlInput.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputState.h"

namespace engine {
namespace {

// The result also indexes Controller::axes, so an axis without a counterpart must come back empty;
// ControllerAxisMoved() then drops it.
std::optional<ControllerAxis> AxisFromSdl(int axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return ControllerAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return ControllerAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return ControllerAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return ControllerAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return ControllerAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return ControllerAxis::RightTrigger;
        default:
            return std::nullopt;
    }
}

// SDL numbers the middle button 2 and the right one 3, while here right is 1 and middle 2, so
// subtracting one would swap them. Any other button gives -1, which Feed() turns into "not
// handled".
int MouseButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

SdlInput::SdlInput(SDL_Window* window) : _window(window) {
    // The subsystem is started here only when it is not already running, and _startedControllers
    // records that, so the destructor stops only what this object started.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            _startedControllers = true;
        } else {
            // A failure is logged and no more: keyboard, mouse and touch do not depend on this
            // subsystem.
            Log::Warning(std::string("Game controllers are not available: ") + SDL_GetError());
        }
    }
}

SdlInput::~SdlInput() {
    // The handles are closed before the subsystem stops, because stopping it ends the life of the
    // devices behind them.
    for (auto& controller : _controllers) SDL_GameControllerClose(controller.handle);
    if (_startedControllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::optional<KeyCode> SdlInput::KeyFromSdl(SDL_Keycode key) {
    using K = KeyCode;
    // This run and the three below map by offset, so KeyCode must keep each group consecutive and
    // in SDL's order. For example SDLK_c is SDLK_a + 2 and becomes K::A + 2; a value inserted
    // between A and Z would shift every letter after it.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<K>(static_cast<int>(K::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<K>(static_cast<int>(K::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<K>(static_cast<int>(K::F1) + (key - SDLK_F1));
    // SDL puts keypad 0 after keypad 9, not before 1, so it falls outside this run and has its own
    // case below.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        return static_cast<K>(static_cast<int>(K::Keypad1) + (key - SDLK_KP_1));
    }
    switch (key) {
        case SDLK_KP_0:
            return K::Keypad0;
        case SDLK_RETURN:
            return K::Return;
        case SDLK_RETURN2:
            return K::Return;
        case SDLK_ESCAPE:
            return K::Escape;
        case SDLK_AC_BACK:
            return K::Escape;  // the phone's back button
        case SDLK_SPACE:
            return K::Space;
        case SDLK_TAB:
            return K::Tab;
        case SDLK_BACKSPACE:
            return K::Backspace;
        case SDLK_DELETE:
            return K::Delete;
        case SDLK_INSERT:
            return K::Insert;
        case SDLK_LEFT:
            return K::LeftArrow;
        case SDLK_RIGHT:
            return K::RightArrow;
        case SDLK_UP:
            return K::UpArrow;
        case SDLK_DOWN:
            return K::DownArrow;
        case SDLK_HOME:
            return K::Home;
        case SDLK_END:
            return K::End;
        case SDLK_PAGEUP:
            return K::PageUp;
        case SDLK_PAGEDOWN:
            return K::PageDown;
        case SDLK_KP_ENTER:
            return K::KeypadEnter;
        case SDLK_KP_PLUS:
            return K::KeypadPlus;
        case SDLK_KP_MINUS:
            return K::KeypadMinus;
        case SDLK_KP_MULTIPLY:
            return K::KeypadMultiply;
        case SDLK_KP_DIVIDE:
            return K::KeypadDivide;
        case SDLK_KP_PERIOD:
            return K::KeypadPeriod;
        case SDLK_LSHIFT:
            return K::LeftShift;
        case SDLK_RSHIFT:
            return K::RightShift;
        case SDLK_LCTRL:
            return K::LeftControl;
        case SDLK_RCTRL:
            return K::RightControl;
        case SDLK_LALT:
            return K::LeftAlt;
        case SDLK_RALT:
            return K::RightAlt;
        case SDLK_LGUI:
            return K::LeftCommand;
        case SDLK_RGUI:
            return K::RightCommand;
        case SDLK_COMMA:
            return K::Comma;
        case SDLK_PERIOD:
            return K::Period;
        case SDLK_SLASH:
            return K::Slash;
        case SDLK_BACKSLASH:
            return K::Backslash;
        case SDLK_SEMICOLON:
            return K::Semicolon;
        case SDLK_QUOTE:
            return K::Quote;
        case SDLK_LEFTBRACKET:
            return K::LeftBracket;
        case SDLK_RIGHTBRACKET:
            return K::RightBracket;
        case SDLK_MINUS:
            return K::Minus;
        case SDLK_EQUALS:
            return K::Equals;
        case SDLK_BACKQUOTE:
            return K::BackQuote;
        default:
            return std::nullopt;
    }
}

// Buttons with no engine key, such as paddles, give nothing, and ReportButton() skips them.
std::optional<KeyCode> SdlInput::KeyFromControllerButton(int button) {
    using K = KeyCode;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return K::JoystickA;
        case SDL_CONTROLLER_BUTTON_B:
            return K::JoystickB;
        case SDL_CONTROLLER_BUTTON_X:
            return K::JoystickX;
        case SDL_CONTROLLER_BUTTON_Y:
            return K::JoystickY;
        case SDL_CONTROLLER_BUTTON_BACK:
            return K::JoystickBack;
        case SDL_CONTROLLER_BUTTON_START:
            return K::JoystickStart;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return K::JoystickGuide;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return K::JoystickLeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return K::JoystickRightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return K::JoystickLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return K::JoystickRightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return K::JoystickDPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return K::JoystickDPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return K::JoystickDPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return K::JoystickDPadRight;
        default:
            return std::nullopt;
    }
}

// SDL uses 0 for "no window", and the lookup gives null for an id it does not know. Both fall back
// to _window, which may be null too, so callers check the result.
SDL_Window* SdlInput::WindowFor(Uint32 windowId) const {
    if (windowId != 0) {
        if (SDL_Window* window = SDL_GetWindowFromID(windowId)) return window;
    }
    return _window;
}

// Scales by the ratio of pixels to window units, then flips y. In an 800x600 window with 1600x1200
// pixels the scale is 2, so (100, 50) becomes (200, 1200 - 100) = (200, 1100).
Vector2 SdlInput::WindowToPixels(Uint32 windowId, float x, float y) const {
    SDL_Window* window = WindowFor(windowId);
    // With no window there is no height to flip against, so the point passes through unchanged.
    if (!window) return {x, y};
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    // A window of zero width or height would divide by zero; the scale stays 1 instead.
    float sx = w > 0 ? float(pw) / float(w) : 1.0f;
    float sy = h > 0 ? float(ph) / float(h) : 1.0f;
    return {x * sx, float(ph) - y * sy};
}

// With 1600x1200 pixels, the touch (0.25, 0.25) becomes (400, 0.75 * 1200) = (400, 900).
Vector2 SdlInput::NormalizedToPixels(Uint32 windowId, float x, float y) const {
    SDL_Window* window = WindowFor(windowId);
    // Without a window the point stays in the 0..1 range, but y is still flipped to count from the
    // bottom.
    if (!window) return {x, 1.0f - y};
    int pw = 0, ph = 0;
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    return {x * float(pw), (1.0f - y) * float(ph)};
}

// A finger gets its small id on the way down, keeps it through every move and gives it back when
// it lifts. Returns false when nothing was queued.
bool SdlInput::FeedFinger(const SDL_TouchFingerEvent& finger, Uint32 type) {
    if (finger.touchId == SDL_MOUSE_TOUCHID) return false;  // the mouse pretending to be a finger
    auto& input = InputState::Current();
    // The touch device is part of the key, so equal finger ids on two devices stay apart.
    auto key = std::make_pair(finger.touchId, finger.fingerId);
    Vector2 position = NormalizedToPixels(finger.windowID, finger.x, finger.y);
    auto found = _fingers.find(key);
    if (type == SDL_FINGERDOWN) {
        // A second down for a finger already known keeps the id it has.
        if (found == _fingers.end()) {
            int id = 0;
            // Tries ids upward from 0 until no finger uses the one at hand: with 0 and 2 taken, 0
            // is refused and 1 is chosen.
            while (
                std::any_of(_fingers.begin(), _fingers.end(), [id](const auto& f) { return f.second == id; }))
                ++id;
            found = _fingers.emplace(key, id).first;
        }
        input.QueueTouch(found->second, PointerAction::Down, position);
        return true;
    }
    // A move or lift without a known down is ignored. This happens to a finger that stayed on the
    // screen while focus was lost, since Feed() empties _fingers then; it counts again from its
    // next down.
    if (found == _fingers.end()) return false;
    if (type == SDL_FINGERMOTION) {
        input.QueueTouch(found->second, PointerAction::Move, position);
        return true;
    }
    // The lift is queued before the entry is erased, because erasing invalidates `found` and frees
    // the id for the next finger.
    input.QueueTouch(found->second, PointerAction::Up, position);
    _fingers.erase(found);
    return true;
}

void SdlInput::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // The device index is good only for opening; later events name the pad by its instance id, so
    // that is what the list stores.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A pad already listed is not opened again, which keeps one entry and one handle to close for
    // each pad.
    if (std::any_of(_controllers.begin(), _controllers.end(),
                    [id](const Controller& c) { return c.id == id; }))
        return;
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle) {
        Log::Warning(std::string("A game controller could not be opened: ") + SDL_GetError());
        return;
    }
    Controller controller;
    controller.handle = handle;
    controller.id = id;
    _controllers.push_back(controller);
    // SDL may have no name for the pad and return null, which must not reach std::string.
    const char* name = SDL_GameControllerName(handle);
    Log::Info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
}

void SdlInput::CloseController(SDL_JoystickID id) {
    auto found = std::find_if(_controllers.begin(), _controllers.end(),
                              [id](const Controller& c) { return c.id == id; });
    if (found == _controllers.end()) return;
    SDL_GameControllerClose(found->handle);
    // The entry has to be gone before the reports below, since they read _controllers and would
    // otherwise still count the removed pad's buttons and sticks.
    _controllers.erase(found);
    // Whatever the unplugged pad held is let go (unless another pad holds it).
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) ReportButton(b);
    // The cast relies on ControllerAxis running from 0 to kControllerAxisCount - 1 without gaps.
    for (int a = 0; a < kControllerAxisCount; ++a) ReportAxis(static_cast<ControllerAxis>(a));
}

// Queues the state of one button combined over all pads. The index goes into each pad's array
// unchecked, so `button` must be within 0..SDL_CONTROLLER_BUTTON_MAX - 1, as both callers ensure.
// If one pad lets go of A while another holds it, the key is queued as held; with no pads left it
// is queued as released.
void SdlInput::ReportButton(int button) {
    auto key = KeyFromControllerButton(button);
    if (!key) return;
    bool held = std::any_of(_controllers.begin(), _controllers.end(),
                            [button](const Controller& c) { return c.buttons[static_cast<size_t>(button)]; });
    InputState::Current().QueueKey(*key, held);
}

// Queues the value furthest from zero over all pads, sign kept: -0.8 and 0.5 give -0.8. On a tie
// the earlier pad in the list wins, and with no pads the axis returns to 0.
void SdlInput::ReportAxis(ControllerAxis axis) {
    float value = 0;
    for (const auto& c : _controllers) {
        float v = c.axes[static_cast<size_t>(axis)];
        if (std::fabs(v) > std::fabs(value)) value = v;
    }
    InputState::Current().QueueControllerAxis(axis, value);
}

void SdlInput::ControllerButton(SDL_JoystickID id, int button, bool down) {
    // Guards the array index here and in ReportButton().
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return;
    for (auto& c : _controllers) {
        // An id that matches no open pad changes nothing, and the report below then repeats the
        // present combined state.
        if (c.id == id) c.buttons[static_cast<size_t>(button)] = down;
    }
    ReportButton(button);
}

void SdlInput::ControllerAxisMoved(SDL_JoystickID id, int sdlAxis, Sint16 raw) {
    auto axis = AxisFromSdl(sdlAxis);
    if (!axis) return;
    // The raw range is lopsided, -32768..32767. Dividing by 32767 makes full positive exactly 1,
    // but -32768 comes out slightly below -1 and is clamped.
    float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    // SDL's sticks read down as positive; the game's read up as positive.
    if (*axis == ControllerAxis::LeftY || *axis == ControllerAxis::RightY) value = -value;
    for (auto& c : _controllers) {
        if (c.id == id) c.axes[static_cast<size_t>(*axis)] = value;
    }
    ReportAxis(*axis);
}

// Clears the records without queueing anything; Feed() follows it with QueueReleaseAll(). If a
// pad's record kept a button as held, ReportButton() would go on counting it whenever another
// pad's same button changed.
void SdlInput::ForgetHeldControls() {
    for (auto& c : _controllers) {
        c.buttons.fill(false);
        c.axes.fill(0.0f);
    }
}

bool SdlInput::Feed(const SDL_Event& event) {
    auto& input = InputState::Current();
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A repeat counts as handled although nothing is queued, so the caller does not take
            // it for an event of another kind.
            if (event.key.repeat) return true;
            auto key = KeyFromSdl(event.key.keysym.sym);
            if (!key) return false;
            input.QueueKey(*key, event.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_TEXTINPUT:
            input.QueueText(event.text.text);
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            input.QueueMouseMove(
                WindowToPixels(event.motion.windowID, float(event.motion.x), float(event.motion.y)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return false;
            int button = MouseButtonIndex(event.button.button);
            if (button < 0) return false;
            input.QueueMouseButton(
                button, event.type == SDL_MOUSEBUTTONDOWN,
                WindowToPixels(event.button.windowID, float(event.button.x), float(event.button.y)));
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
            // With a flipped direction SDL delivers the wheel values negated, so they are turned
            // back: a preciseY of 1.5 is queued as -1.5.
            float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input.QueueScroll({event.wheel.preciseX * flip, event.wheel.preciseY * flip});
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return FeedFinger(event.tfinger, event.type);
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, while in the removed, button and axis events it is
            // an instance id.
            OpenController(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(event.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            ControllerButton(event.cbutton.which, event.cbutton.button,
                             event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            ControllerAxisMoved(event.caxis.which, event.caxis.axis, event.caxis.value);
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
            ForgetHeldControls();
            // A lift that happens while another window has the focus may not arrive, and its entry
            // would then keep a small id taken.
            _fingers.clear();
            input.QueueReleaseAll();
            return true;
        default:
            return false;
    }
}

}  // namespace engine
