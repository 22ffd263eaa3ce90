#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Inspector;
class Behaviour;

namespace detail {
void SetFrameHooks(Behaviour& behaviour, std::uint8_t hooks);
}  // namespace detail

// Anything attached to a scene object. The engine calls the lifecycle hooks: Awake once when the object is
// first active, OnEnable/OnDisable as it becomes active-and-enabled or stops being so, OnDestroy at the end.
class Component : public EngineObject {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;

    // A component without its own switch (a transform, a rigid body) is always enabled.
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    bool CompareTag(std::string_view tag) const;

    // The class name shown in dumps ("NavBoatControl").
    std::string TypeName() const;
    // Observable fields for the scenario dump; behaviours list what a learner would see.
    virtual void Inspect(Inspector&) const {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Lifecycle;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableCalled = false;
    bool _destroyed = false;
};

// AddComponent tells the engine which frame hooks the added class overrides; a component that is no
// behaviour has none (behaviours answer in Behaviour.h).
inline void NoteFrameHooks(Component& /*component*/) {}

}  // namespace engine
