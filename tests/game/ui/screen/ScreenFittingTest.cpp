/*
 * Checks how the interface and the window adapt to the screen: panels inside a phone's safe area,
 * the limits on a desktop window's shape, the size of the first window and the switch to and from
 * full screen. Tests typically describe a device and display through Application and Screen, add
 * the component, let frames or seconds pass and read the result back from Screen or from a panel's
 * rectangle. That state is static, so the description has to be in place before the component's
 * first frame. Two tests install a resolution handler to see exactly what is requested.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../UiTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/save/PrefKeys.h"
#include "game/ui/UiKit.h"
#include "game/ui/screen/ForceAspectRatio.h"
#include "game/ui/screen/FullScreenToggle.h"
#include "game/ui/screen/InitialWindowResolution.h"
#include "game/ui/screen/MobileSafeArea.h"

namespace {

using engine::GameObject;
using engine::Screen;
using engine::Vector2;

// ---- the safe area ----

class SafeArea : public ui_test::UiTest {
protected:
    // A notched phone on its side: 132 pixels lost on either side, 63 at the bottom for the home bar.
    void NotchedPhone() {
        engine::Application::SetDeviceKind(engine::DeviceKind::Handheld);
        SetScreen(2340, 1080);
        Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
        // The rectangle is x, y, width, height with y counted from the bottom: 2340 - 2 * 132 =
        // 2076 and 1080 - 63 = 1017.
        Screen::SetSafeArea({132, 63, 2076, 1017});
    }
    // The component sits on the canvas and moves the child "Safe". That child starts out stretched
    // over the whole canvas, so an inset seen later comes from the component.
    MobileSafeArea& Build(const char* name, bool ignoreVertical = true) {
        engine::BuildScope scope;
        GameObject& canvas = UiKit::Canvas(name, 0);
        UiKit::Rect(canvas).Stretch();
        GameObject& safe = UiKit::Node("Safe", &canvas.transform());
        UiKit::Rect(safe).Stretch();
        MobileSafeArea& fit = canvas.AddComponent<MobileSafeArea>();
        fit.ignoreVertical = ignoreVertical;
        fit.safeAreaTransforms = {&UiKit::Rect(safe)};
        return fit;
    }
    static engine::UiRect PanelOnScreen(const MobileSafeArea& fit) {
        // Layout is brought up to date first, so the rectangle reflects what the component set
        // during the last frame.
        engine::UiSystem::UpdateLayout();
        return fit.safeAreaTransforms.front()->ScreenRect();
    }
};

TEST_F(SafeArea, OnANotchedPhoneThePanelKeepsClearOfTheNotchAndKeepsTheFullHeight) {
    NotchedPhone();
    MobileSafeArea& fit = Build("Hud");
    Frame();
    const engine::UiRect onScreen = PanelOnScreen(fit);
    // Half a pixel of slack allows for rounding between canvas units and pixels.
    EXPECT_NEAR(onScreen.x, 132, 0.5f);
    EXPECT_NEAR(onScreen.width, 2076, 0.5f);
    // Build ignores the vertical by default, so the 63 pixels of the home bar are not taken off.
    EXPECT_NEAR(onScreen.y, 0, 0.5f);
    EXPECT_NEAR(onScreen.height, 1080, 0.5f);
    EXPECT_TRUE(MobileSafeArea::isLandscape());
}

TEST_F(SafeArea, WithTheVerticalTooItAlsoClearsTheHomeBar) {
    NotchedPhone();
    MobileSafeArea& fit = Build("Hud", /*ignoreVertical=*/false);
    Frame();
    const engine::UiRect onScreen = PanelOnScreen(fit);
    // From 63 up, a height of 1017 reaches 1080, so only the bottom edge moves.
    EXPECT_NEAR(onScreen.y, 63, 0.5f);
    EXPECT_NEAR(onScreen.height, 1017, 0.5f);
}

TEST_F(SafeArea, TurningThePhoneIsToldAndANewSafeAreaRefitsEveryPanel) {
    NotchedPhone();
    MobileSafeArea& first = Build("Hud");
    MobileSafeArea& second = Build("Menu");
    Frame();
    int turns = 0;
    // Subscribed after the first frame, so that anything announced during the initial fit is not
    // counted as a turn.
    engine::Subscription heard = MobileSafeArea::onOrientationChange().Subscribe([&] { ++turns; });

    SetScreen(1080, 2340);
    Screen::SetOrientation(engine::ScreenOrientation::Portrait);
    // Upright, the safe area takes 100 pixels off the top and the bottom but spans the full width.
    // Both panels must therefore lose the 132 pixel side inset they had before.
    Screen::SetSafeArea({0, 100, 1080, 2140});
    Frame();
    EXPECT_EQ(turns, 1);
    EXPECT_FALSE(MobileSafeArea::isLandscape());
    EXPECT_EQ(MobileSafeArea::lastResolution(), Vector2(1080, 2340));
    for (MobileSafeArea* fit : {&first, &second}) {
        const engine::UiRect onScreen = PanelOnScreen(*fit);
        EXPECT_NEAR(onScreen.x, 0, 0.5f);
        EXPECT_NEAR(onScreen.width, 1080, 0.5f);
    }
    Frame();
    EXPECT_EQ(turns, 1) << "told once per turn";
}

TEST_F(SafeArea, OnADesktopAWindowResizeIsTold) {
    engine::Application::SetDeviceKind(engine::DeviceKind::Desktop);
    Build("Hud");
    Frame();
    int resizes = 0;
    engine::Subscription heard = MobileSafeArea::onResolutionChange().Subscribe([&] { ++resizes; });
    // No orientation is set on the desktop; 900 x 1200 counts as upright because it is taller than
    // wide.
    SetScreen(900, 1200);
    Frame();
    EXPECT_EQ(resizes, 1);
    EXPECT_FALSE(MobileSafeArea::isLandscape());
    SetScreen(1600, 900);
    // The second frame has no new size, so a count still at 2 shows that one resize is told once.
    Frames(2);
    EXPECT_EQ(resizes, 2);
    EXPECT_TRUE(MobileSafeArea::isLandscape());
}

TEST_F(SafeArea, TheRegistryKeepsTheLiveOnesOfThisRunOnly) {
    NotchedPhone();
    MobileSafeArea& first = Build("Hud");
    MobileSafeArea& second = Build("Menu");
    Frame();
    // The registry lists components in the order they were built, and this comparison depends on
    // that order.
    EXPECT_EQ(MobileSafeArea::helpers(), (std::vector<MobileSafeArea*>{&first, &second}));
    // SafeAreaSize is in canvas units, not pixels, so the check compares shares: 2076 / 2340 is
    // about 0.887 of the canvas width.
    EXPECT_NEAR(MobileSafeArea::SafeAreaSize().x, MobileSafeArea::CanvasSize().x * 2076.0f / 2340.0f, 0.5f);
    engine::Destroy(first.gameObject());
    Frame();
    EXPECT_EQ(MobileSafeArea::helpers(), (std::vector<MobileSafeArea*>{&second}));

    Restart();
    // The registry and the sizes are static and would otherwise carry over into the next run, with
    // pointers to components that are gone.
    EXPECT_TRUE(MobileSafeArea::helpers().empty());
    EXPECT_FALSE(MobileSafeArea::screenChangeVarsInitialized());
    EXPECT_EQ(MobileSafeArea::CanvasSize(), Vector2(0));
}

// ---- the window aspect clamp ----

TEST(AspectClamp, AWindowOutsideFourThirdsToSixteenNinthsComesBackToTheNearerBound) {
    struct Case {
        int width, height, wantWidth, wantHeight;
    };
    // Each correction shrinks one side and keeps the other. 2560 x 1080 is 2.37, too wide, so the
    // width becomes 1080 * 16 / 9 = 1920. 1200 x 1000 is 1.2, too tall, so the height becomes 1200
    // / 1.3333 = 900. Sizes inside the limits or exactly on one, such as 1024 x 768, stay as they
    // are.
    for (const Case& c : std::vector<Case>{{2560, 1080, 1920, 1080},
                                           {1200, 1000, 1200, 900},
                                           {1600, 1000, 1600, 1000},
                                           {1280, 720, 1280, 720},
                                           {1024, 768, 1024, 768},
                                           {800, 1000, 800, 600}}) {
        int width = c.width, height = c.height;
        // Corrected changes both arguments in place, hence the copies of the case's values.
        ForceAspectRatio::Corrected(width, height, 1.3333334f, 1.7777778f);
        EXPECT_EQ(width, c.wantWidth) << c.width << " x " << c.height;
        EXPECT_EQ(height, c.wantHeight) << c.width << " x " << c.height;
    }
    int width = 2560, height = 1080;
    ForceAspectRatio::Corrected(width, height, 1.7777778f, 1.3333334f);  // bounds given the wrong way round
    EXPECT_EQ(width, 1920);
}

class WindowShape : public ui_test::UiTest {
protected:
    // 1280 x 720 is 16:9 and within the limits, so nothing is corrected until a test changes the
    // size. This constructor does not run again on Restart, so tests that restart set the device
    // kind themselves.
    WindowShape() {
        engine::Application::SetDeviceKind(engine::DeviceKind::Desktop);
        SetScreen(1280, 720);
    }
};

TEST_F(WindowShape, AWindowDraggedTooWideIsNarrowedOnceTheDragEnds) {
    ForceAspectRatio& clamp = GameObject::Create("Window").AddComponent<ForceAspectRatio>();
    // The clamp gets to know the starting size first, so the SetSize below counts as a change made
    // by the user.
    Frames(2);
    Screen::SetSize(2000, 1080);
    Frame();
    EXPECT_TRUE(engine::Log::Contains("user changed width"));
    EXPECT_TRUE(clamp.isReseting);
    Seconds(0.3f);
    Screen::SetSize(2560, 1080);  // still dragging
    // 0.9 seconds have passed since the first change but only 0.6 since the second, so the wait
    // must run from the latest change. The correction is due by 1.2 seconds after it.
    Seconds(0.6f);
    EXPECT_EQ(Screen::width(), 2560) << "no correction while the size keeps changing";
    Seconds(0.6f);
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    // The clamp records its own result as the last size, so the correction is not mistaken for
    // another drag.
    EXPECT_EQ(clamp.lastWidth, 1920);
    Seconds(0.6f);
    EXPECT_FALSE(clamp.isReseting);
}

TEST_F(WindowShape, ATooTallWindowIsLoweredAndFullScreenIsLeftAlone) {
    GameObject::Create("Window").AddComponent<ForceAspectRatio>();
    Frames(2);
    // Both sides differ from 1280 x 720, but at 1.2 the window is too tall, so the height is the
    // side that is cut and named in the log.
    Screen::SetSize(1200, 1000);
    Seconds(1.5f);
    EXPECT_EQ(Screen::width(), 1200);
    EXPECT_EQ(Screen::height(), 900);
    EXPECT_TRUE(engine::Log::Contains("user changed height"));

    // A window of this size would be narrowed to 1920. Two seconds is longer than that correction
    // takes in the test above.
    Screen::SetResolution(2560, 1080, true);
    Seconds(2.0f);
    EXPECT_EQ(Screen::width(), 2560) << "full screen keeps the display's shape";
}

TEST_F(WindowShape, PhonesAreNeverReshaped) {
    engine::Application::SetDeviceKind(engine::DeviceKind::Handheld);
    GameObject::Create("Window").AddComponent<ForceAspectRatio>();
    Frames(2);
    // 2340 / 1080 is about 2.17, well outside the desktop limits, so an unchanged width shows that
    // the device kind decides.
    Screen::SetSize(2340, 1080);
    Seconds(2.0f);
    EXPECT_EQ(Screen::width(), 2340);
}

// ---- first window size and full screen ----

TEST_F(WindowShape, TheFirstStartOpensThreeQuartersOfTheDisplayOnce) {
    // Three quarters of 1920 x 1080 is 1440 x 810.
    Screen::SetCurrentResolution({1920, 1080, 60});
    Screen::SetResolutions({{1280, 720, 60}, {1920, 1080, 60}});
    GameObject::Create("FirstWindow").AddComponent<InitialWindowResolution>();
    Frame();
    EXPECT_EQ(Screen::width(), 1440);
    EXPECT_EQ(Screen::height(), 810);
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::initialWindowResolutionSet), 1);

    // The stored mark survives the restart, so the second start must leave the window at the size
    // set below.
    Restart();
    engine::Application::SetDeviceKind(engine::DeviceKind::Desktop);
    SetScreen(1000, 700);  // the learner's own size
    GameObject::Create("FirstWindow").AddComponent<InitialWindowResolution>();
    Frame();
    EXPECT_EQ(Screen::width(), 1000);
}

TEST_F(WindowShape, AHighDensityDisplayCountsInPixels) {
    // The window layer gives the display in pixels, with two of them to each screen unit.
    Screen::SetCurrentResolution({2880, 1800, 60});
    Screen::SetResolutions({{1440, 900, 60}, {2880, 1800, 60}});
    // The scale must not enter the sum: 2880 * 0.75 = 2160 and 1800 * 0.75 = 1350, neither halved
    // nor doubled.
    Screen::SetDisplayScale(2);
    GameObject::Create("FirstWindow").AddComponent<InitialWindowResolution>();
    Frame();
    EXPECT_EQ(Screen::width(), 2160);
    EXPECT_EQ(Screen::height(), 1350);
}

TEST_F(WindowShape, TheFirstWindowIsNeverLargerThanWhatTheDesktopsPanelsLeave) {
    struct Case {
        engine::Resolution display;
        engine::DisplayArea usable;
        int width, height;
    };
    // Three quarters of the display is the starting point, scaled down in proportion if the usable
    // area is smaller. 1366 x 768 gives 1024 x 576, which fits. 1920 x 1080 gives 1440 x 810,
    // limited by the width of 1200 to 1200 x 675. 1280 x 1024 gives 960 x 768, limited by the
    // height of 600 to 750 x 600.
    for (const Case& c : std::vector<Case>{{{1366, 768, 60}, {0, 0, 1366, 740}, 1024, 576},
                                           {{1920, 1080, 60}, {0, 0, 1200, 1000}, 1200, 675},
                                           {{1280, 1024, 75}, {0, 0, 1280, 600}, 750, 600}}) {
        Restart();
        engine::Application::SetDeviceKind(engine::DeviceKind::Desktop);
        // Preferences survive Restart, so without this the second and third cases would count as
        // later starts and keep their size.
        engine::Preferences::DeleteKey(PrefKeys::initialWindowResolutionSet);
        Screen::SetCurrentResolution(c.display);
        Screen::SetUsableArea(c.usable);
        int refresh = 0;
        // The handler takes the place of the window layer and has to apply the size and state
        // itself, because the checks below read them from Screen. It also catches the refresh
        // rate.
        Screen::SetResolutionHandler([&](int w, int h, bool full, int hz) {
            Screen::SetSize(w, h);
            Screen::SetFullScreenState(full);
            refresh = hz;
        });
        GameObject::Create("FirstWindow").AddComponent<InitialWindowResolution>();
        Frame();
        EXPECT_EQ(Screen::width(), c.width) << c.display.width << " x " << c.display.height;
        EXPECT_EQ(Screen::height(), c.height) << c.display.width << " x " << c.display.height;
        EXPECT_EQ(refresh, c.display.refreshRate) << "the display's own rate";
    }
}

TEST_F(WindowShape, WithoutAWindowTheScreenIsTheDisplay) {
    // With only a screen size given, the display is taken to be that size at 60 Hz, with a single
    // mode, no space lost to panels and a scale of 1.
    SetScreen(1000, 700);
    EXPECT_EQ(Screen::currentResolution(), (engine::Resolution{1000, 700, 60}));
    EXPECT_EQ(Screen::resolutions(), (std::vector<engine::Resolution>{{1000, 700, 60}}));
    EXPECT_EQ(Screen::usableArea(), (engine::DisplayArea{0, 0, 1000, 700}));
    EXPECT_EQ(Screen::displayScale(), 1.0f);
}

TEST_F(WindowShape, AWideDisplayInPixelsIsNotDoubled) {
    Screen::SetCurrentResolution({3840, 2160, 60});
    Screen::SetResolutions({{1920, 1080, 60}, {3840, 2160, 60}});
    Screen::SetResolution(3840, 2160, true);  // started in full screen, with no window known
    FullScreenToggle& toggle = GameObject::Create("FullScreen").AddComponent<FullScreenToggle>();
    Frame();
    // With no earlier window to return to, the toggle falls back on three quarters of the display:
    // 3840 x 2160 gives 2880 x 1620. The half-size mode in the list must not change that.
    toggle.SwitchToWindowed();
    EXPECT_EQ(Screen::width(), 2880);
    EXPECT_EQ(Screen::height(), 1620);
    EXPECT_FALSE(Screen::fullScreen());
}

TEST_F(WindowShape, TheToggleSwitchesAndItsIconShowsTheState) {
    Screen::SetCurrentResolution({1920, 1080, 60});
    GameObject& holder = GameObject::Create("FullScreen");
    GameObject& windowed = GameObject::Create("WindowedIcon", &holder.transform());
    GameObject& full = GameObject::Create("FullIcon", &holder.transform());
    FullScreenToggle& toggle = holder.AddComponent<FullScreenToggle>();
    toggle.windowedIcon = &windowed;
    toggle.fullscreenIcon = &full;
    // The icons were assigned after the component was added, so switching the holder off and on
    // makes the toggle set them for the current state.
    holder.SetActive(false);
    holder.SetActive(true);
    EXPECT_TRUE(windowed.activeSelf());
    EXPECT_FALSE(full.activeSelf());

    toggle.ToggleFullScreen();
    Frame();
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_TRUE(full.activeSelf());
    EXPECT_FALSE(windowed.activeSelf());

    toggle.ToggleFullScreen();
    Frame();
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_EQ(Screen::width(), 1280) << "back to the window the learner had";
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_TRUE(windowed.activeSelf());
}

TEST_F(WindowShape, StartedInFullScreenTheToggleGoesBackToTheWindowOfTheLastRun) {
    Screen::SetCurrentResolution({1920, 1080, 60});
    Screen::SetResolution(1920, 1080, true);
    EXPECT_EQ(Screen::windowedSize(), (engine::WindowSize{})) << "no window known yet";
    // The remembered size wins over the three-quarter fallback, which would give 1440 x 810 on
    // this display.
    Screen::SetWindowedSize({1200, 700});  // what the window layer kept from the last run
    FullScreenToggle& toggle = GameObject::Create("FullScreen").AddComponent<FullScreenToggle>();
    Frame();
    toggle.ToggleFullScreen();
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_EQ(Screen::width(), 1200);
    EXPECT_EQ(Screen::height(), 700);
}

TEST_F(WindowShape, FullScreenAsksForTheDesktopsOwnModeAndRate) {
    Screen::SetCurrentResolution({2560, 1440, 144});
    struct Request {
        int width, height;
        bool fullScreen;
        int refreshRate;
        // Lets the whole list be compared at once, so the number and order of requests are checked
        // as well as their values.
        bool operator==(const Request&) const = default;
    };
    std::vector<Request> asked;
    Screen::SetResolutionHandler([&](int w, int h, bool full, int hz) {
        asked.push_back({w, h, full, hz});
        // In full screen the handler reports the desktop's size whatever was asked, so a wrong
        // request shows up only in the recorded list.
        Screen::SetSize(full ? 2560 : w, full ? 1440 : h);
        Screen::SetFullScreenState(full);
    });
    FullScreenToggle& toggle = GameObject::Create("FullScreen").AddComponent<FullScreenToggle>();
    Frame();
    toggle.SwitchToFullScreen();
    // By now Screen reports 2560 x 1440. Remembering that on the second press would lose the 1280
    // x 720 window expected in the last request.
    toggle.SwitchToFullScreen();  // pressed twice: still the learner's window to come back to
    toggle.SwitchToWindowed();
    EXPECT_EQ(asked, (std::vector<Request>{
                         {2560, 1440, true, 144}, {2560, 1440, true, 144}, {1280, 720, false, 144}}));
}

TEST_F(WindowShape, OnAPhoneTheToggleHidesItself) {
    // Overrides the desktop kind set by the fixture, and must come before the component is added.
    // The whole holder is hidden, not just an icon.
    engine::Application::SetDeviceKind(engine::DeviceKind::Handheld);
    GameObject& holder = GameObject::Create("FullScreen");
    holder.AddComponent<FullScreenToggle>();
    Frame();
    EXPECT_FALSE(holder.activeSelf());
}

}  // namespace
