#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// An arrow at the screen's edge pointing toward a target that is off the screen: left or right of the view.
class DirectionHint : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> leftHint;
    engine::Ref<engine::GameObject> rightHint;
    engine::Ref<engine::Transform> target;

    void LateUpdate() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void Show(bool left, bool right);
};
