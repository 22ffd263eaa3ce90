/*
 * Checks the screen state that game code reads, and how it reacts to size reports, resolution
 * requests and explicit overrides. Requests go through SetResolution, while SetSize states the
 * size that really applies; an installed handler stands between the two. The tests start from the
 * 1280 x 720 windowed state that the shared fixture provides.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "support/EngineTest.h"

using engine::Resolution;
using engine::Screen;
using engine::ScreenOrientation;
using engine::ScreenRect;

namespace {

using ScreenTest = testing_support::EngineTest;

TEST_F(ScreenTest, SafeAreaAndOrientationFollowTheSizeUntilSet) {
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_EQ(Screen::safeArea(), (ScreenRect{0, 0, 1280, 720}));
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);

    Screen::SetSize(1080, 2340);  // a phone held upright
    EXPECT_EQ(Screen::safeArea(), (ScreenRect{0, 0, 1080, 2340}));
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);

    // Rows 102 to 2232 of 2340 are usable, which leaves 108 at the far end.
    Screen::SetSafeArea({0, 102, 1080, 2130});  // below the notch, above the home bar
    Screen::SetOrientation(ScreenOrientation::PortraitUpsideDown);
    // One pixel wider, so that the size really changes and anything derived from it would be
    // worked out again; both explicit values must survive that.
    Screen::SetSize(1081, 2340);
    EXPECT_EQ(Screen::safeArea(), (ScreenRect{0, 102, 1080, 2130}));
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::PortraitUpsideDown);
    Screen::ClearSafeArea();
    // Clearing goes back to following the size, so the width is the current 1081 and not the 1080
    // from before the override.
    EXPECT_EQ(Screen::safeArea(), (ScreenRect{0, 0, 1081, 2340}));
}

// With no handler installed, the request itself becomes the new size and mode.
TEST_F(ScreenTest, ResolutionRequestTakesEffectWithoutAWindow) {
    Screen::SetResolution(800, 600, true);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    EXPECT_TRUE(Screen::fullScreen());
    Screen::SetFullScreen(false);
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_EQ(Screen::width(), 800);
}

TEST_F(ScreenTest, ResolutionRequestGoesToTheWindowLayer) {
    struct Request {
        int width, height;
        bool fullScreen;
        int refreshRate;
    };
    std::vector<Request> requests;
    Screen::SetResolutionHandler([&](int w, int h, bool full, int hz) {
        requests.push_back({w, h, full, hz});
        // With a handler installed, the size changes only through this call: 1920 x 1080 is asked
        // for and 960 x 540 is reported.
        Screen::SetSize(w / 2, h / 2);  // a window layer that could only get half of it
    });
    Screen::SetResolution(1920, 1080, false, 60);
    // An assertion that stops the test, because the lines below index the first element.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].width, 1920);
    EXPECT_EQ(requests[0].refreshRate, 60);
    EXPECT_EQ(Screen::width(), 960);  // what the window reported, not what was asked
    EXPECT_FALSE(Screen::fullScreen());
}

TEST_F(ScreenTest, NonsenseSizesAreRefused) {
    Screen::SetResolution(0, 600, false);
    // One bad dimension rejects the whole request, so the full screen flag that came with it must
    // not be applied either.
    Screen::SetResolution(800, -1, true);
    Screen::SetSize(-5, 5);
    Screen::SetDpi(-1);
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_EQ(Screen::dpi(), 96.0f);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "Screen resolution refused: 0 x 600"));
}

TEST_F(ScreenTest, DisplayModesAreWhatTheWindowLayerReports) {
    Screen::SetCurrentResolution({2560, 1440, 144});
    Screen::SetResolutions({{1280, 720, 60}, {2560, 1440, 144}});
    EXPECT_EQ(Screen::currentResolution(), (Resolution{2560, 1440, 144}));
    EXPECT_EQ(Screen::resolutions().back().width, 2560);
    Screen::SetDpi(220);
    EXPECT_EQ(Screen::dpi(), 220.0f);
}

}  // namespace
