#include "game/core/behaviours/RotationLock.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "game/sailing/WindManager.h"

void RotationLock::Update() {
    // Without a wind manager the wind blows from +Z, as it always does in the game.
    const WindManager* wind = WindManager::s_instance.get();
    const engine::Vector3 fromWind = wind ? wind->directionOfWind : engine::Vec::forward;
    const float windAngle = engine::Vec::Angle(engine::Vec::forward, fromWind);
    transform().SetRotation(engine::Quat::Euler(0, windAngle + lockAngle, 0));
}

void RotationLock::Inspect(engine::Inspector& inspector) const {
    inspector.Field("lockAngle", lockAngle);
}
