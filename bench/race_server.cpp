// The dedicated race server with 8 and 32 racers on loopback: the cost of one server tick (network poll,
// every boat state judged, relayed to the others, the ranking's changes sent) with every racer sending its
// state at the game's 20 a second, and the bytes the server sends each racer per second.
//   bench_race_server --benchmark_counters_tabular=true

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "game/multiplayer/RaceNetwork.h"
#include "game/multiplayer/RaceSetup.h"
#include "game/scenes/SceneList.h"
#include "tests/support/ScriptedRacer.h"

namespace {

constexpr float kTick = 1.0f / 20.0f;

struct RaceServerRig {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>(7u);
    RaceNetwork* network = nullptr;
    std::vector<std::unique_ptr<testing_support::ScriptedRacer>> racers;
    double clock = 0;

    explicit RaceServerRig(int count) {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        const std::string dataDir = (std::filesystem::temp_directory_path() / "bowline_bench_race").string();
        std::filesystem::create_directories(dataDir);
        engine::Application::SetPersistentDataPath(dataDir);
        engine::GameObject& carrier = engine::GameObject::Create("RaceSetup");
        RaceSetup& setup = carrier.AddComponent<RaceSetupCarrier>().setup;
        setup.role = RaceSetup::Role::Dedicated;
        setup.port = 0;
        setup.discoveryPort = 0;
        engine::DontDestroyOnLoad(carrier);
        RegisterGameScenes();
        engine::SceneManager::LoadScene(SceneNames::Race);
        engine->Step(kTick);
        engine->Step(kTick);
        network = engine::FindObjectOfType<RaceNetwork>();
        // The benchmark runs the race's seconds faster than real ones: the flood guard counts real seconds.
        network->server()->maxPacketsPerSecond = 1 << 30;
        // Every racer gets a start of its own, in rows across the bay.
        network->course.starts.clear();
        for (int i = 0; i < count; ++i) {
            network->course.starts.push_back(
                {{-60.0f - 12.0f * static_cast<float>(i / 8), -40.0f - 8.0f * static_cast<float>(i % 8)},
                 90});
        }
        for (int i = 0; i < count; ++i) {
            racers.push_back(std::make_unique<testing_support::ScriptedRacer>(
                network->port(), "Racer " + std::to_string(i + 1), engine::Vector4(1, 0, 0, 1), 4.0f));
            // Out through the course and back, staying inside the sailing area however long the run.
            racers.back()->turnX = 150;
            racers.back()->stopX = -150;
        }
        auto allHaveBoats = [&] {
            for (auto& r : racers) {
                if (r->boatNetId == 0 || r->ownerOf.size() < racers.size()) return false;
            }
            return true;
        };
        for (int i = 0; i < 2000 && !allHaveBoats(); ++i) Tick();
        for (auto& r : racers) r->client->SetReady(true);
        for (int i = 0; i < 2000 && network->phase() != RaceNetwork::Phase::Racing; ++i) Tick();
    }

    // One twentieth of a second: every racer sends its state, then the server takes its turn.
    void Tick() {
        clock += kTick;
        for (auto& r : racers) r->Step(clock);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        engine->Step(kTick);
    }
};

void BM_RaceServerTick(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    RaceServerRig rig(count);
    if (rig.network->phase() != RaceNetwork::Phase::Racing) {
        state.SkipWithError("the race did not start");
        return;
    }
    const std::uint64_t bytesBefore = rig.network->server()->host().bytesSent();
    std::int64_t ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rig.clock += kTick;
        for (auto& r : rig.racers) r->Step(rig.clock);
        // Let the states cross loopback before the server looks.
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        state.ResumeTiming();
        rig.engine->Step(kTick);
        ++ticks;
    }
    const double seconds = static_cast<double>(ticks) * kTick;
    const double bytes = static_cast<double>(rig.network->server()->host().bytesSent() - bytesBefore);
    state.counters["clients"] = count;
    int refused = 0;
    for (const auto& line : engine::Log::Lines()) {
        if (line.text.rfind("Refused", 0) == 0) {
            if (refused++ == 0) std::fprintf(stderr, "%s\n", line.text.c_str());
        }
    }
    state.counters["refusedKinds"] = refused;
    state.counters["bytesPerClientPerSecond"] = seconds > 0 ? bytes / count / seconds : 0;
}
BENCHMARK(BM_RaceServerTick)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
