#include "game/core/behaviours/ScaleByDistance.h"

#include "engine/core/GameObject.h"

void ScaleByDistance::LateUpdate() {
    if (!target || !start) return;
    const float distance = engine::Vec::Distance(target->position(), start->position());
    const float t = engine::Mathf::InverseLerp(startScalingDist, stopScalingDist, distance);
    transform().SetLocalScale(engine::Vector3(scaleForDistance.Evaluate(t)));
}
