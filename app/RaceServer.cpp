/*
 * Runs a race without a window, and hands the command line's race options to the race scene.
 * CarryRaceOptions leaves them on an object that outlives scene loads, so it has to run before the
 * scene is loaded. RunRaceServer then loads the scene, checks that a server came up, and steps the
 * engine against the wall clock until a signal sets the stop flag or the time is up.
 */
#include "app/RaceServer.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "game/multiplayer/RaceNetwork.h"
#include "game/multiplayer/RaceSetup.h"
#include "game/scenes/SceneList.h"

namespace bowline {

namespace {

// Set by the stop signals; the frame loop reads it. The only state a signal handler may touch.
std::atomic<bool>& StopRequested() {
    // Constant-initialised, so a signal that arrives before the loop first reads the flag finds it
    // ready.
    static std::atomic<bool> stop{false};
    return stop;
}

extern "C" void OnStopSignal(int) {
    StopRequested() = true;
}

}  // namespace

void CarryRaceOptions(const Options& options) {
    if (options.raceRole.empty()) return;
    engine::GameObject& carrier = engine::GameObject::Create("RaceSetup");
    RaceSetup& setup = carrier.AddComponent<RaceSetupCarrier>().setup;
    setup.role = options.raceRole == "server" ? RaceSetup::Role::Dedicated
                 : options.raceRole == "join" ? RaceSetup::Role::Join
                                              : RaceSetup::Role::Host;
    setup.port = static_cast<std::uint16_t>(options.racePort);
    // Left out when empty, so the setup keeps its own default; the course below works the same
    // way.
    if (!options.raceAddress.empty()) setup.address = options.raceAddress;
    setup.name = options.raceName.empty() ? engine::Preferences::GetString(RacePrefKeys::name, "Sailor")
                                          : options.raceName;
    if (!options.raceCourse.empty()) setup.course = options.raceCourse;
    // The option counts from 1 and the stored preference from 0, so --race-color 3 and a stored 2
    // pick the same entry.
    const int colour =
        options.raceColor > 0 ? options.raceColor - 1 : engine::Preferences::GetInt(RacePrefKeys::color, 0);
    // A stored number may lie outside the table; the setup then keeps the colour it started with.
    if (colour >= 0 && colour < static_cast<int>(std::size(kRaceColors))) setup.color = kRaceColors[colour];
    engine::DontDestroyOnLoad(carrier);
}

int RunRaceServer(const Options& options) {
    engine::Engine engine(options.seed);
    engine::Application::SetHeadless(true);
    if (!options.dataDir.empty() && !engine::Application::SetPersistentDataPath(options.dataDir)) {
        std::cerr << "bowline: cannot use the data folder '" << options.dataDir << "'\n";
        // Status 2 means an option could not be used, 1 that the server did not start.
        return 2;
    }
    RegisterGameScenes();
    CarryRaceOptions(options);
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    engine::SceneManager::LoadScene(SceneNames::Race);
    // Two fixed frames run before the lookup below, so the scene has had frames to start in before
    // it is judged.
    engine.Step(1.0f / 60.0f);
    engine.Step(1.0f / 60.0f);
    RaceNetwork* network = engine::FindObjectOfType<RaceNetwork>();
    if (!network || !network->isServer()) {
        std::cerr << "bowline: the race server could not start (see the log above)\n";
        return 1;
    }
    std::cout << "bowline: race server on port " << network->port() << std::endl;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    constexpr auto kFrame = std::chrono::microseconds(1000000 / 60);
    while (!StopRequested()) {
        const auto now = Clock::now();
        // A stall advances the race by at most 0.1 seconds, so after a two-second pause the rest
        // is dropped and not sailed in one leap.
        engine.Step(std::min(std::chrono::duration<float>(now - last).count(), 0.1f));
        last = now;
        // Measured in real time and tested after the step, so --seconds 0 still runs one loop
        // frame; a negative length means no limit.
        if (options.seconds >= 0 && std::chrono::duration<float>(now - start).count() >= options.seconds)
            break;
        // Counted from the frame's start, so a 4 ms step sleeps about 12.7 ms, and a step longer
        // than the frame does not sleep.
        std::this_thread::sleep_until(now + kFrame);
    }
    engine::Log::Info("Race server stopped");
    return 0;
}

}  // namespace bowline
