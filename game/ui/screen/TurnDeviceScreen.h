#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// Asks the learner to turn a phone held upright onto its side. While the phone is upright (a handheld
// whose screen is taller than wide and phone-shaped, see DeviceShape) the cover hides the game and the
// game stands still; turned back, the game goes on where it was. A game the learner had paused stays paused.
class TurnDeviceScreen : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> cover;

    // Whether the screen now asks to be turned.
    static bool PhoneHeldUpright();

    void Start() override;
    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

    bool showing() const { return _showing; }
    bool pausedTheGame() const { return _pausedTheGame; }

private:
    void Refresh();
    bool _showing = false;
    bool _pausedTheGame = false;
};
