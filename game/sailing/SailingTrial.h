#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class NavBoatControl;
struct SailingHud;

// A small open-water sailing scene for trial runs, tests and benchmarks: the harbour's waves on a sea
// surface, the wind manager with its spawn points and pooled arrows, a ring of marks, the sailing heads-up
// display and one of the sailboats at a heading.
struct SailingTrial {
    engine::GameObject* water = nullptr;
    engine::GameObject* wind = nullptr;
    NavBoatControl* boat = nullptr;
};

struct SailingTrialOptions {
    std::string_view boat = "DaySailor";
    float heading = 0;  // head to wind
    engine::Vector3 position{0};
    int marks = 6;
    float markRadius = 60;  // metres from the start
};

// Builds into the scene being built (or the active one); the display is returned through `hud` when given.
SailingTrial BuildSailingTrial(const SailingTrialOptions& options = {}, SailingHud* hud = nullptr);
