#include "engine/render/Window.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#if defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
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
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.headless) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    std::string lastError;
    auto openWith = [&](int samples, Uint32 windowFlags) {
        for (const ContextAttempt& attempt : Attempts(options, samples)) {
            if (window->TryContext(attempt.gles, attempt.samples, options, windowFlags, lastError))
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
    Log::Info("Window " + std::to_string(options.width) + "x" + std::to_string(options.height) + " on " +
              window->_glVersion + " (" + window->_glRenderer + ")");
    return window;
}

bool Window::TryContext(bool gles, int samples, const WindowOptions& options, uint32_t flags,
                        std::string& lastError) {
    SetContextAttributes({gles, samples});
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!_window) {
        lastError = SDL_GetError();
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    bool recentEnough = false;
    if (_context) {
        int version = epoxy_gl_version();
        recentEnough = epoxy_is_desktop_gl() ? version >= 33 : version >= 30;
        if (!recentEnough) lastError = "the driver gives OpenGL " + std::to_string(version);
    } else {
        lastError = SDL_GetError();
    }
    if (!recentEnough) {
        CloseContext();
        return false;
    }
    _gles = !epoxy_is_desktop_gl();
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

void Window::SetFullScreen(bool fullScreen) {
    if (fullScreen == _fullScreen) return;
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
    Vector2 pixels = drawableSize();
    Screen::SetSize(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    Screen::SetFullScreenState(_fullScreen);
    float dpi = 0;
    if (!_headless && SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window), &dpi, nullptr, nullptr) == 0) {
        Screen::SetDpi(dpi);
    }
    // The game asks for sizes in pixels; SDL sizes windows in screen units.
    Screen::SetResolutionHandler([this](int width, int height, bool fullScreen, int) {
        SetFullScreen(fullScreen);
        if (!fullScreen) {
            float ratio = pixelRatio();
            if (!(ratio > 0)) ratio = 1;  // a minimised window has no pixels to measure the ratio by
            SDL_SetWindowSize(_window, static_cast<int>(width / ratio), static_cast<int>(height / ratio));
        }
        SyncScreenSize();
    });
}

void Window::SetScreenSize(Vector2 pixels) {
    Screen::SetSize(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
}

void Window::SyncScreenSize() {
    Vector2 pixels = drawableSize();
    Screen::SetSize(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
}

}  // namespace engine
