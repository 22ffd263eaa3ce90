#pragma once

#include <string>

#include "engine/core/Behaviour.h"

// One state of a state machine, attached to a scene object. The machine calls Enter when the state becomes
// current and Exit when it stops being so; a state does its per-frame work only while it runs, because the
// engine calls every attached state's Update whether or not it is current.
class State : public engine::Behaviour {
public:
    // The name of the state's class ("SimpleState").
    virtual std::string stateName() const { return TypeName(); }
    virtual void Enter() {}
    virtual void Exit() {}
};
