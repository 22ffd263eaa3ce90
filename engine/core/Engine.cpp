#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/EngineInternal.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {

namespace {
Engine* s_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

Engine::Engine(unsigned seed) : _state(std::make_unique<EngineState>()) {
    if (s_current) Log::Error("A second engine was created while one runs; the newest one is used");
    s_current = this;
    Random::InitState(seed);
    _state->persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    _state->active = std::make_unique<Scene>("Untitled", -1);
}

Engine::~Engine() {
    // Objects go first (their OnDestroy may still use modules), then the modules.
    for (Scene* scene : {_state->active.get(), _state->persistent.get()}) {
        for (GameObject* root : scene->GetRootGameObjects()) Lifecycle::DestroyNow(*root);
    }
    _state->active.reset();
    _state->persistent.reset();
    while (!_state->modules.empty()) _state->modules.pop_back();
    if (s_current == this) s_current = nullptr;
}

Engine& Engine::Get() {
    return *s_current;
}
bool Engine::Exists() {
    return s_current != nullptr;
}
TimeState& Engine::time() {
    return _state->time;
}

void Engine::AddModule(std::type_index type, std::unique_ptr<EngineModule> module) {
    _state->modules.emplace_back(type, std::move(module));
}

EngineModule* Engine::FindModule(std::type_index type) {
    for (auto& [t, m] : _state->modules) {
        if (t == type) return m.get();
    }
    return nullptr;
}

void Engine::Step(float unscaledDeltaTime) {
    auto& t = _state->time;
    auto& modules = _state->modules;
    t.frameCount++;
    t.unscaledDeltaTime = std::max(0.0f, unscaledDeltaTime);
    t.unscaledTime += t.unscaledDeltaTime;
    t.deltaTime = std::min(t.unscaledDeltaTime, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;
    t.smoothDeltaTime += (t.deltaTime - t.smoothDeltaTime) * 0.1f;

    for (size_t i = 0; i < modules.size(); ++i) modules[i].second->BeginFrame();
    Lifecycle::RunStarts();

    // Physics steps catch up with game time in whole fixed steps; a long stall drops what is left over
    // rather than spiralling.
    t.fixedAccumulator += t.deltaTime;
    int steps = 0;
    while (t.fixedAccumulator >= t.fixedDeltaTime - 1e-7 && steps < kMaxFixedStepsPerFrame) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        ++steps;
        t.inFixedStep = true;
        t.fixedTime += t.fixedDeltaTime;
        t.fixedStepCount++;
        Lifecycle::RunFixedUpdates();
        for (size_t i = 0; i < modules.size(); ++i) modules[i].second->FixedStep(t.fixedDeltaTime);
        _state->coroutines.ResumeFixed();
        t.inFixedStep = false;
    }
    if (steps == kMaxFixedStepsPerFrame)
        t.fixedAccumulator = std::min(t.fixedAccumulator, double(t.fixedDeltaTime));

    Lifecycle::RunStarts();
    Lifecycle::RunUpdates();
    _state->coroutines.ResumeFrame();
    Lifecycle::RunLateUpdates();
    for (size_t i = 0; i < modules.size(); ++i) modules[i].second->EndFrame();

    Lifecycle::ProcessDestroyQueue();
    Lifecycle::CompactBehaviours();

    if (auto& load = _state->pendingLoad) {
        // Loading takes a few frames and reports its progress, stopping at 0.9 until the switch.
        load->frames++;
        if (load->immediate || load->frames > 3) {
            auto pending = std::move(load);
            const SceneInfo* info = nullptr;
            for (auto& s : _state->scenes) {
                if (s.name == pending->name) info = &s;
            }
            if (info) Lifecycle::BuildScene(*info);
            pending->operation->progress = 1.0f;
            pending->operation->isDone = true;
        } else {
            load->operation->progress = std::min(0.9f, 0.3f * static_cast<float>(load->frames));
        }
    }
}

void Engine::Run(float seconds, float frame) {
    int frames = static_cast<int>(seconds / frame + 0.5f);
    for (int i = 0; i < frames; ++i) Step(frame);
}

}  // namespace engine
