#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The scene's interface root, holding the page of the game's controls; a second one removes itself.
class GUIManager : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> gamePlayPage;

    static GUIManager* instance() { return s_instance.get(); }

    void Awake() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    static inline engine::Ref<GUIManager> s_instance;
};
