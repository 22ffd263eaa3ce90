#include "game/scenes/SceneList.h"

#include "engine/core/Scene.h"
#include "game/scenes/ProvingGround.h"

void RegisterGameScenes() {
    using engine::SceneManager;
    SceneManager::Register(SceneNames::ProvingGround, 90, BuildProvingGround);
}
