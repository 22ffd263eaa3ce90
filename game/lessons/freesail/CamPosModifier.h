#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// Keeps its object at a fixed height and depth offset from the learner's boat (the object tagged
// "Player"), without turning it.
class CamPosModifier : public engine::Behaviour {
public:
    float yoffset = 0;
    float zoffset = 0;
    engine::Ref<engine::GameObject> player;

    void Start() override;
    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;
};
