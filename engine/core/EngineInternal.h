#pragma once

// The engine's private state, shared by the core's own source files. Game code never includes this.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

struct CoroutineState {
    Coroutine::Handle handle;
    Behaviour* owner = nullptr;
    std::weak_ptr<const bool> ownerAlive;
    bool running = false;
    bool finished = false;
};

class CoroutineScheduler {
public:
    ~CoroutineScheduler();
    CoroutineHandle Start(Behaviour& owner, Coroutine sequence);
    std::shared_ptr<CoroutineState> StartState(Behaviour& owner, Coroutine::Handle handle);
    void Stop(const std::shared_ptr<CoroutineState>& state);
    void StopAll(const Behaviour& owner);
    void ResumeFrame();
    void ResumeFixed();
    int count() const { return static_cast<int>(_states.size()); }

private:
    void Resume(const std::shared_ptr<CoroutineState>& state);
    void Finish(CoroutineState& state);
    bool Ready(const CoroutineState& state, bool fixedPass) const;
    void Pass(bool fixedPass);
    std::vector<std::shared_ptr<CoroutineState>> _states;
};

struct PendingLoad {
    std::string name;
    int buildIndex = -1;
    std::shared_ptr<AsyncOperation> operation;
    int frames = 0;
    bool immediate = false;
};

struct SceneInfo {
    std::string name;
    int buildIndex;
    SceneBuilder builder;
};

// The awake behaviours that implement one frame hook, in execution order (then wake order). Behaviours that
// wake or change their order during a pass join at the start of the next pass; leavers leave a hole that
// the next pass closes, so a pass never sees the list move under it.
struct BehaviourPass {
    std::vector<Behaviour*> members;
    std::vector<Behaviour*> joining;
    bool holes = false;

    void Join(Behaviour& behaviour) { joining.push_back(&behaviour); }
    void Leave(const Behaviour& behaviour);
    // Closes holes and takes in the joiners; call only between passes.
    void Settle();
};

struct EngineState {
    TimeState time;
    bool inFrame = false;  // from the start of Step until its end-of-frame modules have run
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Scene> active;
    Scene* buildTarget = nullptr;
    std::vector<SceneInfo> scenes;
    std::map<std::string, TemplateBuilder, std::less<>> templates;
    Event<Scene&> sceneLoaded;

    BehaviourPass fixedUpdates, updates, lateUpdates;  // by the hook each member implements
    std::vector<Behaviour*> pendingStart;              // enabled but not yet started
    std::uint64_t nextWakeSerial = 0;

    int buildDepth = 0;
    std::vector<Ref<GameObject>> built;  // objects made inside a build scope, woken when it closes

    std::vector<Ref<GameObject>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;

    std::unique_ptr<PendingLoad> pendingLoad;
    CoroutineScheduler coroutines;
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineModule>>> modules;  // in order made
    std::vector<EngineModule*> running;  // the modules that take part in the frame, in phase order
    std::function<void()> render;

    bool profiling = false;
    Engine::PhaseTimes phaseTimes;
};

// The rules of waking, enabling, disabling and destroying, in one place.
class Lifecycle {
public:
    static void Wake(GameObject& object);  // Awake/OnEnable for the object and its children, as active
    static void WakeComponent(Component& component);
    static void Enable(Component& component);
    static void Disable(Component& component);
    static void Deactivate(GameObject& object);  // OnDisable and sequences stopped, object and children
    static void DestroyNow(GameObject& object);
    static void DestroyNow(Component& component);
    static GameObject& Create(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
    static void ComponentAdded(Component& component);
    static void QueueDestroy(GameObject& object);
    static void Register(Behaviour& behaviour);
    static void Unregister(Behaviour& behaviour);
    static void Reorder(Behaviour& behaviour);  // its execution order changed
    static Scene& TargetScene();
    static EngineState& State();
    static void Adopt(Scene& to, GameObject& root);  // moves a root's whole tree between scenes
    static void BuildScene(const SceneInfo& info);
    static void CloseBuildScope();

    // The frame's passes over the awake behaviours.
    static void RunStarts();
    static void RunFixedUpdates();
    static void RunUpdates();
    static void RunLateUpdates();
    static void ProcessDestroyQueue();
    static void CompactBehaviours();
    static std::uint64_t WakeSerial(const Behaviour& behaviour) { return behaviour._wakeSerial; }

private:
    template <class Call>
    static void RunPass(BehaviourPass& pass, Call call);
};

}  // namespace engine
