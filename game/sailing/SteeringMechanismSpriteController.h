#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Slider;
}  // namespace engine

// Draws a wheel or a tiller on the rudder slider, turned with the rudder: the tiller at most 60°, the wheel
// at most 100°, against the slider's direction.
class SteeringMechanismSpriteController : public engine::Behaviour {
public:
    engine::Ref<engine::Image> steeringWheelImage;
    engine::Ref<engine::Image> tillerImage;
    engine::Ref<engine::Slider> parentRudderSlider;
    float maxWheelRotation = 100;
    float maxTillerRoation = 60;
    bool usingTiller = false;

    void Start() override;
    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

    // The roll (degrees) of the shown image for the slider's value normalised to 0..1.
    float RollFor(float normalizedValue) const;

private:
    void ShowChosenImage();
};
