#pragma once

// Dresses the free-sailing harbour from its layout: the sea to the horizon, the islands with their beaches,
// the quay with the town, the breakwater and lighthouse, the pontoons with their piles, boats alongside and
// on moorings, the marks and buoys with their lanterns, and the two edges of the sailing area. Everything a
// boat can hit carries a collider.

#include "game/lessons/freesail/FreeSailLayout.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

struct FreeSailHarbour {
    engine::GameObject* root = nullptr;  // "Harbour": the scenery
    engine::GameObject* water = nullptr;
    engine::GameObject* farSea = nullptr;     // follows the boat so that the sea reaches the horizon
    engine::GameObject* boundary = nullptr;   // "WorldBoundary": leaving it warns
    engine::GameObject* worldEdge = nullptr;  // "WorldEdge": leaving it resets
    engine::Transform* home = nullptr;        // the harbour entrance
    int colliders = 0;                        // solid things a boat can run into
};

FreeSailHarbour BuildFreeSailHarbour(const FreeSailLayout& layout);
