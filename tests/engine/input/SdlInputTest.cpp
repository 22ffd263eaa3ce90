/*
 * Feeds SDL event records to the engine's SDL backend and checks what Input reports after the next
 * frame. Most tests build an event by hand, stamp it with the window's id and pass it to Feed; the
 * controller test lets SDL queue its own events and moves them across with Drain. Positions change
 * on the way from SDL's top-left origin to the engine's bottom-left one, and finger positions also
 * from fractions of the window to pixels. The fixture keeps SDL, the window and the backend alive
 * in that order and takes them down in reverse.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "InputTestSupport.h"
#include "engine/input/SdlInput.h"

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

namespace {

// The expected pixel values rest on this size: a finger at x 0.25 is at 160, and a mouse y of 20
// becomes 460.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// A real (offscreen, hidden) SDL window and the SDL backend feeding the engine, as the windowed game has
// them; the events are SDL's own event records.
class SdlInputTest : public input_tests::InputTest {
protected:
    // The hints come before SDL_Init because the video driver is chosen there. A failed ASSERT
    // leaves this method early with window or sdl still null, which TearDown allows for.
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // The hidden window never has focus, and SDL keeps controller events from unfocused windows.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        window = SDL_CreateWindow("input test", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        windowId = SDL_GetWindowID(window);
        sdl = std::make_unique<engine::SdlInput>(window);
        // Start-up and window creation queue events of their own; feeding them now keeps them out
        // of the middle of a test.
        Drain();
    }
    // The backend goes first because it was built on the window, and the window goes before SDL
    // itself shuts down.
    void TearDown() override {
        sdl.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    // Feeds whatever SDL itself has queued (window and controller events).
    void Drain() {
        // Pumping makes SDL read its devices, so virtual button and axis values set beforehand
        // become events that the loop can feed.
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PollEvent(&event)) sdl->Feed(event);
    }

    SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        // Zeroing the whole record gives the fields that are not set below a known value; the
        // scancode, for one, stays 0.
        SDL_Event e{};
        e.type = type;
        e.key.windowID = windowId;
        // Derived from the type, so the two fields cannot contradict each other.
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.sym = sym;
        return e;
    }
    // A which of 0 stands for an ordinary mouse; SDL_TOUCH_MOUSEID marks an event that SDL made up
    // from a touch.
    SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = windowId;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // x and y are fractions of the window from 0 to 1, with y growing downwards, as SDL reports
    // fingers.
    SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        // The fingers made here share one touch device, so fingerId alone tells them apart.
        e.tfinger.touchId = 77;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.windowID = windowId;
        return e;
    }

    SDL_Window* window = nullptr;
    Uint32 windowId = 0;
    std::unique_ptr<engine::SdlInput> sdl;
};

TEST_F(SdlInputTest, KeysReachTheNamedAxesAndRepeatsAreIgnored) {
    sdl->Feed(Key(SDL_KEYDOWN, SDLK_RETURN));
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Submit"));
    // The same key down with the repeat flag set, as SDL sends while a key is held; it must not
    // give a second down edge.
    sdl->Feed(Key(SDL_KEYDOWN, SDLK_RETURN, 1));
    Frame();
    EXPECT_FALSE(Input::GetButtonDown("Submit"));
    sdl->Feed(Key(SDL_KEYUP, SDLK_RETURN));
    // Three different keys change in one gap and all show in the next frame; a wait is needed only
    // for a second change of the same key.
    sdl->Feed(Key(SDL_KEYDOWN, SDLK_a));
    sdl->Feed(Key(SDL_KEYDOWN, SDLK_KP_ENTER));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_TRUE(Input::GetKey(KeyCode::KeypadEnter));
}

TEST_F(SdlInputTest, KeyCodesMapToTheGameKeys) {
    struct Case {
        SDL_Keycode sym;
        KeyCode key;
    };
    // SDL numbers its keypad keys 1 to 9 and then 0, so both KP_0 and KP_9 are listed: counting up
    // from KP_0 would give wrong keys.
    const Case cases[] = {{SDLK_ESCAPE, KeyCode::Escape},     {SDLK_LEFT, KeyCode::LeftArrow},
                          {SDLK_UP, KeyCode::UpArrow},        {SDLK_z, KeyCode::Z},
                          {SDLK_0, KeyCode::Alpha0},          {SDLK_KP_0, KeyCode::Keypad0},
                          {SDLK_KP_9, KeyCode::Keypad9},      {SDLK_F5, KeyCode::F5},
                          {SDLK_PAGEDOWN, KeyCode::PageDown}, {SDLK_RIGHTBRACKET, KeyCode::RightBracket}};
    for (const auto& c : cases)
        EXPECT_EQ(engine::SdlInput::KeyFromSdl(c.sym), c.key) << SDL_GetKeyName(c.sym);
    // A key that SDL knows but the engine has no code for gives an empty result.
    EXPECT_FALSE(engine::SdlInput::KeyFromSdl(SDLK_VOLUMEUP).has_value());
}

TEST_F(SdlInputTest, MouseIsMeasuredFromTheBottomLeft) {
    sdl->Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(10, kHeight - 20));

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = windowId;
    // The flip is height minus y: 0 becomes 480, not 479, and x stays at 640.
    motion.motion.x = kWidth;
    motion.motion.y = 0;
    sdl->Feed(motion);
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector2(kWidth, kHeight));  // the top-right corner
}

TEST_F(SdlInputTest, MouseEventsMadeUpFromTouchesAreDropped) {
    // The engine moves the mouse from the first finger by itself, so letting SDL's copy through as
    // well would report one touch twice. Feed returns false for the dropped event.
    EXPECT_FALSE(sdl->Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID)));
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlInputTest, WheelFollowsTheUsersScrollDirection) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = windowId;
    wheel.wheel.y = 1;
    wheel.wheel.preciseY = 1.0f;
    sdl->Feed(wheel);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Camera Zoom"), 1.0f);
    // Still one step of 1, now marked as flipped, so its sign turns. The result is -1 and not 0
    // because the first frame's step is gone by now.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    sdl->Feed(wheel);
    Frame();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, -1.0f);
}

TEST_F(SdlInputTest, FingersGetSmallIdsAndPixelPositions) {
    // SDL's finger ids can be large; the backend hands out its own from 0 in the order of landing.
    sdl->Feed(Finger(SDL_FINGERDOWN, 123456789, 0.25f, 0.75f));
    sdl->Feed(Finger(SDL_FINGERDOWN, 987654321, 0.5f, 0.5f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // 0.25 * 640 = 160 across, and (1 - 0.75) * 480 = 120 up from the bottom.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(160, 120));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(320, 240));
    EXPECT_TRUE(Input::GetMouseButton(0));  // the first finger drives the mouse

    sdl->Feed(Finger(SDL_FINGERMOTION, 123456789, 0.5f, 0.75f));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // From x 160 to 0.5 * 640 = 320 makes 160; y did not change.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(160, 0));

    // The first finger lifts and a new one lands before the next frame: the new one gets the free id 0,
    // and is seen landing only after the old finger 0 has ended.
    sdl->Feed(Finger(SDL_FINGERUP, 123456789, 0.5f, 0.75f));
    sdl->Feed(Finger(SDL_FINGERDOWN, 555, 0.1f, 0.1f));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // The list follows the order of landing, so finger 1 now comes before the newer finger 0. An
    // index into the list is not a finger id.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(sdl->fingerCount(), 2);
}

TEST_F(SdlInputTest, LosingFocusLetsGoOfEverything) {
    sdl->Feed(Key(SDL_KEYDOWN, SDLK_w));
    sdl->Feed(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    Frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    focus.window.windowID = windowId;
    // Keys come out as released but fingers as Canceled, and the backend forgets the fingers it
    // was tracking.
    sdl->Feed(focus);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(sdl->fingerCount(), 0);
    // The key's own release arrives later and changes nothing.
    sdl->Feed(Key(SDL_KEYUP, SDLK_w));
    Frame();
    // W was let go by the loss of focus, so the late release makes no second up edge.
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::W));
}

TEST_F(SdlInputTest, GameControllerDrivesTheNamedAxes) {
    // Declares a full set of controller axes and buttons. The result is a device index, or
    // negative on failure.
    int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    Drain();  // the controller-added event opens it
    // SDL finds a joystick by instance id only once it is open, so null means the backend did not
    // react to the added event. The device index has to be turned into an instance id first.
    SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(pad, nullptr) << "the backend did not open the controller";

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MAX);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MAX);  // pushed down
    Drain();
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Submit"));
    EXPECT_TRUE(Input::GetKey(KeyCode::JoystickA));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    // SDL's stick y grows downwards, so a full positive value becomes -1 on Vertical.
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1.0f);

    // Unplugged while held: the button and the stick let go.
    SDL_JoystickDetachVirtual(device);
    // The test sends no release itself; feeding what SDL queues on removal has to be enough.
    Drain();
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Submit"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

}  // namespace
