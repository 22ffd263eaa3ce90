#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// A quit button that another part of the scene shows: it hides the lesson chooser while it asks, and brings
// the chooser back on screen when the learner stays.
class ExitGameButton : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> chooseModuleMenu;

    void Clicked();

    void Awake() override;

private:
    void Answered(bool confirmed);
};
