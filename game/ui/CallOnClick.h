#pragma once

#include <concepts>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

// A lesson manager's action to run from a button, doing nothing once the manager is gone: a press can still
// arrive in the frame its scene unloads.
template <class Target, class Owner>
requires std::derived_from<Target, Owner> std::function<void()> Calling(Target& target,
                                                                        void (Owner::*action)()) {
    engine::Ref<Target> ref(target);
    return [ref, action] {
        if (ref) (ref.get()->*action)();
    };
}

template <class Target, class Owner>
requires std::derived_from<Target, Owner>
void CallOnClick(engine::Button& button, Target& target, void (Owner::*action)()) {
    button.onClick.AddListener(Calling(target, action));
}
