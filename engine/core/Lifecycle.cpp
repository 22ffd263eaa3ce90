/*
 * Takes objects and components from creation through waking, frame hooks and destruction, all on
 * one shared EngineState. Waking registers a behaviour in its frame passes, calls Awake and
 * OnEnable, and queues Start; the passes then call only what is started and enabled. Flags on each
 * component record which callbacks have run, so repeated wakes do no harm. While a build scope is
 * open, new objects are held back and woken together when the outermost scope closes. Queued
 * destruction waits for ProcessDestroyQueue.
 */
#include <algorithm>
#include <unordered_set>

#include "engine/core/EngineInternal.h"
#include "engine/core/Log.h"

namespace engine {

EngineState& Lifecycle::State() {
    return Engine::Get().state();
}

Scene& Lifecycle::TargetScene() {
    auto& state = State();
    return state.buildTarget ? *state.buildTarget : *state.active;
}

GameObject& Lifecycle::Create(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    auto& state = State();
    // A child joins its parent's scene even while another scene is being built, so a tree is not
    // split between scenes.
    Scene& scene = parent ? parent->gameObject().scene() : TargetScene();
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), scene));
    GameObject& object = *owned;
    object.Attach(std::move(transform), parent);
    scene._objects.push_back(std::move(owned));
    // Waking is put off so that Awake can find everything built in the same scope.
    if (state.buildDepth > 0) {
        object._deferWake = true;
        state.built.emplace_back(&object);
    }
    return object;
}

void Lifecycle::ComponentAdded(Component& component) {
    GameObject& object = component.gameObject();
    // A component skipped here is woken later, by CloseBuildScope or when its object becomes
    // active.
    if (object._deferWake || object._pendingDestroy || !object.activeInHierarchy()) return;
    WakeComponent(component);
}

void Lifecycle::QueueDestroy(GameObject& object) {
    if (object._pendingDestroy) return;
    // Marks only this object, which also stops it being queued twice; its children are marked when
    // DestroyNow collects the tree.
    object._pendingDestroy = true;
    State().destroyObjects.emplace_back(&object);
}

namespace {

template <class Each>
void ForEachPass(EngineState& state, const Behaviour& behaviour, Each each) {
    // A behaviour is listed only in the passes whose hooks it has. Unregister relies on the same
    // bits as Register to find those passes again.
    const std::uint8_t hooks = behaviour.frameHooks();
    if (hooks & Behaviour::kFixedUpdate) each(state.fixedUpdates);
    if (hooks & Behaviour::kUpdate) each(state.updates);
    if (hooks & Behaviour::kLateUpdate) each(state.lateUpdates);
}

}  // namespace

// The slot is nulled, not erased, because RunPass may be walking members by index and erasing
// would shift the rest. Settle removes the holes later.
void BehaviourPass::Leave(const Behaviour& behaviour) {
    std::erase(joining, &behaviour);
    auto it = std::find(members.begin(), members.end(), &behaviour);
    if (it != members.end()) {
        *it = nullptr;
        holes = true;
    }
}

// Moves entries about, so it must not run while this pass is being walked. Holes go first because
// the comparison below dereferences each member it meets.
void BehaviourPass::Settle() {
    if (holes) {
        std::erase(members, nullptr);
        holes = false;
    }
    if (joining.empty()) return;
    const auto before = [](const Behaviour* a, const Behaviour* b) {
        if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
        return Lifecycle::WakeSerial(*a) < Lifecycle::WakeSerial(*b);
    };
    for (Behaviour* behaviour : joining) {
        // Members stay sorted by execution order, then by wake serial. With orders 0, 0 and 10, a
        // joiner of order 5 lands before the 10, and one of order 0 that woke last lands after
        // both zeros.
        members.insert(std::upper_bound(members.begin(), members.end(), behaviour, before), behaviour);
    }
    joining.clear();
}

void Lifecycle::Register(Behaviour& behaviour) {
    auto& state = State();
    behaviour._wakeSerial = ++state.nextWakeSerial;
    ForEachPass(state, behaviour, [&](BehaviourPass& pass) { pass.Join(behaviour); });
}

void Lifecycle::Unregister(Behaviour& behaviour) {
    auto& state = State();
    ForEachPass(state, behaviour, [&](BehaviourPass& pass) { pass.Leave(behaviour); });
    // The pending list holds raw pointers, so the entry has to go before the behaviour is freed.
    std::erase(state.pendingStart, &behaviour);
}

void Lifecycle::Reorder(Behaviour& behaviour) {
    if (!behaviour._awoken || behaviour._destroyed) return;  // takes its place when it wakes
    auto& state = State();
    ForEachPass(state, behaviour, [&](BehaviourPass& pass) {
        // The old place is given up first, or the behaviour would be listed twice. Its wake serial
        // is kept, so ties still follow wake order.
        pass.Leave(behaviour);
        pass.Join(behaviour);
    });
}

void Lifecycle::WakeComponent(Component& component) {
    if (component._destroyed) return;
    if (!component._awoken) {
        // Set before the call, so that an Awake which leads back here does not run twice.
        component._awoken = true;
        if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) Register(*behaviour);
        component.Awake();
    }
    // Checked after Awake, which may have disabled the component or deactivated its object.
    if (component._enabled && !component._enableCalled && component.gameObject().activeInHierarchy()) {
        Enable(component);
    }
}

void Lifecycle::Enable(Component& component) {
    component._enableCalled = true;
    component.OnEnable();
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component); behaviour && !behaviour->_started) {
        // A behaviour disabled and enabled again before its Start may still be queued, hence the
        // search.
        auto& pending = State().pendingStart;
        if (std::find(pending.begin(), pending.end(), behaviour) == pending.end())
            pending.push_back(behaviour);
    }
}

void Lifecycle::Disable(Component& component) {
    // Cleared first, so a pass under way skips the behaviour and a nested deactivation does not
    // call OnDisable again.
    component._enableCalled = false;
    component.OnDisable();
}

void Lifecycle::Wake(GameObject& object) {
    if (object._deferWake || object._pendingDestroy || !object.activeInHierarchy()) return;
    // Awake may add components or children: walk by index over what exists now.
    for (size_t i = 0; i < object._components.size(); ++i) WakeComponent(*object._components[i]);
    // Walks a copy, since callbacks may add or remove children.
    auto children = object.transform().children();
    for (Transform* child : children) {
        if (child->gameObject()._activeSelf) Wake(child->gameObject());
    }
}

void Lifecycle::Deactivate(GameObject& object) {
    for (size_t i = 0; i < object._components.size(); ++i) {
        Component& component = *object._components[i];
        // Coroutines stop even on a disabled behaviour, which gets no OnDisable here.
        if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) State().coroutines.StopAll(*behaviour);
        if (component._enableCalled) Disable(component);
    }
    auto children = object.transform().children();
    for (Transform* child : children) {
        // A child whose own flag is off was already inactive, so it has nothing to undo.
        if (child->gameObject()._activeSelf) Deactivate(child->gameObject());
    }
}

namespace {

void CollectTree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children()) CollectTree(child->gameObject(), out);
}

}  // namespace

// Works in stages over the whole tree: mark, disable, call OnDestroy, then free. The callbacks
// therefore run while every object of the tree still exists.
void Lifecycle::DestroyNow(GameObject& object) {
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    for (GameObject* o : tree) o->_pendingDestroy = true;
    auto& state = State();
    for (GameObject* o : tree) {
        for (auto& component : o->_components) {
            if (component->_enableCalled) Disable(*component);
        }
    }
    for (GameObject* o : tree) {
        for (auto& component : o->_components) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
                state.coroutines.StopAll(*behaviour);
                Unregister(*behaviour);
            }
            // OnDestroy is paired with Awake: a component that never woke does not get it.
            if (component->_awoken && !component->_destroyed) component->OnDestroy();
            component->_destroyed = true;
        }
    }
    // Without this a surviving parent would keep a pointer to a freed transform.
    object.transform().DetachFromParent();
    std::unordered_set<GameObject*> doomed(tree.begin(), tree.end());
    // The build target may be null or the same scene as the active one; a second visit simply
    // finds nothing left to erase.
    for (Scene* scene : {state.active.get(), state.persistent.get(), state.buildTarget}) {
        if (!scene) continue;
        std::erase_if(scene->_objects,
                      [&](const std::unique_ptr<GameObject>& o) { return doomed.count(o.get()) > 0; });
    }
}

void Lifecycle::DestroyNow(Component& component) {
    if (component._destroyed) return;
    GameObject& object = component.gameObject();
    if (component._enableCalled) Disable(component);
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        State().coroutines.StopAll(*behaviour);
        Unregister(*behaviour);
    }
    if (component._awoken) component.OnDestroy();
    component._destroyed = true;
    // Erasing frees the component, so this comes last and the caller's reference is dead
    // afterwards.
    std::erase_if(object._components,
                  [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

// Hands ownership over object by object. The objects keep their addresses, so pointers to them and
// the links between transforms stay valid, and no callbacks run.
void Lifecycle::Adopt(Scene& to, GameObject& root) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* o : tree) {
        Scene& from = *o->_scene;
        if (&from == &to) continue;
        auto it = std::find_if(from._objects.begin(), from._objects.end(),
                               [&](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
        if (it == from._objects.end()) continue;
        to._objects.push_back(std::move(*it));
        from._objects.erase(it);
        o->_scene = &to;
    }
}

void Lifecycle::BuildScene(const SceneInfo& info) {
    auto& state = State();
    if (state.active) {
        // The old scene is still the active one during its teardown, so lookups made in OnDestroy
        // work. The persistent scene is left alone.
        for (GameObject* root : state.active->GetRootGameObjects()) DestroyNow(*root);
    }
    state.active = std::make_unique<Scene>(info.name, info.buildIndex);
    state.buildTarget = state.active.get();
    {
        // The scope closes at the end of this block and, unless an outer scope is open, wakes the
        // new objects there. sceneLoaded is thus raised after their Awake and OnEnable.
        BuildScope scope;
        if (info.builder) info.builder(*state.active);
        state.buildTarget = nullptr;
    }
    state.time.levelLoadTime = state.time.time;
    state.sceneLoaded.Invoke(*state.active);
}

BuildScope::BuildScope() {
    ++Lifecycle::State().buildDepth;
}

BuildScope::~BuildScope() {
    Lifecycle::CloseBuildScope();
}

void Lifecycle::CloseBuildScope() {
    auto& state = State();
    // Only the outermost scope wakes anything: closing an inner one takes the depth from 2 to 1
    // and returns.
    if (--state.buildDepth > 0) return;
    // Taken out first, because an Awake below may open a scope of its own and fill the list again.
    auto built = std::move(state.built);
    state.built.clear();
    // All flags are cleared before the first wake, since Wake skips deferred objects and a parent
    // could not reach its children. Those children are visited again in their own turn, where the
    // component flags prevent repeated callbacks.
    for (auto& ref : built) {
        if (ref) ref->_deferWake = false;
    }
    for (auto& ref : built) {
        if (ref && ref->activeInHierarchy()) Lifecycle::Wake(*ref);
    }
}

}  // namespace engine

namespace engine {

void Lifecycle::RunStarts() {
    auto& state = State();
    // Start may enable further behaviours; they start in this same pass.
    while (!state.pendingStart.empty()) {
        auto pending = std::move(state.pendingStart);
        state.pendingStart.clear();
        // An earlier Start may destroy a later behaviour, so each is held by a Ref that is tested
        // before use.
        std::vector<Ref<Behaviour>> refs(pending.begin(), pending.end());
        for (auto& ref : refs) {
            Behaviour* b = ref.get();
            // One that is disabled by now is dropped; as _started is still false, Enable queues it
            // again next time.
            if (!b || b->_started || b->_destroyed || !b->isActiveAndEnabled()) continue;
            b->_started = true;
            b->Start();
        }
    }
}

// A behaviour runs its hooks while it is started and enabled on an active object: exactly while its
// OnEnable has been called and its OnDisable has not, which the lifecycle tracks, so a pass needs no walk
// up the object's parents.
template <class Call>
void Lifecycle::RunPass(BehaviourPass& pass, Call call) {
    pass.Settle();
    auto& members = pass.members;
    // The count is fixed and the list is read by index. Behaviours that leave during the walk turn
    // null and are skipped, and new ones wait for the next Settle.
    const size_t count = members.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = members[i];
        if (b && b->_started && b->_enableCalled) call(*b);
    }
}

void Lifecycle::RunFixedUpdates() {
    RunPass(State().fixedUpdates, [](Behaviour& b) { b.FixedUpdate(); });
}
void Lifecycle::RunUpdates() {
    RunPass(State().updates, [](Behaviour& b) { b.Update(); });
}
void Lifecycle::RunLateUpdates() {
    RunPass(State().lateUpdates, [](Behaviour& b) { b.LateUpdate(); });
}

void Lifecycle::ProcessDestroyQueue() {
    auto& state = State();
    // OnDestroy may destroy more; keep going until nothing is queued.
    while (!state.destroyObjects.empty() || !state.destroyComponents.empty()) {
        // Both queues are moved out before use, so callbacks can queue more without disturbing
        // these loops; the outer loop picks that up. Components go before objects, and a Ref whose
        // target is already gone is skipped.
        auto components = std::move(state.destroyComponents);
        state.destroyComponents.clear();
        for (auto& ref : components) {
            if (ref) DestroyNow(*ref);
        }
        auto objects = std::move(state.destroyObjects);
        state.destroyObjects.clear();
        for (auto& ref : objects) {
            if (ref) DestroyNow(*ref);
        }
    }
}

void Lifecycle::CompactBehaviours() {
    auto& state = State();
    // Settles all three passes without running them; it must be called outside a pass, as Settle
    // shifts the members.
    for (BehaviourPass* pass : {&state.fixedUpdates, &state.updates, &state.lateUpdates}) pass->Settle();
}

}  // namespace engine
