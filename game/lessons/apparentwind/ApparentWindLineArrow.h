#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// One arrow travelling along a line of the wind triangle, from its origin to its destination, tinted in
// the line's colour. It moves each time the lesson raises its arrow update, late in the frame once the
// triangle has been drawn, and goes when it arrives (or when its line has no length).
class ApparentWindLineArrow : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> origin;
    engine::Ref<engine::Transform> destination;
    float speed = 1;
    float percentageTraveled = 0;

    void Initialize(engine::Transform* from, engine::Transform* to, float arrowSpeed, engine::Color color);
    // One move along the line; false once the arrow has gone.
    bool Step(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    engine::Subscription _update;
};
