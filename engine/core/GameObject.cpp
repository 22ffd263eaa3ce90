/*
 * Handles how objects are found, switched on and off, and handed to the lifecycle. Scenes own the
 * objects in flat lists, while the tree exists only as parent and child pointers between
 * transforms. Lookups go through the active scene first and the persistent one second, either over
 * all objects or down a path from the roots. Waking, deactivating, destroying and moving between
 * scenes are passed on to Lifecycle, which decides the order of callbacks.
 */
#include "engine/core/GameObject.h"

#include "engine/core/EngineInternal.h"
#include "engine/core/Log.h"

namespace engine {

GameObject::GameObject(std::string objectName, Scene& scene) : name(std::move(objectName)), _scene(&scene) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return detail::CreateObject(std::move(name), parent, std::make_unique<Transform>());
}

// The component must be a Transform, as the cast is unchecked. The object owns it through
// _components; _transform and the parent's child list only borrow it.
void GameObject::Attach(std::unique_ptr<Component> component, Transform* parent) {
    _transform = static_cast<Transform*>(component.get());
    component->_gameObject = this;
    _components.push_back(std::move(component));
    if (parent) {
        _transform->_parent = parent;
        parent->_children.push_back(_transform);
    }
}

void GameObject::AttachComponent(Component& component) {
    component._gameObject = this;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = _transform; t; t = t->parent()) {
        if (!t->gameObject()._activeSelf) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // The flag alone does not decide whether callbacks run. Switching on a child under an inactive
    // parent gives was = false and now = false, so nothing wakes until the parent does.
    bool was = activeInHierarchy();
    _activeSelf = active;
    bool now = activeInHierarchy();
    if (!was && now) Lifecycle::Wake(*this);
    if (was && !now) Lifecycle::Deactivate(*this);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.find('/') != std::string_view::npos) {
        // FindAtPath also returns inactive objects, so they are filtered out here.
        GameObject* found = FindAtPath(nameOrPath);
        return found && found->activeInHierarchy() ? found : nullptr;
    }
    for (GameObject* object : detail::AllObjects()) {
        if (object->name == nameOrPath && !object->_pendingDestroy && object->activeInHierarchy())
            return object;
    }
    return nullptr;
}

GameObject* GameObject::FindAtPath(std::string_view path) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    // "HUD/BoomSlider" gives the root "HUD" and the rest "BoomSlider"; plain "HUD" leaves the rest
    // empty.
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    auto& state = Lifecycle::State();
    for (Scene* scene : {state.active.get(), state.persistent.get()}) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (root->name != rootName || root->_pendingDestroy) continue;
            // Roots may share a name, so a failed search below one goes on to the next.
            if (Transform* t = root->transform().Find(rest)) return &t->gameObject();
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* object : detail::AllObjects()) {
        if (object->tag == tag && !object->_pendingDestroy && object->activeInHierarchy()) return object;
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* object : detail::AllObjects()) {
        if (object->tag == tag && !object->_pendingDestroy && object->activeInHierarchy())
            out.push_back(object);
    }
    return out;
}

void Destroy(GameObject* object) {
    if (object) Destroy(*object);
}

void Destroy(GameObject& object) {
    Lifecycle::QueueDestroy(object);
}

void Destroy(Component& component) {
    // The object keeps a raw pointer to its transform, which would dangle if the transform went
    // alone.
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error("A transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    // The component stays in place, and GetComponent still returns it, until ProcessDestroyQueue
    // runs.
    Lifecycle::State().destroyComponents.emplace_back(&component);
}

void DestroyImmediate(GameObject& object) {
    Lifecycle::DestroyNow(object);
}

void DontDestroyOnLoad(GameObject& object) {
    // The whole tree moves, because a child left under a root of the active scene would be
    // destroyed with that root on the next load.
    GameObject& root = object.transform().root().gameObject();
    Lifecycle::Adopt(*Lifecycle::State().persistent, root);
}

namespace detail {

GameObject& CreateObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    return Lifecycle::Create(std::move(name), parent, std::move(transform));
}

void ComponentAdded(Component& component) {
    Lifecycle::ComponentAdded(component);
}

// The list is a snapshot that includes inactive and pending objects, so callers filter it
// themselves.
std::vector<GameObject*> AllObjects() {
    auto& state = Lifecycle::State();
    std::vector<GameObject*> out;
    out.reserve(state.active->objects().size() + state.persistent->objects().size());
    for (Scene* scene : {state.active.get(), state.persistent.get()}) {
        for (auto& o : scene->objects()) out.push_back(o.get());
    }
    return out;
}

}  // namespace detail
}  // namespace engine
