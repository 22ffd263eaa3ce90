#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "game/core/SceneReference.h"

// A button that loads a scene through the game manager, after asking first when told to.
class LevelLoader : public engine::Behaviour {
public:
    SceneReference sceneToLoad;
    bool displayPrompt = false;
    // Shown as it is written, not a phrase key.
    std::string promptMessage = "Load level?";

    // Nothing happens for an empty scene, not even the question.
    void LoadLevel();

    void Inspect(engine::Inspector& inspector) const override;

private:
    void Load() const;
};
