#include "engine/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#if defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/WindowMemory.h"
#include "engine/render/GL.h"

namespace engine {

namespace {
// The game opens one window; a second would fight the first over the screen.
Window* s_openWindow = nullptr;

struct ContextAttempt {
    bool gles;
    int samples;
};

std::vector<ContextAttempt> Attempts(const WindowOptions& options, int samples) {
    std::vector<ContextAttempt> out;
    std::vector<bool> apis;
    if (options.api != GraphicsApi::DesktopGL) apis.push_back(true);
    if (options.api != GraphicsApi::OpenGLES) apis.push_back(false);
    for (bool gles : apis) {
        if (samples > 0) out.push_back({gles, samples});
        out.push_back({gles, 0});
    }
    return out;
}

bool IsSoftwareRasterizer(std::string renderer) {
    for (char& c : renderer) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "swiftshader", "software"}) {
        if (renderer.find(name) != std::string::npos) return true;
    }
    return false;
}

void SetContextAttributes(const ContextAttempt& attempt) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        attempt.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, attempt.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attempt.samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attempt.samples);
}

// Mesa's drivers are not made to be unloaded: every unload strands what the driver still held, and a leak
// checker can no longer tell whose memory it was. Once a context exists, the libraries that the driver
// brought in stay until the program ends, so closing and reopening a window (every render test does) reuses
// them.
void KeepGraphicsLibrariesLoaded() {
#if defined(__linux__)
    // Every window: a desktop GL context after an ES one may bring in libraries of its own.
    std::vector<std::string> loaded;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* names) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::vector<std::string>*>(names)->push_back(info->dlpi_name);
            return 0;
        },
        &loaded);
    // Outside the walk, which holds the loader's lock that dlopen may take.
    for (const std::string& name : loaded) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

DisplayArea AreaOf(const SDL_Rect& rect) {
    return {rect.x, rect.y, rect.w, rect.h};
}

DisplayArea UsableAreaOf(int display) {
    SDL_Rect rect{};
    if (SDL_GetDisplayUsableBounds(display, &rect) == 0 && rect.w > 0 && rect.h > 0) return AreaOf(rect);
    if (SDL_GetDisplayBounds(display, &rect) == 0) return AreaOf(rect);
    return {};
}

// The display that holds the middle of the area; the first display when none does (the one it was on
// has been unplugged).
int DisplayHolding(const DisplayArea& area) {
    const SDL_Point middle{area.x + area.width / 2, area.y + area.height / 2};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&middle, &bounds)) return i;
    }
    return 0;
}

// How long a new window waits for the window manager to frame it before its place is final.
constexpr unsigned kFramingMilliseconds = 2000;
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    if (s_openWindow) {
        Log::Error("A window is already open; the game has one window");
        return nullptr;
    }
    if (options.headless && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Could not start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    if (options.width <= 0 || options.height <= 0) {
        Log::Error("Window size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                   " is not a size");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }

    std::unique_ptr<Window> window(new Window());
    window->_headless = options.headless;
    window->_fullScreen = options.fullScreen;
    // A headless window is only a surface to draw into: it is neither placed nor remembered.
    DisplayArea area{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height};
    if (!options.headless) {
        std::optional<RememberedWindow> recalled;
        if (options.recall && Engine::Exists()) recalled = RecalledWindow();
        if (recalled) {
            const DisplayArea usable = UsableAreaOf(DisplayHolding(recalled->area));
            area = KeptInside(recalled->area, usable, {});
            window->_fullScreen = window->_fullScreen || recalled->fullScreen;
            window->_placement = Placement::Inside;
        } else {
            const DisplayArea usable = UsableAreaOf(0);
            WindowSize size{options.width, options.height};
            SDL_Rect bounds{};
            if (options.displayFraction > 0 && SDL_GetDisplayBounds(0, &bounds) == 0) {
                size = {static_cast<int>(std::floor(bounds.w * options.displayFraction)),
                        static_cast<int>(std::floor(bounds.h * options.displayFraction))};
            }
            area = CentredWindow(size, usable, {});
            window->_placement = Placement::Centre;
        }
        window->_windowed = area;
        window->_remember = options.remember;
        window->_placementDeadline = SDL_GetTicks() + kFramingMilliseconds;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.headless) flags |= SDL_WINDOW_HIDDEN;
    if (window->_fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    std::string lastError;
    auto openWith = [&](int samples, Uint32 windowFlags) {
        for (const ContextAttempt& attempt : Attempts(options, samples)) {
            if (window->TryContext(attempt.gles, attempt.samples, options, area, windowFlags, lastError))
                return true;
        }
        return false;
    };
    bool opened = false;
    if (options.multisamples < 0) {
        // Which driver it is shows only once a context exists: look with a hidden window and no samples,
        // keep it on a software rasteriser, and open again with samples on a graphics card.
        opened = openWith(0, flags | SDL_WINDOW_HIDDEN);
        if (opened && !window->_softwareRasterizer) {
            window->CloseContext();
            opened = openWith(WindowOptions::kGraphicsCardSamples, flags);
        } else if (opened && !options.headless) {
            SDL_ShowWindow(window->_window);
        }
    } else {
        opened = openWith(options.multisamples, flags);
    }
    if (!opened) {
        Log::Error("Could not open an OpenGL ES 3.0 or OpenGL 3.3 window: " + lastError);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }

    SDL_GL_SetSwapInterval(options.vsync && !options.headless ? 1 : 0);
    s_openWindow = window.get();
    Log::Info("Window " + std::to_string(area.width) + "x" + std::to_string(area.height) + " on " +
              window->_glVersion + " (" + window->_glRenderer + ")");
    if (!options.headless) window->ReadDisplay();
    return window;
}

bool Window::TryContext(bool gles, int samples, const WindowOptions& options, const DisplayArea& area,
                        uint32_t flags, std::string& lastError) {
    SetContextAttributes({gles, samples});
    _window = SDL_CreateWindow(options.title.c_str(), area.x, area.y, area.width, area.height, flags);
    if (!_window) {
        lastError = SDL_GetError();
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    bool recentEnough = false;
    if (_context) {
        int version = gl::ContextVersion();
        recentEnough = gl::ContextIsDesktopGL() ? version >= 33 : version >= 30;
        if (!recentEnough) lastError = "the driver gives OpenGL " + std::to_string(version);
    } else {
        lastError = SDL_GetError();
    }
    if (!recentEnough) {
        CloseContext();
        return false;
    }
    _gles = !gl::ContextIsDesktopGL();
    _multisamples = samples;
    _glVersion = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    _glRenderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    _softwareRasterizer = IsSoftwareRasterizer(_glRenderer);
    KeepGraphicsLibrariesLoaded();
    return true;
}

void Window::CloseContext() {
    if (_context) SDL_GL_DeleteContext(_context);
    _context = nullptr;
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
}

Window::~Window() {
    if (s_openWindow == this) s_openWindow = nullptr;
    if (_window && !_fullScreen && !(SDL_GetWindowFlags(_window) & SDL_WINDOW_MAXIMIZED)) _windowed = area();
    Remember();
    if (Engine::Exists()) Screen::SetResolutionHandler(nullptr);
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vector2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return {w, h};
}

Vector2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

float Window::pixelRatio() const {
    Vector2 points = size();
    return points.x > 0 ? drawableSize().x / points.x : 1.0f;
}

DisplayArea Window::area() const {
    DisplayArea out;
    SDL_GetWindowPosition(_window, &out.x, &out.y);
    SDL_GetWindowSize(_window, &out.width, &out.height);
    return out;
}

WindowFrame Window::frame() const {
    WindowFrame out;
    if (SDL_GetWindowBordersSize(_window, &out.top, &out.left, &out.bottom, &out.right) != 0) return {};
    return out;
}

void Window::SetFullScreen(bool fullScreen) {
    if (fullScreen == _fullScreen) return;
    if (fullScreen && !_headless && !(SDL_GetWindowFlags(_window) & SDL_WINDOW_MAXIMIZED)) _windowed = area();
    if (SDL_SetWindowFullscreen(_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Could not change full screen: ") + SDL_GetError());
        return;
    }
    _fullScreen = fullScreen;
    if (Engine::Exists()) Screen::SetFullScreenState(fullScreen);
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(_window, title.c_str());
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(_window, _context);
}

void Window::Swap() {
    SDL_GL_SwapWindow(_window);
}

void Window::SyncScreen() {
    if (!Engine::Exists()) return;
    SyncScreenSize();
    Screen::SetFullScreenState(_fullScreen);
    PlaceOnceFramed();
    float dpi = 0;
    if (!_headless && SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window), &dpi, nullptr, nullptr) == 0) {
        Screen::SetDpi(dpi);
    }
    // The game asks for sizes in pixels; SDL sizes windows in screen units.
    Screen::SetResolutionHandler(
        [this](int width, int height, bool fullScreen, int) { CarryOut(width, height, fullScreen); });
}

void Window::CarryOut(int width, int height, bool fullScreen) {
    const bool wasFullScreen = _fullScreen;
    SetFullScreen(fullScreen);
    // The frame of a window that has not been placed yet comes back with the window.
    if (wasFullScreen && !_fullScreen) _placementDeadline = SDL_GetTicks() + kFramingMilliseconds;
    if (fullScreen) {
        // Full screen is the desktop's own mode at its own refresh rate, whatever size was asked for.
        SyncScreenSize();
        Remember();
        return;
    }
    float ratio = pixelRatio();
    if (!(ratio > 0)) ratio = 1;  // a minimised window has no pixels to measure the ratio by
    const int units[2] = {static_cast<int>(width / ratio), static_cast<int>(height / ratio)};
    if (_headless) {
        SDL_SetWindowSize(_window, units[0], units[1]);
        SyncScreenSize();
        return;
    }
    // Leaving full screen, the system brings back the window the learner had; it is only resized when a
    // different size was asked for. A new size keeps the window's middle where it was, inside the display.
    const DisplayArea current = wasFullScreen ? _windowed : area();
    const DisplayArea usable = UsableArea();
    const WindowSize least = MinimumWindowSize(usable, frame());
    const int newWidth = std::max(units[0], least.width), newHeight = std::max(units[1], least.height);
    DisplayArea wanted{current.x + (current.width - newWidth) / 2,
                       current.y + (current.height - newHeight) / 2, newWidth, newHeight};
    if (newWidth == current.width && newHeight == current.height) wanted = current;
    wanted = KeptInside(wanted, usable, frame());
    if (wanted != current) Place(wanted);
    _windowed = wanted;
    SyncScreenSize();
    Remember();
}

void Window::HandleEvent(const SDL_Event& event) {
    if (_headless) return;
    if (event.type == SDL_DISPLAYEVENT) {
        // A display came, went or turned: the one the window is on may now be another.
        ReadDisplay();
        BringInside();
        return;
    }
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(_window)) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            ReadDisplay();
            BringInside();
            break;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_RESIZED:
            // The learner's own window; a full-screen or maximised one is not what leaving it returns to, and
            // the window manager framing a new window is not the learner moving it.
            if (!_fullScreen && _placement == Placement::Done &&
                !(SDL_GetWindowFlags(_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED))) {
                _windowed = area();
            }
            break;
        default:
            break;
    }
}

DisplayArea Window::UsableArea() const {
    const int display = SDL_GetWindowDisplayIndex(_window);
    return UsableAreaOf(display < 0 ? 0 : display);
}

void Window::ReadDisplay() {
    const int display = SDL_GetWindowDisplayIndex(_window);
    SDL_Rect bounds{};
    SDL_DisplayMode desktop{};
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0 ||
        SDL_GetDesktopDisplayMode(display, &desktop) != 0) {
        Log::Warning(std::string("Could not read the display: ") + SDL_GetError());
        return;
    }
    float ratio = pixelRatio();
    if (!(ratio > 0)) ratio = 1;
    // Some systems give the modes in screen units, others in pixels: a mode as wide as the display's
    // bounds is in screen units.
    const float modeScale = desktop.w == bounds.w ? ratio : 1.0f;
    auto inPixels = [modeScale](const SDL_DisplayMode& mode) {
        return Resolution{static_cast<int>(std::lround(mode.w * modeScale)),
                          static_cast<int>(std::lround(mode.h * modeScale)),
                          mode.refresh_rate > 0 ? mode.refresh_rate : 60};
    };
    const Resolution native = inPixels(desktop);
    std::vector<Resolution> modes;
    for (int i = 0; i < SDL_GetNumDisplayModes(display); ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(display, i, &mode) == 0) modes.push_back(inPixels(mode));
    }
    if (modes.empty()) modes.push_back(native);
    auto order = [](const Resolution& r) { return std::tuple(r.width * r.height, r.width, r.refreshRate); };
    std::sort(modes.begin(), modes.end(),
              [&](const Resolution& a, const Resolution& b) { return order(a) < order(b); });
    modes.erase(std::unique(modes.begin(), modes.end()), modes.end());
    const DisplayArea usable = UsableArea();
    auto pixels = [ratio](int units) { return static_cast<int>(std::lround(units * ratio)); };
    const DisplayArea usablePixels{pixels(usable.x), pixels(usable.y), pixels(usable.width),
                                   pixels(usable.height)};

    const std::string summary =
        "Display " + std::to_string(display) + ": " + std::to_string(native.width) + "x" +
        std::to_string(native.height) + " at " + std::to_string(native.refreshRate) + " Hz, usable " +
        std::to_string(usablePixels.width) + "x" + std::to_string(usablePixels.height) + " at " +
        std::to_string(usablePixels.x) + "," + std::to_string(usablePixels.y) + ", " + std::to_string(ratio) +
        " pixels per unit, " + std::to_string(modes.size()) + " modes";
    if (summary != _displaySummary) {
        Log::Info(summary);
        _displaySummary = summary;
    }
    if (Engine::Exists()) {
        Screen::SetCurrentResolution(native);
        Screen::SetResolutions(std::move(modes));
        Screen::SetUsableArea(usablePixels);
        Screen::SetDisplayScale(ratio);
    }
#if !defined(__EMSCRIPTEN__)
    const WindowSize least = MinimumWindowSize(usable, frame());
    SDL_SetWindowMinimumSize(_window, least.width, least.height);
#endif
}

void Window::Place(const DisplayArea& wanted, bool always) {
#if defined(__EMSCRIPTEN__)
    // In the browser the page sizes the canvas (the whole page, at the device's pixel ratio) and SDL
    // follows it; moving or resizing it from here would pin it to a size the page no longer has.
    (void)wanted;
    (void)always;
    return;
#endif
    const DisplayArea now = area();
    if (now.width != wanted.width || now.height != wanted.height)
        SDL_SetWindowSize(_window, wanted.width, wanted.height);
    if (always || now.x != wanted.x || now.y != wanted.y) SDL_SetWindowPosition(_window, wanted.x, wanted.y);
}

void Window::BringInside() {
    if (_headless || _fullScreen) return;
    const DisplayArea now = area();
    const DisplayArea inside = KeptInside(now, UsableArea(), frame());
    if (inside == now) return;
    Log::Info("The window no longer fits its display and is brought inside it");
    Place(inside);
    _windowed = inside;
    SyncScreenSize();
    Remember();
}

void Window::PlaceOnceFramed() {
    // A window that opened in full screen is placed once it first comes out of it.
    if (_placement == Placement::Done || _fullScreen) return;
    const WindowFrame framed = frame();
    if (framed == WindowFrame{} && SDL_GetTicks() < _placementDeadline) return;
    const DisplayArea usable = UsableArea();
    const DisplayArea target = _placement == Placement::Centre
                                   ? CentredWindow({_windowed.width, _windowed.height}, usable, framed)
                                   : KeptInside(_windowed, usable, framed);
    // The window manager took the place asked for when the window opened as the corner of its frame;
    // the window's own idea of where it is may not have caught up yet, so the place is asked again.
    Place(target, true);
    _windowed = target;
    const WindowSize least = MinimumWindowSize(usable, framed);
    SDL_SetWindowMinimumSize(_window, least.width, least.height);
    SyncScreenSize();
    _placement = Placement::Done;
    Remember();
}

void Window::Remember() {
    if (_remember && Engine::Exists()) RememberWindow({_windowed, _fullScreen});
}

void Window::SetScreenSize(Vector2 pixels) {
    Screen::SetSize(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
}

void Window::SyncScreenSize() {
    Vector2 pixels = drawableSize();
    Screen::SetSize(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    if (!_headless && _windowed.width > 0) {
        float ratio = pixelRatio();
        if (!(ratio > 0)) ratio = 1;
        Screen::SetWindowedSize({static_cast<int>(std::lround(_windowed.width * ratio)),
                                 static_cast<int>(std::lround(_windowed.height * ratio))});
    }
}

}  // namespace engine
