#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/core/EngineInternal.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {

namespace {
Engine* s_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;

// Adds the time from its making to its end to `sum`, when there is a sum to add to.
class PhaseTimer {
public:
    explicit PhaseTimer(double* sum) : _sum(sum) {
        if (_sum) _start = std::chrono::steady_clock::now();
    }
    ~PhaseTimer() {
        if (_sum) *_sum += std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }
    PhaseTimer(const PhaseTimer&) = delete;
    PhaseTimer& operator=(const PhaseTimer&) = delete;

private:
    double* _sum;
    std::chrono::steady_clock::time_point _start;
};

double* BehaviourSum(EngineState& state, FramePhase phase) {
    return state.profiling ? &state.phaseTimes.behaviours[static_cast<size_t>(phase)] : nullptr;
}
double* ModuleSum(EngineState& state, FramePhase phase) {
    return state.profiling ? &state.phaseTimes.modules[static_cast<size_t>(phase)] : nullptr;
}
}  // namespace

Engine::Engine(unsigned seed) : _state(std::make_unique<EngineState>()) {
    if (s_current) Log::Error("A second engine was created while one runs; the newest one is used");
    s_current = this;
    Random::InitState(seed);
    _state->persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    _state->active = std::make_unique<Scene>("Untitled", -1);
}

Engine::~Engine() {
    // Objects go first (their OnDestroy may still use modules), then the modules, newest first.
    for (Scene* scene : {_state->active.get(), _state->persistent.get()}) {
        for (GameObject* root : scene->GetRootGameObjects()) Lifecycle::DestroyNow(*root);
    }
    _state->active.reset();
    _state->persistent.reset();
    _state->render = nullptr;
    _state->running.clear();
    while (!_state->modules.empty()) _state->modules.pop_back();
    if (s_current == this) s_current = nullptr;
}

Engine& Engine::Get() {
    if (!s_current) {
        // Carrying on would dereference nothing; say why the program stops instead.
        std::fputs(
            "bowline: the engine was used while none is running (before it was made or after it was "
            "destroyed)\n",
            stderr);
        std::abort();
    }
    return *s_current;
}
bool Engine::Exists() {
    return s_current != nullptr;
}
TimeState& Engine::time() {
    return _state->time;
}

void Engine::SetRenderPass(std::function<void()> render) {
    _state->render = std::move(render);
}

void Engine::SetProfiling(bool on) {
    _state->profiling = on;
    _state->phaseTimes = {};
}

const Engine::PhaseTimes& Engine::phaseTimes() const {
    return _state->phaseTimes;
}

void Engine::AddModule(std::type_index type, std::unique_ptr<EngineModule> module) {
    EngineModule* added = module.get();
    _state->modules.emplace_back(type, std::move(module));
    if (added->phase() == FramePhase::None) return;
    // Kept in phase order; modules of one phase run in the order they were made.
    auto& running = _state->running;
    auto at = std::upper_bound(running.begin(), running.end(), added->phase(),
                               [](FramePhase phase, const EngineModule* m) { return phase < m->phase(); });
    running.insert(at, added);
}

EngineModule* Engine::FindModule(std::type_index type) {
    // Modules are looked up many times a frame. Within one program a type has one type_info, so its
    // address settles it; comparing by name (a string compare per module) is only the fallback for a
    // type_info from another shared library.
    for (auto& [t, m] : _state->modules) {
        if (t.name() == type.name()) return m.get();
    }
    for (auto& [t, m] : _state->modules) {
        if (t == type) return m.get();
    }
    return nullptr;
}

void Engine::RunModules(FramePhase phase, float deltaTime) {
    PhaseTimer timer(ModuleSum(*_state, phase));
    // By index: a module's work may make another module (which then runs from its phase's next turn).
    auto& running = _state->running;
    for (size_t i = 0; i < running.size(); ++i) {
        if (running[i]->phase() == phase) running[i]->Run(deltaTime);
    }
}

void Engine::Step(float unscaledDeltaTime) {
    auto& t = _state->time;
    _state->inFrame = true;
    t.frameCount++;
    t.unscaledDeltaTime = std::max(0.0f, unscaledDeltaTime);
    t.unscaledTime += t.unscaledDeltaTime;
    t.deltaTime = std::min(t.unscaledDeltaTime, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;
    t.smoothDeltaTime += (t.deltaTime - t.smoothDeltaTime) * 0.1f;

    RunModules(FramePhase::Input, t.deltaTime);
    RunModules(FramePhase::InterfaceEvents, t.deltaTime);
    {
        PhaseTimer timer(BehaviourSum(*_state, FramePhase::Start));
        Lifecycle::RunStarts();
    }
    RunModules(FramePhase::Start, t.deltaTime);

    RunPhysicsSteps();

    {
        PhaseTimer timer(BehaviourSum(*_state, FramePhase::Update));
        Lifecycle::RunStarts();
        Lifecycle::RunUpdates();
    }
    RunModules(FramePhase::Update, t.deltaTime);
    {
        PhaseTimer timer(BehaviourSum(*_state, FramePhase::Sequences));
        _state->coroutines.ResumeFrame();
    }
    RunModules(FramePhase::Sequences, t.deltaTime);
    {
        PhaseTimer timer(BehaviourSum(*_state, FramePhase::LateUpdate));
        Lifecycle::RunLateUpdates();
    }
    RunModules(FramePhase::LateUpdate, t.deltaTime);

    {
        PhaseTimer timer(BehaviourSum(*_state, FramePhase::EndOfFrame));
        Lifecycle::ProcessDestroyQueue();
        Lifecycle::CompactBehaviours();
        SwitchSceneWhenDue();
    }
    // After the scene switch, so that what the leaving scene stored on its way out is written this frame.
    RunModules(FramePhase::EndOfFrame, t.deltaTime);
    _state->inFrame = false;

    if (_state->render) {
        PhaseTimer timer(ModuleSum(*_state, FramePhase::Rendering));
        _state->render();
    }
    RunModules(FramePhase::Rendering, t.deltaTime);
}

bool Engine::inFrame() const {
    return _state->inFrame;
}

void Engine::RunPhysicsSteps() {
    auto& t = _state->time;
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
        {
            PhaseTimer timer(BehaviourSum(*_state, FramePhase::PhysicsSteps));
            Lifecycle::RunFixedUpdates();
        }
        RunModules(FramePhase::PhysicsSteps, t.fixedDeltaTime);
        {
            PhaseTimer timer(BehaviourSum(*_state, FramePhase::PhysicsSteps));
            _state->coroutines.ResumeFixed();
        }
        t.inFixedStep = false;
    }
    if (steps == kMaxFixedStepsPerFrame)
        t.fixedAccumulator = std::min(t.fixedAccumulator, double(t.fixedDeltaTime));
}

void Engine::SwitchSceneWhenDue() {
    auto& load = _state->pendingLoad;
    if (!load) return;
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

void Engine::Run(float seconds, float frame) {
    int frames = static_cast<int>(seconds / frame + 0.5f);
    for (int i = 0; i < frames; ++i) Step(frame);
}

}  // namespace engine
