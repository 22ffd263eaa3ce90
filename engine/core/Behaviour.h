#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
// GetComponent<T>() and its kin are defined with GameObject; a behaviour that calls them needs those bodies.
#include "engine/core/GameObject.h"

namespace engine {

class Collider;
struct Collision;

// Base of the game's behaviours. Override the hooks you need; the engine calls them in this order:
// Awake, OnEnable, Start (before the first Update), then every frame Update, the timed sequences, LateUpdate;
// every physics step FixedUpdate, the physics world's step, then the trigger and collision calls;
// OnDisable and OnDestroy at the end (the whole frame is laid out at FramePhase in Engine.h).
//
// Within each hook behaviours run by execution order, lowest first (default 0), and in the order they
// woke where the orders are equal. A behaviour takes part only in the per-frame hooks its class overrides.
class Behaviour : public Component {
public:
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    // Runs the sequence at once up to its first wait; an inactive object starts nothing (warning logged).
    CoroutineHandle StartCoroutine(Coroutine sequence);
    void StopCoroutine(const CoroutineHandle& handle);
    void StopAllCoroutines();
    // Calls `action` after `seconds` of game time, as a sequence of this behaviour.
    CoroutineHandle Invoke(std::function<void()> action, float seconds);

    bool started() const { return _started; }

    int executionOrder() const { return _executionOrder; }
    // Takes effect from the next pass of each hook (at once when set before the behaviour wakes).
    void SetExecutionOrder(int order);

    // The per-frame hooks a class overrides, as a set of these bits.
    enum FrameHook : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kAllFrameHooks = 7 };
    std::uint8_t frameHooks() const { return _frameHooks; }

private:
    friend class Lifecycle;
    friend void detail::SetFrameHooks(Behaviour& behaviour, std::uint8_t hooks);
    bool _started = false;
    int _executionOrder = 0;
    std::uint64_t _wakeSerial = 0;
    std::uint8_t _frameHooks = kAllFrameHooks;  // all, unless the adding code knew the class
};

// Found by AddComponent for any behaviour class: records which per-frame hooks the class overrides, so the
// engine's passes skip behaviours with nothing to do there.
template <class T>
requires std::derived_from<T, Behaviour>
void NoteFrameHooks(T& behaviour) {
    std::uint8_t hooks = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>; })
        hooks |= Behaviour::kFixedUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>; })
        hooks |= Behaviour::kUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>; })
        hooks |= Behaviour::kLateUpdate;
    detail::SetFrameHooks(behaviour, hooks);
}

}  // namespace engine
