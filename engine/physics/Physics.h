#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Where a ray met a collider.
struct RaycastHit {
    Vector3 point{0};
    Vector3 normal{0};   // out of the surface that was hit
    float distance = 0;  // from the ray's origin
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, none for a static collider

    Transform* transform() const;
};

// The physics world's queries and settings, on the running engine.
class Physics {
public:
    static constexpr int DefaultLayer = 0;
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int AllLayers = ~0;
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
    // Rays longer than this (also those of infinite length) stop here.
    static constexpr float MaxRayLength = 100000.0f;

    static Vector3 gravity();
    static void SetGravity(Vector3 gravity);
    // Whether ray casts that use the world's setting report trigger volumes (true at start).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // The nearest collider on the ray within `maxDistance`, among the layers in `layerMask`. Colliders
    // the ray starts inside are not hit (except concave meshes, whose surface is hit from either side).
    static std::optional<RaycastHit> Raycast(
        Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
    // Every collider on the ray, once each at its nearest hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
    // Brings the world up to date with transforms set since the last step; queries do it themselves.
    static void SyncTransforms();
};

// Names of the 32 layers a scene object's `layer` indexes. Layers 0 to 7 are the engine's ("Default",
// "TransparentFX", "Ignore Raycast", "Water", "UI"); the game names 8 to 31 with SetLayerName.
class LayerMask {
public:
    // The layer's index, or -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // The layer's name, or empty for an unnamed layer or an index outside 0..31.
    static std::string LayerToName(int layer);
    // The mask of the named layers; an unknown name adds nothing and logs a warning.
    static int GetMask(std::initializer_list<std::string_view> names);
    static int GetMask(const std::vector<std::string>& names);
    static bool Contains(int mask, int layer) {
        return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0;
    }
    static void SetLayerName(int layer, std::string name);
};

}  // namespace engine
