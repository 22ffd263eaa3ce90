#pragma once

#include "game/core/State.h"

class DolphinStateMachine;

// Base of the pod's roam, arrive and dive states: it finds the pod's machine on entry.
class DolphinState : public State {
public:
    DolphinStateMachine* stateMachine = nullptr;

    void Enter() override;
};

// The pod coming in to the boat, and the pod going deep: named steps a scene may switch to, doing nothing of
// their own.
class DolphinArriveState : public DolphinState {};
class DolphinDiveState : public DolphinState {};
