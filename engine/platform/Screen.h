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

// What the game draws into: the size of the window's drawable area, its density, the part not covered by
// notches and rounded corners, the orientation and the full-screen state. The window layer keeps these up
// to date with the setters below; the interface reads them. The values belong to the running engine; with
// none the getters give the defaults (1280 x 720 at 96 dpi, windowed).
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
    // The display's own mode and every mode it supports (largest last, as displays list them).
    static Resolution currentResolution();
    static std::vector<Resolution> resolutions();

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
    static void SetCurrentResolution(Resolution resolution);
    static void SetResolutions(std::vector<Resolution> resolutions);
};

}  // namespace engine
