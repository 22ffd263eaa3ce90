#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A named thing in a scene: a transform, a tag, a layer, an active flag and a list of components it owns.
class GameObject : public EngineObject {
public:
    // A new object in the scene being built (or the active scene), under `parent` when given.
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    // The same with a transform of a derived kind (interface objects use a rect transform).
    template <class TransformType>
    static GameObject& CreateWith(std::string name, Transform* parent = nullptr);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() const { return *_transform; }
    Scene& scene() const { return *_scene; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool isDestroyed() const { return _pendingDestroy; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // The first active object with that name, or at that path from a root ("HUD/BoomSlider").
    static GameObject* Find(std::string_view nameOrPath);
    // Active or not, at a path from a root.
    static GameObject* FindAtPath(std::string_view path);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    ~GameObject() override;

private:
    friend class Scene;
    friend class Lifecycle;
    friend class Transform;
    GameObject(std::string name, Scene& scene);
    void Attach(std::unique_ptr<Component> component, Transform* parent);
    void AttachComponent(Component& component);

    Scene* _scene = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _pendingDestroy = false;
    bool _deferWake = false;  // made inside a build scope that has not closed yet
};

// Marks the object (and its children) to be destroyed at the end of the frame.
void Destroy(GameObject* object);
void Destroy(GameObject& object);
void Destroy(Component& component);
// Destroys at once; for teardown code that cannot wait for the frame's end.
void DestroyImmediate(GameObject& object);
// Moves the object's root into the persistent scene, which survives scene loads.
void DontDestroyOnLoad(GameObject& object);

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false);

// ---- templates ----

namespace detail {
GameObject& CreateObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
void ComponentAdded(Component& component);
std::vector<GameObject*> AllObjects();
}  // namespace detail

template <class TransformType>
GameObject& GameObject::CreateWith(std::string name, Transform* parent) {
    static_assert(std::is_base_of_v<Transform, TransformType>);
    return detail::CreateObject(std::move(name), parent, std::make_unique<TransformType>());
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(!std::is_base_of_v<Transform, T>, "an object has exactly one transform");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    _components.push_back(std::move(owned));
    AttachComponent(component);
    NoteFrameHooks(component);
    detail::ComponentAdded(component);
    return component;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : _components) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : _transform->children()) {
        if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : _transform->children()) {
        for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = _transform; t; t = t->parent()) {
        if (auto* found = t->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* object : detail::AllObjects()) {
        if (object->isDestroyed() || (!includeInactive && !object->activeInHierarchy())) continue;
        for (T* t : object->GetComponents<T>()) {
            if (includeInactive || t->enabled()) out.push_back(t);
        }
    }
    return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (GameObject* object : detail::AllObjects()) {
        if (object->isDestroyed() || (!includeInactive && !object->activeInHierarchy())) continue;
        for (T* t : object->GetComponents<T>()) {
            if (includeInactive || t->enabled()) return t;
        }
    }
    return nullptr;
}

}  // namespace engine
