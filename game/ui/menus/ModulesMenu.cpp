/*
 * Links the lesson page's animation to its swipe deck: named events from the Animator are routed
 * to the toggles, which pass them on to the SwipeMenu found on the same object in Awake.
 */
#include "game/ui/menus/ModulesMenu.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "game/ui/menus/SwipeMenu.h"

void ModulesMenu::Awake() {
    mySwipeMenu = GetComponent<SwipeMenu>();
    // The page's animation says when it has arrived on screen and when it leaves.
    if (auto* animator = GetComponent<engine::Animator>()) {
        engine::Ref<ModulesMenu> self(this);
        animator->onAnimationEvent.AddListener([self](const std::string& name) {
            if (!self) return;
            if (name == "ToggleSwipeOn") self->ToggleSwipeOn();
            if (name == "ToggleSwipeOff") self->ToggleSwipeOff();
        });
    }
}

void ModulesMenu::Start() {
    // The deck starts closed to swipes; without an Animator nothing in this class opens it again.
    ToggleSwipeOff();
}

void ModulesMenu::ToggleSwipeOn() {
    if (mySwipeMenu) mySwipeMenu->ToggleSwipe(true);
}

void ModulesMenu::ToggleSwipeOff() {
    if (mySwipeMenu) mySwipeMenu->ToggleSwipe(false);
}

void ModulesMenu::Inspect(engine::Inspector& out) const {
    out.Field("swipeOn", mySwipeMenu && mySwipeMenu->canSwipe);
}
