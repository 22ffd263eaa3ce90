#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
struct AnimatorController;
class Transform;
}  // namespace engine

// Turns the picker's boat to the point of sail its animation state names, the short way round, and sets
// its boom out on the side away from the wind: in close for a close-hauled course, right out on a run.
//
// The animation holds one state per zone, named like the zone, and a trigger of the same name for each;
// the states carry no clip of their own, so the turn always starts from wherever the boat points now.
class PointOfSailBoat : public engine::Behaviour {
public:
    // Degrees a second at the fastest point of a turn.
    float turnSpeed = 240;
    engine::Ref<engine::Animator> boatAnim;
    engine::Ref<engine::Transform> boom;

    static std::shared_ptr<const engine::AnimatorController> Controller();
    // How far the boom is out, degrees, on a course that far off the wind.
    static float BoomAngle(float angleOffWind);

    float heading() const { return _heading; }
    float targetHeading() const;

    void Start() override;
    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    float _heading = 0;
    float _velocity = 0;
};
