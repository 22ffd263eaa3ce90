// The free-sailing scene: the whole harbour, the learner's boat under way with the HUD, the wind arrows and
// the follow camera, stepped one headless frame (1/60 s) at a time; and a one-minute sail round the bay,
// reported as simulated seconds per real second. The frame here is the game's work only, no drawing.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/SceneList.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct FreeSail {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>(7u);
    std::string dataDir = (std::filesystem::temp_directory_path() / "bowline_bench_freesail").string();

    FreeSail() {
        engine::Log::SetEcho(false);
        std::filesystem::create_directories(dataDir);
        engine::Application::SetPersistentDataPath(dataDir);
        RegisterGameScenes();
        engine::SceneManager::LoadScene(SceneNames::FreeSail);
        engine->Step(kFrame);
        engine->Step(kFrame);
        if (engine::GameObject* start =
                engine::GameObject::FindAtPath("HUD/Instructions/Panel/StartButton")) {
            engine::UiSystem::Click(*start);
        }
        engine->Run(3.0f);  // under way
    }
    ~FreeSail() {
        engine.reset();
        std::filesystem::remove_all(dataDir);
    }
};

void FreeSailFrame(benchmark::State& state) {
    FreeSail scene;
    for (auto _ : state) scene.engine->Step(kFrame);
}
BENCHMARK(FreeSailFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// A minute of sailing with the helm swung to and fro, so the boat reaches, tacks and runs.
void FreeSailOneMinute(benchmark::State& state) {
    double simulatedPerReal = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FreeSail scene;
        engine::ScriptedInput helm;
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        for (int frame = 0; frame < 60 * 60; ++frame) {
            const int phase = (frame / 300) % 4;  // five seconds each: port, centre, starboard, centre
            if (frame % 300 == 0) helm.SetAxis("Horizontal", phase == 0 ? -1.0f : phase == 2 ? 1.0f : 0.0f);
            scene.engine->Step(kFrame);
        }
        const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        simulatedPerReal = 60.0 / real;
    }
    state.counters["simulated_s_per_real_s"] = simulatedPerReal;
}
BENCHMARK(FreeSailOneMinute)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
