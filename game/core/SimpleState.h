#pragma once

#include <string>

#include "engine/core/Event.h"
#include "game/core/State.h"

// The scene's hooks on a state's entry and exit.
struct StateEvents {
    engine::EventList<> OnStateEnter;
    engine::EventList<> OnStateExit;
};

// A state with a name and entry and exit lists set by the scene, running between its Enter and its Exit.
class SimpleState : public State {
public:
    std::string _stateName;
    StateEvents events;

    std::string stateName() const override { return _stateName; }
    void Enter() override;
    void Exit() override;

    bool isRunning() const { return _isRunning; }
    void Inspect(engine::Inspector& inspector) const override;

protected:
    bool _isRunning = false;
};
