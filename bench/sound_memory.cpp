// The game's sounds held in memory per scene: the bytes of every clip the soundtrack manager's sources hold
// once a scene has been built and has run a second, and the time that build took. The main menu holds the
// music; the lessons hold the sea and the effects but not the music.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "game/core/SoundtrackManager.h"
#include "game/scenes/SceneList.h"

namespace {

std::size_t HeldSoundBytes() {
    SoundtrackManager* sounds = SoundtrackManager::existingInstance();
    if (!sounds) return 0;
    std::size_t bytes = 0;
    for (const auto* source : {&sounds->music, &sounds->oceanBreeze, &sounds->beep, &sounds->correct,
                               &sounds->wrong, &sounds->bell, &sounds->crash, &sounds->explode,
                               &sounds->laser, &sounds->gybe, &sounds->waterWoosh}) {
        if (*source && (*source)->clip()) bytes += (*source)->clip()->samples().size_bytes();
    }
    return bytes;
}

void SceneSounds(benchmark::State& state, const char* scene) {
    const std::string dataDir = (std::filesystem::temp_directory_path() / "bowline_bench_sounds").string();
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<engine::Engine>(7u);
        engine::Log::SetEcho(false);
        std::filesystem::create_directories(dataDir);
        engine::Application::SetPersistentDataPath(dataDir);
        RegisterGameScenes();
        state.ResumeTiming();
        engine::SceneManager::LoadScene(scene);
        engine->Step(1.0f / 60.0f);
        state.PauseTiming();
        engine->Run(1.0f);
        bytes = HeldSoundBytes();
        engine.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dataDir);
    state.counters["sound_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}

BENCHMARK_CAPTURE(SceneSounds, SelectLanguage, SceneNames::SelectLanguage)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(SceneSounds, FreeSail, SceneNames::FreeSail)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(SceneSounds, PointsOfSail, SceneNames::PointsOfSail)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
