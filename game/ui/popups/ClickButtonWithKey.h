#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/input/KeyCode.h"

// Lets the keyboard (or a controller) press the button on the same object: a key pressed clicks it once,
// or, in hold mode, a key held clicks it again every `repeatTime` seconds. A button that is hidden, greyed
// out or under a fully faded group is never clicked.
class ClickButtonWithKey : public engine::Behaviour {
public:
    bool anyKey = false;
    bool useKeyDown = true;
    float repeatTime = 0.1f;
    std::vector<engine::KeyCode> keyCodes;
    float timeOfLastClick = -0.1f;  // unscaled time; -repeatTime when created

    void Awake() override;
    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    bool KeyWentDown() const;
    bool KeyHeld() const;
    void Click();
};
