#pragma once

// What the sailing lessons' scenes share: daylight on the harbour's water, the wind's manager, the
// learner's boat from its stored template and the follow camera behind it.

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

struct LessonBoat {
    engine::GameObject* boat = nullptr;    // named after its template; held still (kinematic)
    engine::Transform* respawn = nullptr;  // "RespawnPoint", where the boat comes back after a crash
    engine::GameObject* camera = nullptr;  // "Main Camera"
};

// The sun and the harbour's sea state.
void LessonDaylight();
// The wind's manager upwind of `around`, with its spawn points across the wind.
void LessonWind(engine::Vector3 around);
// Puts the boat of `templateName` (of `length` metres) at the pose with its respawn point and the follow
// camera; none when the template is missing, which is logged as an error.
LessonBoat SpawnLessonBoat(const std::string& templateName, float length, engine::Vector3 position,
                           float heading);
