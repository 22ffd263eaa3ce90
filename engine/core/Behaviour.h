#pragma once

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
// OnDisable and OnDestroy at the end.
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

private:
    friend class Lifecycle;
    bool _started = false;
};

}  // namespace engine
