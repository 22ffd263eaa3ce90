/*
 * Checks how reported fingers become touches frame by frame: phases, positions, movement, tap
 * counts, and the mouse that the first finger drives. Helpers queue finger reports through the
 * script, and the next Frame() turns them into what Input shows. A change that cannot share a
 * frame with an earlier one of the same finger waits for the frame after, which is why several
 * tests step twice for one gap. The last tests cover the callback that answers whether a pointer
 * is over UI, which lasts no longer than the engine it was installed in.
 */
#include <gtest/gtest.h>

#include <vector>

#include "InputTestSupport.h"
#include "engine/core/Log.h"

using engine::Input;
using engine::PointerAction;
using engine::TouchPhase;
using engine::Vector2;
using input_tests::InputTest;

namespace {

class TouchTest : public InputTest {
protected:
    // A failed ASSERT_TRUE returns from this helper only; the calling test runs on with the
    // failure recorded.
    void Down(int id, float x, float y) { ASSERT_TRUE(script.Touch(id, PointerAction::Down, x, y)); }
    void Move(int id, float x, float y) { ASSERT_TRUE(script.Touch(id, PointerAction::Move, x, y)); }
    void Up(int id, float x, float y) { ASSERT_TRUE(script.Touch(id, PointerAction::Up, x, y)); }
    // A quick tap: down in one frame, up in the next.
    void Tap(int id, float x, float y) {
        // When this returns, the touch is still listed as Ended; it drops out with the next frame.
        Down(id, x, y);
        Frame();
        Up(id, x, y);
        Frame();
    }
    // One entry per touch in list order, so comparing the whole vector also checks how many
    // touches there are.
    std::vector<TouchPhase> Phases() {
        std::vector<TouchPhase> phases;
        for (const auto& t : Input::touches()) phases.push_back(t.phase);
        return phases;
    }
};

TEST_F(TouchTest, FingerGoesThroughItsPhasesOneFrameEach) {
    Down(0, 100, 200);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    engine::Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, Vector2(100, 200));
    EXPECT_EQ(t.deltaPosition, Vector2(0, 0));
    EXPECT_EQ(t.tapCount, 1);

    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Move(0, 130, 190);
    Frame();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    // Movement is measured against the previous frame: 130 - 100 = 30 and 190 - 200 = -10.
    EXPECT_EQ(t.deltaPosition, Vector2(30, -10));

    Move(0, 130, 190);  // a move to where it already is is no move
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

    Up(0, 140, 190);
    Frame();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    EXPECT_EQ(t.position, Vector2(140, 190));
    // Lifting at a new place still counts as movement: 140 - 130 = 10, reported in the Ended
    // frame.
    EXPECT_EQ(t.deltaPosition, Vector2(10, 0));

    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(TouchTest, DownAndUpBeforeOneFrameAreSpreadOverTwo) {
    Down(3, 10, 10);
    Move(3, 12, 10);
    Up(3, 15, 10);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The move is folded into the landing frame, so Began already shows x 12; the lift at 15 is
    // kept for the next frame.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(12, 10));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(15, 10));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(TouchTest, SameFingerLiftingAndLandingBeforeOneFrameEndsThenBegins) {
    Down(1, 50, 50);
    Frame();
    Up(1, 50, 50);
    // A touch has one phase per frame, so the second landing waits until the Ended frame of the
    // first has been shown.
    Down(1, 400, 300);
    Frame();
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Ended});
    Frame();
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Began});
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(400, 300));
}

TEST_F(TouchTest, TwoFingersAreListedInTheOrderTheyLanded) {
    Down(5, 10, 10);
    Frame();
    // Finger 2 has the lower id but landed later; a list sorted by id would put it first.
    Down(2, 300, 10);
    Move(5, 20, 10);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    Up(5, 20, 10);
    Frame();
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Ended, TouchPhase::Stationary}));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // With finger 5 gone, finger 2 moves from index 1 to 0, so code that follows a finger must go
    // by fingerId.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

struct TapCase {
    const char* what;
    float secondX;      // where the second finger lands (the first tap is at 200, 200)
    int framesBetween;  // frames between the first tap ending and the second landing
    // How many frames the first touch stays down before it is lifted; a long hold does not count
    // as a tap.
    int firstHeldFrames;
    int expectedTapCount;
};

// GoogleTest finds this overload by the argument's type and prints the case's text instead of its
// raw bytes.
void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.what;
}

class TapCountTest : public TouchTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapCountTest, SecondTouchCountsWhenQuickAndNear) {
    const TapCase& c = GetParam();
    Down(0, 200, 200);
    Frames(c.firstHeldFrames);
    Up(0, 200, 200);
    Frame();
    Frames(c.framesBetween);
    // Both touches share y 200, so their distance is secondX - 200: 40 still counts as the same
    // spot, 100 does not.
    Down(0, c.secondX, 200);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).tapCount, c.expectedTapCount) << c.what;
}

// Each row after the first changes one value against it, so a failure points to one condition. The
// rows bracket the limits without fixing them: between 5 and 40 frames of gap, and between 1 and
// 60 frames of hold.
INSTANTIATE_TEST_SUITE_P(Taps, TapCountTest,
                         ::testing::Values(TapCase{"quick re-tap on the spot", 200, 5, 1, 2},
                                           TapCase{"quick re-tap a little aside", 240, 5, 1, 2},
                                           TapCase{"re-tap too far away", 300, 5, 1, 1},
                                           TapCase{"re-tap too late", 200, 40, 1, 1},
                                           TapCase{"after a long press", 200, 5, 60, 1}));

TEST_F(TouchTest, TripleTapCountsThree) {
    Tap(0, 200, 200);
    // Small shifts of 5 between taps do not break the chain.
    Tap(0, 205, 200);
    Down(0, 200, 205);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 3);
    Frames(30);
    EXPECT_EQ(Input::GetTouch(0).tapCount, 3);  // a touch keeps its count while it lasts
}

TEST_F(TouchTest, FirstFingerDrivesTheMouse) {
    Down(4, 70, 80);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(70, 80));
    Down(6, 500, 80);  // a second finger does not take the mouse over
    Move(4, 75, 85);
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector2(75, 85));
    Up(4, 75, 85);
    Frame();
    // The button goes up with finger 4 although finger 6 is still down: a remaining finger does
    // not inherit the mouse.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Up(6, 500, 80);
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST_F(TouchTest, MouseIsLeftAloneWhenNotSimulated) {
    // Switched off before the finger lands, so no part of the touch reaches the mouse and its
    // position stays at the origin.
    engine::InputState::Current().SetSimulateMouseWithTouches(false);
    Down(0, 70, 80);
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(0, 0));
}

TEST_F(TouchTest, LosingFocusCancelsFingers) {
    Down(0, 1, 1);
    Frame();
    // Stands in for the loss of focus. Canceled instead of Ended lets a game tell an interrupted
    // touch from a lifted finger.
    script.ReleaseAll();
    Frame();
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Canceled});
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(TouchTest, MovingOrLiftingAFingerThatIsNotDownChangesNothing) {
    // The helpers assert that the script accepts these reports, so a stray move or lift is
    // ignored, not refused.
    Move(9, 5, 5);
    Up(9, 5, 5);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(TouchTest, TouchOutOfRangeIsReportedAndEmpty) {
    Frame();
    // A bad index gives back a placeholder touch with fingerId -1 and logs an error, so callers
    // still get a value.
    engine::Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, -1);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                      "Input.GetTouch(0) is out of range: 0 touches this frame"));
}

TEST_F(InputTest, PointerOverUIAsksTheInstalledQuery) {
    EXPECT_FALSE(Input::IsPointerOverUI());  // no UI layer yet
    // A stand-in UI: one button in the lower-left corner, hit by the mouse or by finger 3 only.
    Input::SetPointerOverUIQuery([](int id) {
        // The id -1 means the mouse, which is also what IsPointerOverUI() without an argument asks
        // about.
        if (id == 3) return true;
        if (id != -1) return false;
        Vector2 p = Input::mousePosition();
        return p.x < 100 && p.y < 50;
    });
    script.Pointer(PointerAction::Move, 20, 20);
    Frame();
    EXPECT_TRUE(Input::IsPointerOverUI());
    EXPECT_TRUE(Input::IsPointerOverUI(-1));
    EXPECT_TRUE(Input::IsPointerOverUI(3));
    EXPECT_FALSE(Input::IsPointerOverUI(0));
    // x 20 is still inside the button's width, but y 200 is above its 50, so the answer changes.
    script.Pointer(PointerAction::Move, 20, 200);
    Frame();
    EXPECT_FALSE(Input::IsPointerOverUI());

    Input::SetPointerOverUIQuery(nullptr);
    // The removed query would have said true for finger 3, so false shows that it is no longer
    // asked.
    EXPECT_FALSE(Input::IsPointerOverUI(3));
}

// Uses plain TEST because it makes its own engines. The inner scope destroys the first before the
// second is built; a query that outlived its engine would still answer true here.
TEST(PointerOverUIAcrossRuns, ANewEngineStartsWithoutTheOldQuery) {
    {
        engine::Engine first;
        Input::SetPointerOverUIQuery([](int) { return true; });
        EXPECT_TRUE(Input::IsPointerOverUI());
    }
    engine::Engine second;
    EXPECT_FALSE(Input::IsPointerOverUI());
}

}  // namespace
