/*
 * Checks the arithmetic that places a window on a display, and the memory that brings it back on
 * the next run. The placement functions take plain rectangles, so their tests need no window or
 * engine: the rectangles describe the window's content, and the frame's borders are added around
 * it when fitting. The memory tests write through the preferences store in a temporary folder and
 * rebuild the engine to stand for a new run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/platform/WindowFit.h"
#include "engine/platform/WindowMemory.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

using engine::DisplayArea;
using engine::WindowFrame;
using engine::WindowSize;

namespace {

// Gives failure messages a readable form, such as "1024x576 at 171,96".
std::string Text(const DisplayArea& a) {
    return std::to_string(a.width) + "x" + std::to_string(a.height) + " at " + std::to_string(a.x) + "," +
           std::to_string(a.y);
}

// A window manager's title bar and borders, as openbox draws them.
constexpr WindowFrame kFramed{20, 1, 5, 1};

TEST(WindowFit, TheFirstWindowIsCentredOnTheUsableAreaAndNeverLargerThanIt) {
    struct Case {
        const char* what;
        WindowSize wanted;
        DisplayArea usable;
        WindowFrame frame;
        DisplayArea placed;
    };
    // In the framed laptop case the outer size is 1026 x 601, so its corner is at 170, 83 after
    // rounding down, and the content starts 1 further right and 20 lower, at 171, 103. In the
    // shrunk case the frame leaves 1364 x 715; height is the tighter limit, and 715 * 16 / 9 gives
    // a width of 1271. An empty display area means unknown, and the wanted size is kept at 0, 0.
    const std::vector<Case> cases{
        {"laptop, no frame", {1024, 576}, {0, 0, 1366, 768}, {}, {171, 96, 1024, 576}},
        {"laptop, framed: the frame is centred",
         {1024, 576},
         {0, 0, 1366, 768},
         kFramed,
         {171, 103, 1024, 576}},
        {"panels above and below", {1440, 810}, {0, 32, 1920, 1000}, {}, {240, 127, 1440, 810}},
        {"a second display to the right", {1440, 810}, {1920, 0, 1920, 1080}, {}, {2160, 135, 1440, 810}},
        // A display smaller than the wanted window: as large as fits, in the wanted shape.
        {"too large: shrunk, shape kept", {1600, 900}, {0, 0, 1366, 740}, kFramed, {47, 20, 1271, 715}},
        {"too wide only", {2000, 500}, {0, 0, 1000, 800}, {}, {0, 275, 1000, 250}},
        {"the display not known", {1280, 720}, {}, {}, {0, 0, 1280, 720}},
    };
    for (const Case& c : cases) {
        const DisplayArea placed = engine::CentredWindow(c.wanted, c.usable, c.frame);
        EXPECT_EQ(placed, c.placed) << c.what << ": " << Text(placed);
    }
}

TEST(WindowFit, AWindowOutsideItsDisplayComesBackTheShortestWay) {
    struct Case {
        const char* what;
        DisplayArea window;
        DisplayArea usable;
        WindowFrame frame;
        DisplayArea kept;
    };
    // Only the axis that sticks out moves, and only as far as needed: past the right edge, x
    // becomes 1920 - 1 - 800 = 1119 while y stays 100. A window too big for the display is shrunk
    // in shape first and then moved, so the laptop case ends at x = 1366 - 1 - 1271 = 94. With an
    // unknown display even negative positions are left alone.
    const std::vector<Case> cases{
        {"inside: unchanged", {100, 100, 800, 600}, {0, 0, 1920, 1080}, kFramed, {100, 100, 800, 600}},
        {"past the right edge", {1500, 100, 800, 600}, {0, 0, 1920, 1080}, kFramed, {1119, 100, 800, 600}},
        {"title bar under the top panel",
         {100, 10, 800, 600},
         {0, 32, 1920, 1000},
         kFramed,
         {100, 52, 800, 600}},
        {"on a display that was unplugged",
         {2500, 300, 1440, 810},
         {0, 0, 1920, 1080},
         {},
         {480, 270, 1440, 810}},
        {"from a large monitor to a laptop",
         {240, 135, 1440, 810},
         {0, 0, 1366, 740},
         kFramed,
         {94, 20, 1271, 715}},
        {"the display not known", {-50, -50, 800, 600}, {}, {}, {-50, -50, 800, 600}},
    };
    for (const Case& c : cases) {
        const DisplayArea kept = engine::KeptInside(c.window, c.usable, c.frame);
        EXPECT_EQ(kept, c.kept) << c.what << ": " << Text(kept);
    }
}

TEST(WindowFit, TheSmallestWindowIsTheReadableMinimumUnlessTheDisplayIsSmaller) {
    EXPECT_EQ(engine::MinimumWindowSize({0, 0, 1366, 768}, kFramed), engine::kMinimumWindowSize);
    // Each axis is limited separately and the shape is not kept: the width drops to 800 - 2 = 798,
    // while the 575 rows left inside the frame still hold the full minimum height of 540.
    EXPECT_EQ(engine::MinimumWindowSize({0, 0, 800, 600}, kFramed), (WindowSize{798, 540}));
    EXPECT_EQ(engine::MinimumWindowSize({0, 0, 1024, 500}, {}), (WindowSize{960, 500}));
    EXPECT_EQ(engine::MinimumWindowSize({}, {}), engine::kMinimumWindowSize);
}

// The window's place is kept in the preferences store, across runs.
class WindowMemory : public testing_support::EngineTest {
protected:
    // The base class is built first and data before this body runs, so both the engine and the
    // folder exist here.
    WindowMemory() { engine::Application::SetPersistentDataPath(data.path().string()); }
    // Destroys the old engine before building the next, so two never overlap, then points the new
    // one at the same folder so that it finds the old preferences.
    void Restart() {
        engine.reset();
        // The name before :: is looked up among namespaces and types only, so this still means the
        // namespace although an object called engine is in scope.
        engine = std::make_unique<engine::Engine>();
        engine::Application::SetPersistentDataPath(data.path().string());
    }
    testing_support::TempDir data;
};

TEST_F(WindowMemory, TheWindowOfTheLastRunComesBack) {
    EXPECT_FALSE(engine::RecalledWindow()) << "a first start has none";
    engine::RememberWindow({{300, 200, 1280, 720}, false});
    // The second call must replace the first; x = 310 and the true flag tell them apart.
    engine::RememberWindow({{310, 200, 1280, 720}, true});
    // Without the restart, a value merely held in memory would pass too.
    Restart();
    EXPECT_EQ(engine::RecalledWindow(), (engine::RememberedWindow{{310, 200, 1280, 720}, true}));
}

TEST_F(WindowMemory, WhatIsNotAWindowIsNotBroughtBack) {
    struct Case {
        const char* what;
        int width;
        bool dropHeight;
    };
    for (const Case& c : std::vector<Case>{{"no width", 0, false}, {"a key missing", 800, true}}) {
        // Starts each case from a complete, valid record, so that the one thing spoiled below is
        // the sole reason for refusal. In the second case the width is rewritten with the same
        // 800, and only the missing height counts.
        engine::RememberWindow({{0, 0, 800, 600}, false});
        engine::Preferences::SetInt(engine::WindowMemoryKeys::width, c.width);
        if (c.dropHeight) engine::Preferences::DeleteKey(engine::WindowMemoryKeys::height);
        // Drops the warning of the previous case, which would otherwise satisfy the check below.
        engine::Log::Clear();
        EXPECT_FALSE(engine::RecalledWindow()) << c.what;
        EXPECT_TRUE(engine::Log::Contains(
            engine::LogLevel::Warning, "The remembered window is not a window; it opens as on a first start"))
            << c.what;
    }
}

}  // namespace
