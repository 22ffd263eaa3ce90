// What a pod of dolphins adds to a frame: the flock steering its swimmers, the pod's states and each
// dolphin's swimming motion, stepped headless (no drawing) at 1/60 s. The pod alone in an engine with a
// camera and a boat under way; `dolphins:0` is that engine without a pod, so the pod's own cost per frame is
// the difference (one engine runs at a time).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/sailing/NavBoatControl.h"
#include "game/sailing/PlayerBoat.h"
#include "game/wildlife/DolphinPod.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct World {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>(11u);
    engine::GameObject* boat = nullptr;

    explicit World(int dolphins) {
        engine::Log::SetEcho(false);
        engine::GameObject& eye = engine::GameObject::Create("Camera");
        eye.AddComponent<engine::Camera>();
        eye.transform().SetPosition({0, 6, -20});
        boat = &engine::GameObject::Create("Boat");
        auto& body = boat->AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        boat->AddComponent<NavBoatControl>();
        boat->AddComponent<PlayerBoat>()._rigidbody = &body;
        if (dolphins > 0) {
            DolphinPodOptions pod;
            pod.waypoints = {{30, -0.4f, 0}, {0, -0.4f, 60}, {-40, -0.4f, 10}};
            pod.dolphins = dolphins;
            pod.roamDurationMin = pod.roamDurationMax = 5;  // a while roaming, then following the boat
            AddDolphinPod(pod);
        }
        engine->Run(2.0f);
    }

    double Frame() {
        const auto start = std::chrono::steady_clock::now();
        // The boat sails a slow circle so the following pod has to turn with it.
        const float t = engine::Time::time();
        boat->transform().SetPosition({std::sin(t * 0.05f) * 60, 0, std::cos(t * 0.05f) * 60});
        engine->Step(kFrame);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

void DolphinPodFrame(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    double seconds = 0;
    for (auto _ : state) {
        const double frame = world.Frame();
        state.SetIterationTime(frame);
        seconds += frame;
    }
    if (state.iterations() > 0)
        state.counters["frame_us"] = seconds * 1e6 / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(DolphinPodFrame)
    ->Arg(0)
    ->Arg(5)
    ->Arg(20)
    ->ArgName("dolphins")
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0)
    ->UseManualTime();

BENCHMARK_MAIN();
