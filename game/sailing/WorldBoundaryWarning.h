#pragma once

#include "engine/core/Behaviour.h"

// The edge of the sailing area: leaving its volume shows "WRONG WAY / TURN BACK", coming back hides it.
class WorldBoundaryWarning : public engine::Behaviour {
public:
    static constexpr const char* WarningText = "WRONG WAY\nTURN BACK";

    void OnTriggerExit(engine::Collider& other) override;
    void OnTriggerEnter(engine::Collider& other) override;
};
