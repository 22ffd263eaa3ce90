#pragma once

// The game's window and its OpenGL ES 3.0 context (desktop OpenGL 3.3 core where ES is missing; the same
// GLSL ES shaders run on both). Headless runs open the window on SDL's offscreen video driver, which
// renders through EGL with no display at all.
//
// The window is the screen's window layer: it reads the display it is on (its mode, modes, usable area and
// pixel density) into Screen when it opens and whenever the window moves to another display or the
// display changes; SyncScreen() (the renderer calls it every frame) tells Screen the drawable size in
// pixels and the full-screen state, and carries out Screen::SetResolution requests. A visible window fits
// the display's usable area, centred on it when it opens, and can be made no smaller than
// kMinimumWindowSize (engine/platform/Screen.h).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/Screen.h"
#include "engine/platform/WindowFit.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

enum class GraphicsApi { Auto, OpenGLES, DesktopGL };

struct WindowOptions {
    std::string title = "Bowline";
    int width = 1280;  // in screen units; the drawable may have more pixels on high-DPI screens
    int height = 720;
    // Above 0: the window opens at this fraction of the display's own size instead of width x height.
    float displayFraction = 0;
    bool fullScreen = false;
    // Open where the window of the last run was (size, position, full screen; see WindowMemory.h), when
    // there was one; it is brought inside the display when it no longer fits there.
    bool recall = false;
    // Keep this window's place for the next run.
    bool remember = false;
    // No visible window: SDL's offscreen driver unless SDL_VIDEODRIVER names another.
    bool headless = false;
    bool vsync = true;
    // Edge smoothing of the window's own frame buffer: samples per pixel, 0 for none, or kAutoSamples for
    // what the driver affords (4 on a graphics card, none on a software rasteriser, where the renderer
    // smooths edges in one cheap pass instead).
    int multisamples = kAutoSamples;
    static constexpr int kAutoSamples = -1;
    static constexpr int kGraphicsCardSamples = 4;
    GraphicsApi api = GraphicsApi::Auto;
};

class Window {
public:
    // Opens the window with its context made current; none (with the reason logged) when it cannot.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size in screen units (what SDL's mouse positions are in) and in pixels (what the renderer draws).
    Vector2 size() const;
    Vector2 drawableSize() const;
    float pixelRatio() const;

    bool fullScreen() const { return _fullScreen; }
    void SetFullScreen(bool fullScreen);
    bool headless() const { return _headless; }
    void SetTitle(const std::string& title);

    bool isGles() const { return _gles; }
    const std::string& glVersion() const { return _glVersion; }
    const std::string& glRenderer() const { return _glRenderer; }
    int multisamples() const { return _multisamples; }
    // True when the driver draws on the processor (Mesa's llvmpipe and softpipe and the like): every
    // pixel shaded costs processor time, so the renderer spends fewer on each frame.
    bool softwareRasterizer() const { return _softwareRasterizer; }

    void MakeCurrent();
    // Shows the frame drawn into the window's back buffer.
    void Swap();
    SDL_Window* sdlWindow() const { return _window; }

    // Brings the running engine's Screen up to date with this window.
    void SyncScreen();
    // Follows the window and the displays: the frame loop hands every SDL event on.
    void HandleEvent(const SDL_Event& event);
    // The window's inside on the desktop, in screen units, and what the window manager draws around it.
    DisplayArea area() const;
    WindowFrame frame() const;
    // The screen size of a run without a window (Screen::SetSize; kept for the app's headless set-up).
    static void SetScreenSize(Vector2 pixels);

private:
    Window() = default;
    // A window and context of this kind; false (with the reason in lastError) when the driver refuses.
    bool TryContext(bool gles, int samples, const WindowOptions& options, const DisplayArea& area,
                    uint32_t flags, std::string& lastError);
    void CloseContext();
    void SyncScreenSize();
    void ReadDisplay();
    DisplayArea UsableArea() const;
    void Place(const DisplayArea& area, bool always = false);
    void CarryOut(int width, int height, bool fullScreen);
    void BringInside();
    void PlaceOnceFramed();
    void Remember();
    SDL_Window* _window = nullptr;
    // The window's inside the last time it was in a window (what leaving full screen returns to).
    DisplayArea _windowed;
    // Until the window manager has framed the new window, its place is set again once the frame is known.
    enum class Placement { Done, Centre, Inside } _placement = Placement::Done;
    unsigned _placementDeadline = 0;  // SDL ticks
    bool _remember = false;
    std::string _displaySummary;  // what was last logged about the display
    void* _context = nullptr;
    bool _fullScreen = false;
    bool _headless = false;
    bool _gles = true;
    int _multisamples = 0;
    bool _softwareRasterizer = false;
    std::string _glVersion;
    std::string _glRenderer;
};

}  // namespace engine
