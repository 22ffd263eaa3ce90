#pragma once

#include <functional>
#include <vector>

namespace engine {

// A rectangle on the screen in pixels, measured like every screen position in the engine: from the
// bottom-left corner, y growing up (see engine/input/Input.h).
struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool operator==(const ScreenRect&) const = default;
};

enum class ScreenOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;  // Hz
    bool operator==(const Resolution&) const = default;
};

// A rectangle of the desktop, as the desktop lays out its displays: from the top-left corner of the first
// display, y growing down.
struct DisplayArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const DisplayArea&) const = default;
};

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The smallest the learner can make the game's window, in screen units (pixels on an ordinary display,
// several pixels each on a high-density one). The interface is laid out for 1280 x 720 and scaled with the
// window, so at this size its smallest text is still readable; a display whose usable area is smaller
// still gets a window that fits it.
inline constexpr WindowSize kMinimumWindowSize{960, 540};

// What the game draws into: the size of the window's drawable area, its density, the part not covered by
// notches and rounded corners, the orientation and the full-screen state. The window layer keeps these up
// to date with the setters below; the interface reads them. The values belong to the running engine; with
// none the getters give the defaults (1280 x 720 at 96 dpi, windowed).
//
// The display values (its mode, its modes, its usable area, its scale) describe the display the window is
// on, in pixels, as the window layer reads them from the system. A run without a window layer (headless)
// has no display of its own: there the screen is the display, whole and usable.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // The safe area set by the window layer; the whole screen when none was set.
    static ScreenRect safeArea();
    // The one set by the window layer; otherwise LandscapeLeft when the screen is at least as wide as high,
    // else Portrait.
    static ScreenOrientation orientation();
    static bool fullScreen();
    // The size in pixels of the learner's window when not in full screen; in full screen, of the window that
    // leaving it returns to (none, 0 x 0, when no window layer knows one).
    static WindowSize windowedSize();
    // The display's own mode (the desktop's size and refresh rate) and every mode it supports, smallest
    // first, largest last.
    static Resolution currentResolution();
    static std::vector<Resolution> resolutions();
    // The part of the display that windows may use: the whole display less the desktop's panels and docks.
    static DisplayArea usableArea();
    // Pixels per screen unit of the window: 1 on an ordinary display, 2 on a typical high-density one.
    static float displayScale();

    // --- Requests from the game ---
    // Asks for a window of width x height pixels, full screen or not. The window layer carries it out
    // (and reports the result through the setters); with no window layer listening (headless runs) the
    // request simply takes effect. A size that is not positive is refused with a warning.
    static void SetResolution(int width, int height, bool fullScreen, int refreshRate = 0);
    static void SetFullScreen(bool fullScreen);

    // --- The window layer ---
    using ResolutionHandler = std::function<void(int width, int height, bool fullScreen, int refreshRate)>;
    static void SetResolutionHandler(ResolutionHandler handler);
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(ScreenRect area);
    static void ClearSafeArea();
    static void SetOrientation(ScreenOrientation orientation);
    static void SetFullScreenState(bool fullScreen);
    static void SetWindowedSize(WindowSize size);
    static void SetCurrentResolution(Resolution resolution);
    static void SetResolutions(std::vector<Resolution> resolutions);
    static void SetUsableArea(DisplayArea area);
    static void SetDisplayScale(float pixelsPerUnit);
};

}  // namespace engine
