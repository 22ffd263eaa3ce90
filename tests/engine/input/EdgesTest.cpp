/*
 * Checks in which frame key, button, mouse and text changes become visible to game code. A test
 * queues reports through the fixture's script, calls Frame(), and then reads the static Input
 * state that frame left behind. The order of reports and Frame() calls is the substance of these
 * tests: a press and a release of one key in the same gap must still come out as two frames. One
 * test watches from inside a behaviour's hooks, the others read Input between frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

using engine::Input;
using engine::KeyCode;
using input_tests::InputTest;

namespace {

// Writes down, for every hook of every frame, whether Return went down there.
class ReturnProbe : public engine::Behaviour {
public:
    std::vector<std::string> seen;

    // Start runs in the first frame, before the test presses anything, so the coroutine's first
    // pass leaves no entry.
    void Start() override { StartCoroutine(Watch()); }
    void FixedUpdate() override { Note("fixed"); }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }

private:
    void Note(const char* hook) {
        // A hook that does not see the edge leaves no entry, so the list shows both which hooks
        // saw it and in what order.
        if (Input::GetKeyDown(KeyCode::Return)) seen.push_back(hook);
    }
    engine::Coroutine Watch() {
        for (;;) {
            Note("sequence");
            // Waiting for the next frame gives one note per frame, which the test expects between
            // "update" and "late".
            co_await engine::NextFrame{};
        }
    }
};

TEST_F(InputTest, KeyPressedBetweenFramesIsDownInEveryHookOfTheNextFrameOnly) {
    auto& probe = engine::GameObject::Create("Probe").AddComponent<ReturnProbe>();
    Frame(0.02f);  // Start runs; one physics step per frame from here on
    Press("Return");
    Frame(0.02f);
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"fixed", "update", "sequence", "late"}));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));  // between frames: as the last frame saw it
    // Return stays held from here on, so a down edge that lasted a second frame would fill the
    // list again.
    probe.seen.clear();
    Frame(0.02f);
    EXPECT_TRUE(probe.seen.empty());
    EXPECT_TRUE(Input::GetKey(KeyCode::Return));
}

// Reads every edge and level of one key after a frame.
struct KeyFrame {
    // The order of the members matters: Read() and the literals in the tests fill them by position
    // as held, down, up.
    bool held, down, up;
    bool operator==(const KeyFrame&) const = default;
};

KeyFrame Read(KeyCode key) {
    return {Input::GetKey(key), Input::GetKeyDown(key), Input::GetKeyUp(key)};
}

TEST_F(InputTest, PressHoldReleaseGivesOneDownAndOneUp) {
    Press("Space");
    std::vector<KeyFrame> frames;
    for (int i = 0; i < 3; ++i) {
        Frame();
        frames.push_back(Read(KeyCode::Space));
    }
    Release("Space");
    for (int i = 0; i < 2; ++i) {
        Frame();
        frames.push_back(Read(KeyCode::Space));
    }
    // One row per frame: three after the press, two after the release. Held is already false in
    // the frame that reports up.
    std::vector<KeyFrame> expected = {{true, true, false},
                                      {true, false, false},
                                      {true, false, false},
                                      {false, false, true},
                                      {false, false, false}};
    EXPECT_EQ(frames, expected);
}

TEST_F(InputTest, PressAndReleaseBetweenTheSameFramesAreSpreadOverTwoFrames) {
    Press("A");
    Release("A");
    Press("B");  // another key in the same gap is not held back
    Frame();
    EXPECT_EQ(Read(KeyCode::A), (KeyFrame{true, true, false}));
    EXPECT_EQ(Read(KeyCode::B), (KeyFrame{true, true, false}));
    // A's release was reported before the first frame but held over to this one, so the tap was
    // visible as held for a whole frame.
    Frame();
    EXPECT_EQ(Read(KeyCode::A), (KeyFrame{false, false, true}));
    EXPECT_EQ(Read(KeyCode::B), (KeyFrame{true, false, false}));
    Frame();
    EXPECT_EQ(Read(KeyCode::A), (KeyFrame{false, false, false}));
}

TEST_F(InputTest, ClickBetweenFramesIsSeenHeldThenReleasedWhereItHappened) {
    script.Pointer(engine::PointerAction::Down, 100, 50);
    script.Pointer(engine::PointerAction::Up, 120, 60);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The pointer had already reached (120, 60) when this frame ran, yet the press frame shows
    // where the press happened.
    EXPECT_EQ(Input::mousePosition(), engine::Vector2(100, 50));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), engine::Vector2(120, 60));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, ButtonHasOneDownWhileAnyOfItsKeysIsHeld) {
    Press("Return");
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Submit"));
    Press("KeypadEnter");
    Frame();
    // Submit is already down through Return, so a second key of the same button makes no new down
    // edge.
    EXPECT_FALSE(Input::GetButtonDown("Submit"));
    Release("Return");
    Frame();
    // KeypadEnter still holds the button; the up edge waits until its last held key is let go.
    EXPECT_FALSE(Input::GetButtonUp("Submit"));
    EXPECT_TRUE(Input::GetButton("Submit"));
    Release("KeypadEnter");
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Submit"));
    Frame();
    EXPECT_FALSE(Input::GetButtonUp("Submit"));
}

TEST_F(InputTest, AnyKeyCountsKeysControllerAndMouseButtons) {
    Frame();
    EXPECT_FALSE(Input::anyKey());
    for (const char* key : {"Q", "JoystickStart", "Mouse1"}) {
        Press(key);
        Frame();
        EXPECT_TRUE(Input::anyKeyDown()) << key;
        Frame();
        EXPECT_FALSE(Input::anyKeyDown()) << key;
        EXPECT_TRUE(Input::anyKey()) << key;
        // Released and shown to be gone before the next name is tried, so a leftover cannot pass
        // for the next key.
        Release(key);
        Frame();
        EXPECT_FALSE(Input::anyKey()) << key;
    }
}

TEST_F(InputTest, TypedTextLastsOneFrame) {
    script.Text("Gr");
    // Two UTF-8 characters of two bytes each. Reports made in the same gap are joined in order,
    // with the bytes untouched.
    script.Text("\xC3\xBC\xC3\x9F");
    Frame();
    EXPECT_EQ(Input::inputString(), "Gr\xC3\xBC\xC3\x9F");
    Frame();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, ReleaseAllLetsGoOfEverything) {
    Press("W");
    Press("Escape");
    script.Pointer(engine::PointerAction::Down, 5, 5);
    script.ControllerAxis(engine::ControllerAxis::LeftX, 1);
    Frame();
    // Set before ReleaseAll, so the last expectation shows that the value outlives it.
    script.SetAxis("Camera Rotation", 1);
    script.ReleaseAll();
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_TRUE(Input::GetButtonUp("Cancel"));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::anyKey());
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Camera Rotation"), 1.0f);  // a script's value is not a held key
}

TEST_F(InputTest, ReleaseAllRightAfterAPressStillShowsThePress) {
    Press("W");
    // No frame has seen the press yet. The release is put off by one frame, just as for a single
    // key released in the same gap.
    script.ReleaseAll();
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
}

}  // namespace
