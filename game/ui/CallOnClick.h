#pragma once

#include <concepts>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

// Calls a lesson manager's action when the button is pressed, and does nothing once the manager is gone: a
// press can still arrive in the frame its scene unloads.
template <class Target, class Owner>
requires std::derived_from<Target, Owner>
void CallOnClick(engine::Button& button, Target& target, void (Owner::*action)()) {
    engine::Ref<Target> ref(target);
    button.onClick.AddListener([ref, action] {
        if (ref) (ref.get()->*action)();
    });
}
