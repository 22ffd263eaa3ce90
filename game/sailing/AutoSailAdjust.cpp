/*
 * Each frame works out the signed angle between the boat's heading and the wind, and turns its own
 * object by a share of the hull's rotation.
 */
#include "game/sailing/AutoSailAdjust.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"

namespace {
constexpr float kSailFollowShare = 0.33f;
}  // namespace

void AutoSailAdjust::Start() {
    // The apparent-wind lesson turns the wind; until its manager is in the scene the true wind blows from +Z.
    directionWindComingFrom = engine::Vec::forward;
}

void AutoSailAdjust::Update() {
    if (!boat) return;
    const engine::Transform& hull = boat->transform();
    boatDirection = hull.forward();
    const engine::Vector3 p = hull.InverseTransformPoint(directionWindComingFrom);
    const float side = engine::Mathf::Sign(std::atan2(p.x, p.z));
    angleWRTWind = side * engine::Vec::Angle(boatDirection, directionWindComingFrom);
    // Keeps a result that isn't a number away from readers of the angle.
    if (std::isnan(angleWRTWind)) angleWRTWind = 0;
    // The turn is a third of the hull's, measured from no rotation: a hull yawed by 90 degrees
    // gives about 30 here.
    transform().SetLocalRotation(
        engine::Quat::Slerp(engine::Quat::identity, hull.rotation(), kSailFollowShare));
}

void AutoSailAdjust::Inspect(engine::Inspector& inspector) const {
    inspector.Field("directionWindComingFrom", directionWindComingFrom);
    inspector.Field("angleWRTWind", angleWRTWind);
}
