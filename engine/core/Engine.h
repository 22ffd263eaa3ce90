#pragma once

#include <array>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Time.h"

namespace engine {

// The frame, phase by phase, in the order Engine::Step runs them. This is the one place that order is
// written down: every module names the phase it works in, every behaviour hook belongs to one, and within
// a phase the behaviours run first (in execution order), then the modules of that phase.
//
//   Input            the input module applies what the backends reported since the last frame
//   InterfaceEvents  the event system turns pointer, touches and keys into the interface's events
//   Start            behaviours enabled since the last frame start
//   PhysicsSteps     as many fixed steps as game time calls for, each one: every FixedUpdate, the
//                    physics world (step, write-back, trigger and collision calls), then the sequences
//                    waiting for the physics step
//   Update           every running behaviour's Update (behaviours enabled during the physics steps start
//                    first)
//   Sequences        timed sequences waiting on time, the next frame or a condition
//   LateUpdate       every running behaviour's LateUpdate
//   EndOfFrame       objects destroyed during the frame go, a scene switch that is due happens, then the
//                    modules' end-of-frame work (preferences and progress written)
//   Rendering        the picture of the frame as it ended, when the run draws (see SetRenderPass)
enum class FramePhase {
    None,  // a module that only holds state and takes no part in the frame
    Input,
    InterfaceEvents,
    Start,
    PhysicsSteps,
    Update,
    Sequences,
    LateUpdate,
    EndOfFrame,
    Rendering,
};
inline constexpr int kFramePhaseCount = static_cast<int>(FramePhase::Rendering) + 1;

// A subsystem of the engine (physics, input, the interface's events, preferences...). Modules are created
// on first use and destroyed with the engine, after every scene, newest first; where they run in the frame
// depends only on their phase, never on which was made first.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual FramePhase phase() const { return FramePhase::None; }
    // The module's work in its phase: once a frame, or once per physics step in PhysicsSteps, where
    // `deltaTime` is the fixed step (elsewhere the frame's game time).
    virtual void Run(float /*deltaTime*/) {}
};

struct EngineState;

// One run of the game: the clocks, the scenes, the behaviours, the sequences and the modules. Exactly one
// exists at a time; the static accessors of the engine (Time, SceneManager, Input...) read it.
class Engine {
public:
    explicit Engine(unsigned seed = 12345u);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine. Without one the program stops with a message saying so: a call from a static
    // initialiser or after shutdown is a programming error, not something to carry on from.
    static Engine& Get();
    static bool Exists();

    // One frame of `unscaledDeltaTime` seconds, through every phase of FramePhase in order.
    void Step(float unscaledDeltaTime);
    // True while Step runs, until its end-of-frame modules are done: work asked for now can wait for them.
    bool inFrame() const;
    // Steps whole frames of 1/60 s until `seconds` of unscaled time have passed.
    void Run(float seconds, float frame = 1.0f / 60.0f);

    TimeState& time();
    EngineState& state() { return *_state; }

    // What draws the frame in the Rendering phase; none in a headless run.
    void SetRenderPass(std::function<void()> render);

    // Seconds spent in each phase since profiling was switched on, split into the behaviours' part and the
    // modules' part, for benchmarks and tools. Off by default; switching it on clears the sums.
    struct PhaseTimes {
        std::array<double, kFramePhaseCount> behaviours{};
        std::array<double, kFramePhaseCount> modules{};
    };
    void SetProfiling(bool on);
    const PhaseTimes& phaseTimes() const;

    template <class M>
    M& Module() {
        if (auto* found = FindModule<M>()) return *found;
        auto created = std::make_unique<M>();
        M& ref = *created;
        AddModule(std::type_index(typeid(M)), std::move(created));
        return ref;
    }
    template <class M>
    M* FindModule() {
        return static_cast<M*>(FindModule(std::type_index(typeid(M))));
    }

private:
    void RunModules(FramePhase phase, float deltaTime);
    void RunPhysicsSteps();
    void SwitchSceneWhenDue();
    void AddModule(std::type_index type, std::unique_ptr<EngineModule> module);
    EngineModule* FindModule(std::type_index type);
    std::unique_ptr<EngineState> _state;
};

// While one lives, new objects do not wake: Awake and OnEnable run for all of them, in creation order, when
// the last scope closes. Scene builders and templates use it so that a component may read its neighbours
// (and the fields the builder set) in Awake.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
