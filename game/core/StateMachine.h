#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/State.h"

// Holds one current state and switches synchronously: the old state's Exit, then the new state's Enter,
// inside the call that asks for the change. A change asked for while a switch runs (from an Exit or Enter)
// is dropped, not queued, and asking for the state already current does nothing.
class StateMachine : public engine::Behaviour {
public:
    virtual State* CurrentState() const { return _currentState.get(); }
    // Setting none exits the current state and leaves the machine empty.
    virtual void SetCurrentState(State* state) { Transition(state); }

    // The state of type T on the machine's own object, attached now when there is none.
    template <class T>
    T& GetState() {
        if (T* existing = gameObject().GetComponent<T>()) return *existing;
        return gameObject().AddComponent<T>();
    }
    template <class T>
    void ChangeState() {
        SetCurrentState(&GetState<T>());
    }

    bool inTransition() const { return _inTransition; }
    void Inspect(engine::Inspector& inspector) const override;

protected:
    virtual void Transition(State* state);

    engine::Ref<State> _currentState;
    bool _inTransition = false;
};
