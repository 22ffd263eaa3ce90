#include "game/ui/popups/GUIManager.h"

#include "engine/core/GameObject.h"

void GUIManager::Awake() {
    if (GUIManager* live = s_instance.get(); live && live != this) {
        engine::Destroy(gameObject());
        return;
    }
    s_instance = this;
}
