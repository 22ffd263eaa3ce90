/*
 * Feeds scripted keys, sticks, wheel movements and axis values into the input system and reads
 * them back through Input. What a script sends becomes visible at the next frame, so the tests
 * send, run a frame and then read. Raw values jump straight to their target, while smoothed ones
 * ramp: at 3 per second and 60 frames a second, that is 0.05 a frame, the number behind most
 * expectations here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using engine::Input;
using input_tests::InputTest;

namespace {

// The key test reads all of these for each key, so an axis missing here would not be checked for
// stray input.
const std::vector<std::string> kAxes = {"Horizontal",      "Vertical",      "Submit",      "Cancel",
                                        "Camera Rotation", "Center Camera", "Camera Zoom", "Left Throttle",
                                        "Right Throttle",  "Wheel"};

// One row of the binding table; raw is the value expected on the axis while the key is held, 1 or
// -1.
struct KeyCase {
    const char* axis;
    const char* key;
    float raw;
};

// GoogleTest finds this through the namespace of KeyCase, so it has to stay beside the type.
// Without it, a failing row would be printed as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.key << " on " << c.axis;
}

// Every default key binding: the one axis it drives, and which way.
const KeyCase kKeyCases[] = {
    {"Horizontal", "Right", 1},
    {"Horizontal", "D", 1},
    {"Horizontal", "Left", -1},
    {"Horizontal", "A", -1},
    {"Horizontal", "JoystickDPadRight", 1},
    {"Horizontal", "JoystickDPadLeft", -1},
    {"Vertical", "Up", 1},
    {"Vertical", "W", 1},
    {"Vertical", "Down", -1},
    {"Vertical", "S", -1},
    {"Submit", "Return", 1},
    {"Submit", "KeypadEnter", 1},
    {"Submit", "JoystickA", 1},
    {"Cancel", "Escape", 1},
    {"Cancel", "JoystickB", 1},
    {"Cancel", "JoystickBack", 1},
    {"Camera Rotation", "E", 1},
    {"Camera Rotation", "Q", -1},
    {"Center Camera", "C", 1},
    {"Center Camera", "JoystickRightStick", 1},
    {"Camera Zoom", "Z", 1},
    {"Camera Zoom", "PageUp", 1},
    {"Camera Zoom", "X", -1},
    {"Camera Zoom", "PageDown", -1},
};

// Adds the table row to the usual fixture; the other tests go on using InputTest without a
// parameter.
class KeyBindingTest : public InputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyBindingTest, DrivesItsAxisAndNoOther) {
    const KeyCase& c = GetParam();
    Press(c.key);
    Frame();
    for (const auto& axis : kAxes) {
        // Raw values are compared because they reach full size in the first frame, with no ramp to
        // wait for.
        float expected = axis == c.axis ? c.raw : 0.0f;
        EXPECT_EQ(Input::GetAxisRaw(axis), expected) << c.key << " on " << axis;
    }
    // Positive keys are the axis's button; negative keys are not.
    EXPECT_EQ(Input::GetButton(c.axis), c.raw > 0) << c.key;
    // Letting go must clear both the axis and its button within one frame, or a stuck key would go
    // unnoticed.
    Release(c.key);
    Frame();
    EXPECT_EQ(Input::GetAxisRaw(c.axis), 0.0f) << c.key;
    EXPECT_FALSE(Input::GetButton(c.axis)) << c.key;
}

// Makes a separate test of each row, so one wrong binding doesn't hide the others.
INSTANTIATE_TEST_SUITE_P(DefaultBindings, KeyBindingTest, ::testing::ValuesIn(kKeyCases));

TEST_F(InputTest, HeldKeyRampsAtSensitivityAndFallsBackAtGravity) {
    Press("Right");
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 3.0f / 60.0f, 1e-5f);  // sensitivity 3 per second
    // Ten frames in all: 10 x 0.05 = 0.5.
    Frames(9);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);
    // 25 frames would add up to 1.25, so this also shows the limit at 1.
    Frames(15);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);  // and no further

    Release("Right");
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f - 3.0f / 60.0f, 1e-5f);  // gravity 3 per second
    // Twenty frames after the release: 1 - 20 x 0.05 = 0, give or take rounding, hence the
    // tolerance.
    Frames(19);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.0f, 1e-5f);
    Frame();
    // One frame more has to give exactly 0: the fall stops there instead of crossing over to the
    // other side.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputTest, OppositeKeySnapsThroughZero) {
    Press("D");
    // Twenty frames fill the axis; the rest are spare.
    Frames(30);
    ASSERT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    Release("D");
    Press("A");
    Frame();
    // The old value is dropped at once and the new direction starts from 0. Without that, the
    // first frame would read about 0.95.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -3.0f / 60.0f, 1e-5f);
}

TEST_F(InputTest, BothDirectionsHeldReadZeroAndDecay) {
    Press("Up");
    Frames(30);
    Press("Down");
    Frame();
    // The two directions cancel out, so the smoothed value falls at gravity's pace as if no key
    // were held.
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 1.0f - 3.0f / 60.0f, 1e-5f);
}

TEST_F(InputTest, ButtonAxesJumpAtOnce) {
    Press("Return");
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Submit"), 1.0f);
    Release("Return");
    Frame();
    EXPECT_EQ(Input::GetAxis("Submit"), 0.0f);
}

TEST_F(InputTest, SmoothingRunsWhileTheGameIsPaused) {
    // A time scale of 0 stops game time, yet ten frames still give 10 x 0.05 = 0.5, so smoothing
    // must follow real frame time. Menus and the camera can then work during a pause.
    engine::Time::SetTimeScale(0);
    Press("E");
    Frames(10);
    EXPECT_NEAR(Input::GetAxis("Camera Rotation"), 0.5f, 1e-4f);
}

TEST_F(InputTest, ControllerStickHasADeadZoneAndIsNotSmoothed) {
    struct StickCase {
        float value;
        float expected;
    };
    // The dead zone ends at 0.19 and the rest is stretched to fill 0 to 1: (0.595 - 0.19) / (1 -
    // 0.19) = 0.5. Full deflection therefore still reads 1, and the value grows from 0 without a
    // jump at the edge.
    const StickCase cases[] = {{0.1f, 0.0f}, {-0.19f, 0.0f}, {1.0f, 1.0f}, {-1.0f, -1.0f}, {0.595f, 0.5f}};
    for (const auto& c : cases) {
        ASSERT_TRUE(script.ControllerAxis(engine::ControllerAxis::LeftX, c.value));
        Frame();
        EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), c.expected, 1e-4f) << c.value;
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.expected, 1e-4f) << c.value;
    }
}

TEST_F(InputTest, ControllerSticksDriveTheCameraAxes) {
    script.ControllerAxis(engine::ControllerAxis::RightX, -1.0f);
    script.ControllerAxis(engine::ControllerAxis::RightY, 1.0f);
    script.ControllerAxis(engine::ControllerAxis::LeftY, 1.0f);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Camera Rotation"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Camera Zoom"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
}

TEST_F(InputTest, ControllerSticksAndTriggersDriveThePowerboatLevers) {
    struct LeverCase {
        engine::ControllerAxis axis;
        float value;
        const char* lever;
        float expected;
    };
    // The left stick's vertical axis feeds this lever as well as Vertical in the test above. The
    // two triggers share Wheel with opposite signs.
    const LeverCase cases[] = {
        {engine::ControllerAxis::LeftY, 1.0f, "Left Throttle", 1.0f},
        {engine::ControllerAxis::LeftY, -1.0f, "Left Throttle", -1.0f},
        {engine::ControllerAxis::RightY, -1.0f, "Right Throttle", -1.0f},
        {engine::ControllerAxis::RightTrigger, 1.0f, "Wheel", 1.0f},
        {engine::ControllerAxis::LeftTrigger, 1.0f, "Wheel", -1.0f},  // the left trigger steers to port
        {engine::ControllerAxis::LeftTrigger, 0.1f, "Wheel", 0.0f},   // inside the dead zone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lever);
        ASSERT_TRUE(script.ControllerAxis(c.axis, c.value));
        Frame();
        EXPECT_NEAR(Input::GetAxisRaw(c.lever), c.expected, 1e-4f);
        // A stick or trigger keeps its scripted value until told otherwise, so it is put back to
        // rest. Left alone, the right trigger would still act on Wheel when the left one is tried.
        script.ControllerAxis(c.axis, 0);
        Frame();
        EXPECT_EQ(Input::GetAxisRaw(c.lever), 0.0f);
    }
}

TEST_F(InputTest, KeysAndStickTogetherReadTheStrongerOne) {
    script.ControllerAxis(engine::ControllerAxis::LeftX, -0.595f);  // -0.5 after the dead zone
    Press("Right");
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.5f, 1e-4f);  // the key has only ramped to 0.05
    // The choice is made separately for each reading and by size, not by sign. Raw, the key's 1
    // beats the stick's 0.5; smoothed, the key has only 0.05 and loses.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
}

TEST_F(InputTest, MouseWheelZoomsForOneFrame) {
    ASSERT_TRUE(script.Scroll(1.0f));
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Camera Zoom"), 1.0f);
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 1.0f);
    // The wheel sends no release, so the value has to clear by itself in the following frame.
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Camera Zoom"), 0.0f);
    EXPECT_EQ(Input::mouseScrollDelta().y, 0.0f);

    script.Scroll(-3.0f);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Camera Zoom"), -1.0f);  // clamped
}

TEST_F(InputTest, ScriptedAxisHoldsUntilChanged) {
    ASSERT_TRUE(script.SetAxis("Horizontal", 0.5f));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);  // not before the next frame
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.5f);
    // A scripted value skips the ramp: the smoothed reading matches the raw one from the first
    // frame.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
    Frames(100);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
    // Out of range on purpose; the axis reads -1.
    script.SetAxis("Horizontal", -2.0f);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);
    script.SetAxis("Horizontal", 0.0f);
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputTest, ScriptedAxisPressesAndReleasesItsButton) {
    script.SetAxis("Submit", 1.0f);
    script.SetAxis("Submit", 0.0f);  // in the same gap between frames: still seen for one frame
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Submit"));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Submit"), 1.0f);
    Frame();
    // The release was sent together with the press but takes effect a frame later. If both counted
    // in the same frame, the button would never be seen down.
    EXPECT_TRUE(Input::GetButtonUp("Submit"));
    EXPECT_EQ(Input::GetAxisRaw("Submit"), 0.0f);
}

TEST_F(InputTest, UnknownAxisReadsZeroAndIsReportedOnce) {
    Frame();
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Jump"), 0.0f);
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    // Three reads of the same unknown name leave a single message, so code asking in every frame
    // doesn't flood the log.
    EXPECT_EQ(engine::Log::Count("Input axis \"Jump\" is not set up"), 1);
}

TEST_F(InputTest, ScriptRefusesWhatItCannotDo) {
    EXPECT_FALSE(script.SetAxis("Jump", 1.0f));
    // NaN compares false with everything, so a clamp built on comparisons would let it through; it
    // has to be refused up front.
    EXPECT_FALSE(script.SetAxis("Horizontal", std::nanf("")));
    EXPECT_FALSE(script.Key("Hyperspace", true));
    EXPECT_FALSE(script.Pointer(engine::PointerAction::Down, std::nanf(""), 3));
    EXPECT_FALSE(script.Touch(-1, engine::PointerAction::Down, 1, 1));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning,
                                      "Scripted input refused: no key is named \"Hyperspace\""));
    // Refused input must leave nothing queued, so the frame after it still reads as untouched.
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(Input::anyKey());
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, CustomBindingsReplaceTheDefaults) {
    engine::AxisBinding fire;
    fire.name = "Fire";
    fire.positiveKeys = {engine::KeyCode::Space};
    // The list passed in replaces the whole set of axes and is not merged with it, so a caller has
    // to supply every axis it wants to keep.
    engine::InputState::Current().SetAxisBindings({fire});
    Press("Space");
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Fire"));
    EXPECT_FALSE(engine::InputState::Current().HasAxis("Horizontal"));
}

// Uses plain TEST, so no fixture creates an engine. Reads must then give zero or false, which lets
// code ask for input before the engine starts or after it ends.
TEST(InputWithoutEngine, ReadsNothing) {
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(Input::GetKey(engine::KeyCode::A));
    EXPECT_FALSE(Input::IsPointerOverUI());
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
