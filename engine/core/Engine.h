#pragma once

#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Time.h"

namespace engine {

// A subsystem that takes part in the frame (physics steps the world, input clears its edges). Modules are
// created on first use and destroyed with the engine, after every scene.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void BeginFrame() {}
    // After every behaviour's FixedUpdate in one physics step.
    virtual void FixedStep(float /*fixedDeltaTime*/) {}
    virtual void EndFrame() {}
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

    static Engine& Get();
    static bool Exists();

    // One frame of `unscaledDeltaTime` seconds: physics steps, Start, Update, sequences, LateUpdate, scene
    // switches and deferred destruction.
    void Step(float unscaledDeltaTime);
    // Steps whole frames of 1/60 s until `seconds` of unscaled time have passed.
    void Run(float seconds, float frame = 1.0f / 60.0f);

    TimeState& time();
    EngineState& state() { return *_state; }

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
