/*
 * Hands the scene's path to the game manager, either at once or from the callback that receives
 * the player's answer.
 */
#include "game/core/LevelLoader.h"

#include "engine/core/Inspector.h"
#include "engine/core/Ref.h"
#include "game/core/GameManager.h"

void LevelLoader::LoadLevel() {
    if (static_cast<const std::string&>(sceneToLoad).empty()) return;
    if (!displayPrompt) {
        Load();
        return;
    }
    // The answer arrives later, when this button may be gone, so the callback holds a Ref and
    // tests it instead of using a bare this.
    engine::Ref<LevelLoader> self(this);
    GameManager::instance().AskForConfirmation(promptMessage, [self](bool confirmed) {
        if (confirmed && self) self->Load();
    });
}

void LevelLoader::Load() const {
    GameManager::instance().LoadLevel(sceneToLoad);
}

void LevelLoader::Inspect(engine::Inspector& inspector) const {
    inspector.Field("sceneToLoad", sceneToLoad.scenePath);
    inspector.Field("displayPrompt", displayPrompt);
    inspector.Field("promptMessage", promptMessage);
}
