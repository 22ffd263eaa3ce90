#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

class NavBoatControl;

// Names what the learner's boat ran into on the HUD's message panel while it goes down ("You ran
// aground."), and clears it when the boat is back at its respawn point.
class CrashNotice : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void Crashed(const NavBoatControl& boat);
    void Spawned(const NavBoatControl& boat);

    engine::Subscription _crash;
    engine::Subscription _spawn;
    std::string _shown;  // the notice on the panel now, empty when none
};
