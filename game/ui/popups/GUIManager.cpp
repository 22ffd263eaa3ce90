/*
 * The first to wake claims s_instance; while it lives, any other that wakes destroys its own whole
 * game object and leaves the claim untouched.
 */
#include "game/ui/popups/GUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"

void GUIManager::Awake() {
    if (GUIManager* live = s_instance.get(); live && live != this) {
        engine::Destroy(gameObject());
        return;
    }
    s_instance = this;
}

void GUIManager::Inspect(engine::Inspector& out) const {
    out.Field("isInstance", s_instance.get() == this);
    out.Field("gamePlayPage", gamePlayPage && gamePlayPage->activeInHierarchy());
}
