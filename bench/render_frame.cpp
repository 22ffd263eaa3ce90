// What a frame of the harbour costs against an empty frame (clear and swap) at 1280×720, in the same run.
// Each scene benchmark alternates its frame with an empty one and reports both and their ratio
// (`scene_ms`, `empty_ms`, `x_empty`), with the scene frame's draw calls and triangles.
//
//   SDL_VIDEODRIVER=offscreen bench_render_frame   (the window is headless either way)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WaterSettings.h"
#include "engine/render/Window.h"
#include "game/art/HarbourShowcase.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// One window, engine and renderer for the whole run, so every benchmark measures the same surface.
struct Stage {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::Renderer> renderer;

    static Stage& Get() {
        static Stage stage;
        return stage;
    }
    bool ready() const { return renderer && renderer->ready(); }

    // A fresh scene: the old one's objects go with the old engine.
    void NewEngine() {
        engine.reset();
        engine = std::make_unique<engine::Engine>(7u);
        engine::Screen::SetSize(kWidth, kHeight);
    }

private:
    Stage() {
        engine::WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.headless = true;
        options.vsync = false;
        window = engine::Window::Open(options);
        if (window) renderer = std::make_unique<engine::Renderer>(*window);
    }
};

// Processor time of every thread of this program so far, the software rasteriser's workers included.
double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct FrameTime {
    double wall = 0;  // seconds from the first command to the finished picture
    double cpu = 0;   // processor seconds all threads spent on it: steadier than the wall on a busy machine
};

// One frame of drawing, swapping and waiting for the GPU to finish.
FrameTime TimeFrame(const std::function<void()>& frame) {
    Stage& stage = Stage::Get();
    double cpuStart = ProcessSeconds();
    auto start = std::chrono::steady_clock::now();
    frame();
    stage.window->Swap();
    stage.renderer->Finish();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            ProcessSeconds() - cpuStart};
}

void EmptyFrame() {
    Stage::Get().renderer->ClearFrame({0.2f, 0.3f, 0.5f, 1});
}

// Each round draws one scene frame and then one empty frame (clear and swap), so both see the same
// machine: a busy neighbour slows them alike and their ratio holds. The benchmark's time is the scene
// frame's; `empty_ms` is the empty frame's and `x_empty` the scene frame over the empty one;
// `x_empty_median` is the middle of the rounds' own ratios. `cpu_x_empty` is the same ratio of the
// processor time all threads spent (`scene_cpu_ms`, `empty_cpu_ms`): what the frames cost in work, which a
// busy neighbour disturbs less than the wall clock. The draw calls and triangles are the scene frame's.
void MeasureAgainstEmpty(benchmark::State& state, const std::function<void()>& frame) {
    Stage& stage = Stage::Get();
    FrameTime sceneTotal, emptyTotal;
    int rounds = 0;
    std::vector<double> roundRatios;
    engine::RenderStats stats;
    for (auto _ : state) {
        FrameTime scene = TimeFrame(frame);
        stats = stage.renderer->stats();
        FrameTime empty = TimeFrame(EmptyFrame);
        state.SetIterationTime(scene.wall);
        sceneTotal.wall += scene.wall;
        sceneTotal.cpu += scene.cpu;
        emptyTotal.wall += empty.wall;
        emptyTotal.cpu += empty.cpu;
        if (empty.wall > 0) roundRatios.push_back(scene.wall / empty.wall);
        ++rounds;
    }
    if (rounds == 0) return;
    state.counters["scene_ms"] = sceneTotal.wall * 1000.0 / rounds;
    state.counters["empty_ms"] = emptyTotal.wall * 1000.0 / rounds;
    state.counters["x_empty"] = emptyTotal.wall > 0 ? sceneTotal.wall / emptyTotal.wall : 0.0;
    // The middle of the rounds' own ratios: a round a neighbour stalled moves it no more than any other.
    if (!roundRatios.empty()) {
        auto middle = roundRatios.begin() + static_cast<std::ptrdiff_t>(roundRatios.size() / 2);
        std::nth_element(roundRatios.begin(), middle, roundRatios.end());
        state.counters["x_empty_median"] = *middle;
    }
    state.counters["scene_cpu_ms"] = sceneTotal.cpu * 1000.0 / rounds;
    state.counters["empty_cpu_ms"] = emptyTotal.cpu * 1000.0 / rounds;
    state.counters["cpu_x_empty"] = emptyTotal.cpu > 0 ? sceneTotal.cpu / emptyTotal.cpu : 0.0;
    state.counters["draws"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["samples"] = stage.window->multisamples();
}

void BM_EmptyFrame(benchmark::State& state) {
    Stage& stage = Stage::Get();
    if (!stage.ready()) return state.SkipWithError("no OpenGL context");
    stage.NewEngine();
    FrameTime total;
    for (auto _ : state) {
        FrameTime frame = TimeFrame(EmptyFrame);
        state.SetIterationTime(frame.wall);
        total.wall += frame.wall;
        total.cpu += frame.cpu;
    }
    if (state.iterations() > 0) {
        state.counters["empty_ms"] = total.wall * 1000.0 / static_cast<double>(state.iterations());
        state.counters["empty_cpu_ms"] = total.cpu * 1000.0 / static_cast<double>(state.iterations());
    }
}

// The renderer's own test scene: a sea of 20 000 triangles under waves, a hundred lit boxes, a wake and
// spray, with the sky behind.
void BuildPrimitiveScene() {
    auto& camera = engine::GameObject::Create("Camera");
    camera.transform().SetPosition({0, 6, -30});
    camera.transform().SetEulerAngles({12, 0, 0});
    camera.AddComponent<engine::Camera>().farClipPlane = 1500;
    auto& sun = engine::GameObject::Create("Sun");
    sun.transform().SetEulerAngles({40, 30, 0});
    sun.AddComponent<engine::Light>();
    engine::WaterSettings::Get().waves = engine::WaterSettings::HarbourWaves();
    auto& sea = engine::GameObject::Create("Sea");
    sea.AddComponent<engine::MeshFilter>().SetMesh(engine::Primitives::Grid(1200, 1200, 100, 100));
    sea.AddComponent<engine::MeshRenderer>().SetMaterial(engine::Material::MakeWater());
    auto boxMesh = std::make_shared<engine::Mesh>(engine::Primitives::Cube({2, 2, 4}, {0.9f, 0.4f, 0.2f, 1}));
    auto boxLook = engine::Material::MakeLit();
    for (int i = 0; i < 100; ++i) {
        auto& box = engine::GameObject::Create("Box");
        box.transform().SetPosition(
            {static_cast<float>(i % 10) * 8 - 36, 0.5f, static_cast<float>(i / 10) * 8});
        box.AddComponent<engine::MeshFilter>().SetMesh(boxMesh);
        box.AddComponent<engine::MeshRenderer>().SetMaterial(boxLook);
    }
    auto& boat = engine::GameObject::Create("Boat");
    auto& wake = boat.AddComponent<engine::TrailRenderer>();
    wake.widthMultiplier = 1.5f;
    wake.colorGradient = engine::Gradient::FadeOut(engine::Colors::White);
    auto& spray = boat.AddComponent<engine::ParticleSystem>();
    spray.rateOverTime = 200;
    spray.startLifetime = 1.5f;
    spray.startSize = 0.4f;
    spray.gravityModifier = 0.5f;
    for (int i = 0; i < 300; ++i) {
        boat.transform().SetPosition({std::sin(i * 0.02f) * 20, 0, i * 0.1f});
        engine::Engine::Get().Step(1.0f / 60.0f);
    }
}

void BM_PrimitiveSceneFrame(benchmark::State& state) {
    Stage& stage = Stage::Get();
    if (!stage.ready()) return state.SkipWithError("no OpenGL context");
    stage.NewEngine();
    BuildPrimitiveScene();
    MeasureAgainstEmpty(state, [&] { stage.renderer->RenderFrame(); });
}

// The harbour showcase as the game shows it: every model on moving water.
void BM_HarbourShowcaseFrame(benchmark::State& state) {
    Stage& stage = Stage::Get();
    if (!stage.ready()) return state.SkipWithError("no OpenGL context");
    stage.NewEngine();
    art::HarbourShowcaseOptions options;
    options.night = state.range(0) != 0;
    art::BuildHarbourShowcase(options);
    stage.engine->Run(1.0f);
    // The scene keeps moving: each measured frame is also one engine step, as in the game.
    MeasureAgainstEmpty(state, [&] {
        stage.engine->Step(1.0f / 60.0f);
        stage.renderer->RenderFrame();
    });
}

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseManualTime();
BENCHMARK(BM_PrimitiveSceneFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseManualTime();
BENCHMARK(BM_HarbourShowcaseFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("night")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
