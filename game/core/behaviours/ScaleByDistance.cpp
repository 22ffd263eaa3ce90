/*
 * Sets a uniform scale from a curve, read at the place of the measured distance between the two
 * limits. Unless both references are set, the scale is left alone.
 */
#include "game/core/behaviours/ScaleByDistance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"

void ScaleByDistance::LateUpdate() {
    if (!target || !start) return;
    const float distance = engine::Vec::Distance(target->position(), start->position());
    // With limits of 10 and 30, a distance of 15 gives t = 0.25.
    const float t = engine::Mathf::InverseLerp(startScalingDist, stopScalingDist, distance);
    transform().SetLocalScale(engine::Vector3(scaleForDistance.Evaluate(t)));
}

void ScaleByDistance::Inspect(engine::Inspector& inspector) const {
    inspector.Field("target", target ? target->gameObject().name : std::string());
    inspector.Field("start", start ? start->gameObject().name : std::string());
    inspector.Field("startScalingDist", startScalingDist);
    inspector.Field("stopScalingDist", stopScalingDist);
}
