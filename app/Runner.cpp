#include "app/Runner.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

#include "app/Dump.h"
#include "app/FrameInput.h"
#include "app/RaceServer.h"
#include "app/Script.h"
#include "app/ScriptRecorder.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "engine/ui/CanvasPictures.h"
#include "engine/ui/UiSystem.h"
#include "game/save/SaveDataManager.h"
#include "game/scenes/SceneList.h"
#include "game/services/OnlineServices.h"
#include "game/ui/screen/DeviceShape.h"

namespace bowline {

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;
// The first window on a desktop takes this much of the display (the game's first-window size).
constexpr float kFirstWindowFraction = 0.75f;

int Fail(const std::string& message) {
    std::cerr << "bowline: " << message << "\n";
    return 2;
}

// The exit status of a headless run that could not keep what it was meant to keep.
constexpr int kLostSaveStatus = 3;

// Writes what is still waiting and tells whether every write of the run reached the disk.
bool EverythingSaved() {
    if (SaveDataManager* saves = SaveDataManager::existingInstance()) saves->WritePendingSave();
    engine::Preferences::Save();
    const int lost = engine::DataFolder::lostWrites();
    if (lost == 0) return true;
    const auto problem = engine::DataFolder::lastProblem();
    std::cerr << "bowline: " << lost << (lost == 1 ? " save" : " saves") << " of this run did not reach "
              << engine::Application::persistentDataPath() << " ("
              << engine::DataFolder::ProblemName(problem.value_or(engine::DataFolder::Problem::Other))
              << ")\n";
    return false;
}

bool ApplyPlatformOptions(const Options& options, std::string& error) {
    engine::Application::SetHeadless(options.headless);
    if (!options.dataDir.empty() && !engine::Application::SetPersistentDataPath(options.dataDir)) {
        error = "cannot use the data folder '" + options.dataDir + "'";
        return false;
    }
    if (!options.language.empty()) engine::Application::SetSystemLanguage(options.language);
    if (options.device == Options::Device::Desktop)
        engine::Application::SetDeviceKind(engine::DeviceKind::Desktop);
    if (options.device == Options::Device::Handheld)
        engine::Application::SetDeviceKind(engine::DeviceKind::Handheld);
    return true;
}

void SetScreenSize(int width, int height, const std::optional<SafeInsets>& insets) {
    engine::Screen::SetSize(width, height);
    if (insets) {
        // The screen's y runs up from the bottom edge.
        const float safeWidth = static_cast<float>(std::max(0, width - insets->left - insets->right));
        const float safeHeight = static_cast<float>(std::max(0, height - insets->top - insets->bottom));
        engine::Screen::SetSafeArea(
            {static_cast<float>(insets->left), static_cast<float>(insets->bottom), safeWidth, safeHeight});
    }
    engine::UiSystem::SetScreenSize({width, height});
    engine::Window::SetScreenSize({width, height});
}

// A phone plays on its side: the system turns the picture only between the two landscape orientations. A
// tablet is wide enough either way up and keeps all four. Read when the window is made, so set before.
void LockPhoneToLandscape() {
    if (!engine::Application::isMobilePlatform()) return;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    SDL_DisplayMode mode;
    const bool phone = SDL_GetDesktopDisplayMode(0, &mode) != 0 || DeviceShape::IsPhoneShaped(mode.w, mode.h);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (phone) SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
}

// The window (or the offscreen surface of a headless run) and what draws into it.
struct Display {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    std::optional<engine::SdlInput> input;

    engine::Overlay2D Overlay(int width, int height) {
        const auto& list = engine::UiSystem::BuildDrawList(width, height);
        return {
            &list, &engine::UiSystem::fontAtlas(), {static_cast<float>(width), static_cast<float>(height)}};
    }

    bool Screenshot(const std::string& path, int width, int height) {
        if (!renderer) {
            engine::Log::Error("No picture can be taken without a renderer: '" + path + "' not written");
            return false;
        }
        engine::Texture2D image = renderer->CaptureImage(width, height, Overlay(width, height));
        if (!image.SavePNG(path)) return false;
        engine::Log::Info("Screenshot written to " + path);
        return true;
    }
};

// One run of the game: everything its frames use, kept off main's stack because the browser goes on
// calling frames after main has returned. The engine comes first so that it is the last thing to go.
struct Session {
    explicit Session(const Options& given) : options(given), engine(given.seed) {}

    Options options;
    engine::Engine engine;
    std::optional<ScriptPlayer> script;
    ScriptPilot* pilot = nullptr;
    Display display;
    int width = 0;
    int height = 0;
    float seconds = -1;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    int exitCode = 0;

    // One frame: input, the engine's step, the script's dumps and pictures. False when the run is over.
    bool Frame() {
        bool running = true;
        float frame = kHeadlessFrame;
        // A headless racer keeps to the clock: the other boats and the server's clock run in real seconds. So
        // does a run asked to (--real-time), so that a server's answers arrive when they would in play.
        if (options.headless && (options.realTime || !options.raceRole.empty())) {
            const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<float>(kHeadlessFrame));
            std::this_thread::sleep_until(last + step);
            // A machine too slow for the frame rate drops time rather than racing through a burst of frames
            // afterwards: a burst would sail the boat faster than the real seconds the server counts.
            last = std::max(last + step, std::chrono::steady_clock::now() - step);
        }
        if (!options.headless) {
            auto now = std::chrono::steady_clock::now();
            frame = std::chrono::duration<float>(now - last).count();
            last = now;
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (event.type == SDL_QUIT) running = false;
                display.window->HandleEvent(event);
                if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    engine::Vector2 drawable = display.window->drawableSize();
                    width = static_cast<int>(drawable.x);
                    height = static_cast<int>(drawable.y);
                    SetScreenSize(width, height, options.safeInsets);
                }
                display.input->Feed(event);
            }
        }
        if (script) {
            std::string error;
            if (!script->ApplyDue(engine::Time::unscaledTime(), height, error)) {
                std::cerr << "bowline: " << error << "\n";
                exitCode = 2;
                return false;
            }
            if (pilot && !SteerPilot()) return false;
        }
        engine.Step(frame);
        // Pictures the game asked for this frame (a course certificate) are drawn now, at their own size.
        if (display.renderer) {
            engine::CanvasPictures::Serve(*display.renderer);
        } else {
            engine::CanvasPictures::FailAll("this run has no renderer to draw pictures with");
        }
        if (script) {
            // A dump or picture that could not be written fails the run, as it does from the command line.
            for (; !script->dumps.empty(); script->dumps.pop_front()) {
                if (!WriteDump(script->dumps.front()) && !exitCode) exitCode = 1;
            }
            for (; !script->screenshots.empty(); script->screenshots.pop_front()) {
                if (!display.Screenshot(script->screenshots.front(), width, height) && !exitCode)
                    exitCode = 1;
            }
            if (script->quitRequested()) running = false;
        }
        if (engine::Application::quitRequested()) running = false;
        if (seconds >= 0 && engine::Time::unscaledTime() >= seconds - 1e-4f) running = false;
        return running;
    }

    // The pilot's commands for this frame, carried out through the script's player as its lines are.
    bool SteerPilot() {
        for (const ScriptCommand& command : pilot->Steer(engine::Time::unscaledTime())) {
            std::string error;
            if (!script->Apply(command, height, error)) {
                std::cerr << "bowline: the pilot's '" << FormatCommand(command) << "': " << error << "\n";
                exitCode = 2;
                return false;
            }
        }
        return true;
    }

    // After the last frame: the dump and picture asked for on the command line, and what is still unsaved.
    int Finish() {
        if (!options.dump.empty() && !WriteDump(options.dump)) exitCode = exitCode ? exitCode : 1;
        if (!options.screenshot.empty() && !display.Screenshot(options.screenshot, width, height)) {
            exitCode = exitCode ? exitCode : 1;
        }
        if (!EverythingSaved() && options.headless && !exitCode) exitCode = kLostSaveStatus;
        engine.SetRenderPass(nullptr);
        display.renderer.reset();
        return exitCode;
    }
};

}  // namespace

int Run(const Options& options, ScriptPilot* pilot) {
    if (options.raceRole == "server") return RunRaceServer(options);
    auto session = std::make_shared<Session>(options);
    std::string error;
    if (!ApplyPlatformOptions(options, error)) return Fail(error);
    if (!options.server.empty()) OnlineServices::Get().SetServerUrl(options.server);
    if (!options.serverCa.empty()) OnlineServices::Get().caFile = options.serverCa;
    RegisterGameScenes();

    if (options.listScenes) {
        for (const auto& scene : engine::SceneManager::RegisteredScenes()) {
            std::cout << scene.buildIndex << " " << scene.name
                      << (IsDevelopmentScene(scene.name) ? " (development scene: nothing is saved)" : "")
                      << "\n";
        }
        return 0;
    }

    if (!options.script.empty()) {
        auto parsed = LoadScript(options.script);
        if (!parsed.script) return Fail(parsed.error);
        session->script.emplace(std::move(*parsed.script));
    }
    if (pilot) {
        session->pilot = pilot;
        if (!session->script)
            session->script.emplace(Script{});  // the player the pilot's commands go through
    }
    // A second copy on the same data folder learns it now, before the learner plays a lesson it cannot keep.
    engine::DataFolder::ClaimForWriting();
    std::string firstScene =
        options.scene.empty() ? engine::SceneManager::GetSceneNameByBuildIndex(0) : options.scene;
    if (!options.raceRole.empty()) {
        CarryRaceOptions(options);
        if (options.scene.empty()) firstScene = SceneNames::Race;
    }
    if (!engine::SceneManager::Exists(firstScene)) {
        return Fail("there is no scene '" + firstScene + "' (bowline --list-scenes lists them)");
    }

    Display& display = session->display;
    engine::WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.headless = options.headless;
    // In the browser the page is the window: it fills the page, which sizes it, and is never remembered.
    const bool inBrowser = engine::Application::platform() == engine::RuntimePlatform::WebGLPlayer;
    windowOptions.fullScreen =
        options.fullScreen || (!options.headless && !inBrowser && engine::Application::isMobilePlatform());
    if (!options.headless) LockPhoneToLandscape();
    const bool desktopWindow = !options.headless && !inBrowser && !engine::Application::isMobilePlatform();
    windowOptions.recall = desktopWindow && !options.sizeGiven && !options.fullScreen;
    windowOptions.remember = desktopWindow;
    if (!options.sizeGiven) windowOptions.displayFraction = kFirstWindowFraction;
    display.window = engine::Window::Open(windowOptions);
    if (!display.window && !options.headless)
        return Fail("the window could not be opened (see the log above)");
    if (display.window) {
        display.renderer = std::make_unique<engine::Renderer>(*display.window);
        if (!options.headless) {
            display.input.emplace(display.window->sdlWindow());
            // Below this the interface's texts would shrink past reading.
            if (desktopWindow) {
                SDL_SetWindowMinimumSize(display.window->sdlWindow(), engine::kMinimumWindowSize.width,
                                         engine::kMinimumWindowSize.height);
            }
        }
    } else {
        engine::Log::Warning("Running headless without a renderer: screenshots cannot be taken");
    }
    session->width = options.width;
    session->height = options.height;
    if (display.window && !options.headless) {
        engine::Vector2 drawable = display.window->drawableSize();
        session->width = static_cast<int>(drawable.x);
        session->height = static_cast<int>(drawable.y);
    }
    SetScreenSize(session->width, session->height, options.safeInsets);

    auto& mixer = session->engine.Module<engine::AudioMixer>();
    if (options.headless) {
        mixer.RunSilent("headless run");
    } else {
        mixer.OpenDevice();
    }

    // A headless run without a length ends one second after its script's last line (ten seconds without one).
    session->seconds = options.seconds;
    // A pilot's run lasts until the pilot quits, and never past the longest run a script may ask for.
    if (options.headless && session->seconds < 0 && pilot) session->seconds = kMaxRunSeconds;
    if (options.headless && session->seconds < 0)
        session->seconds = session->script ? session->script->lastCommandTime() + 1.0f : 10.0f;

    engine::SceneManager::LoadScene(firstScene);
    if (display.renderer && !options.headless) {
        Session* running = session.get();
        session->engine.SetRenderPass([running] {
            running->display.renderer->RenderFrame(running->display.Overlay(running->width, running->height));
            running->display.window->Swap();
        });
    }
    session->last = std::chrono::steady_clock::now();
    return engine::RunFrames([session] { return session->Frame(); }, [session] { return session->Finish(); });
}

}  // namespace bowline
