#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// Keeps the chosen coordinates of its position on another object's, late in every frame.
class FollowPosition : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> followObject;
    bool x = true;
    bool y = true;
    bool z = true;

    void LateUpdate() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    bool _reportedMissing = false;  // the missing reference is logged once, not every frame
};
