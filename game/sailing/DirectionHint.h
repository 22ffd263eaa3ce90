#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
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
    // The scene's main camera. Looking it up walks every object in the scene, which in the harbour cost a
    // third of a frame, so the one found is kept while it is still the main camera: alive, switched on and
    // tagged so. (A scene holds one camera tagged as the main one.)
    engine::Camera* MainCamera();

    engine::Ref<engine::Camera> _camera;
};
