#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class GameObject;
class Mesh;
class Rigidbody;
}  // namespace engine

// Floats a rigid body: its collider is split into a small cloud of sample points ("voxels"), and each point
// under the water is pushed up by its share of the buoyant force, damped by the point's own velocity.
class BoatPhysics : public engine::Behaviour {
public:
    static constexpr float DAMPFER = 0.1f;
    static constexpr float WATER_DENSITY = 1000;

    bool isMenu = false;
    engine::Ref<engine::GameObject> waterObj;
    float density = 500;
    int slicesPerAxis = 2;
    bool isConcave = false;
    int voxelsLimit = 16;

    // State.
    float voxelHalfHeight = 0;
    engine::Vector3 localArchimedesForce{0};
    std::vector<engine::Vector3> voxels;
    bool isMeshCollider = false;
    std::vector<std::pair<engine::Vector3, engine::Vector3>> forces;
    std::shared_ptr<engine::Mesh> waterMesh;

    // Where the water stands over a world point: the height of the water surface's still level (the first
    // vertex of `waterObj`'s mesh, 0 without one) plus the swell the sea's waves raise there.
    float WaterLevelAt(engine::Vector3 worldPoint) const;

    // Merges the closest pair of points into its midpoint (appended) until at most `limit` remain; leaves
    // the points alone when the limit is 1 or less or there are 2 or fewer.
    static void WeldPoints(std::vector<engine::Vector3>& points, int limit);

    void Start() override;
    void FixedUpdate() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    // Where the last search for the water over a sample point ended, so the next one starts there.
    struct WaterGuess {
        bool known = false;
        engine::Vector2 place{0};  // the point's (x, z) then
        engine::Vector2 rest{0};   // the still-water point whose wave reached it
    };
    float WaterLevelAt(engine::Vector3 worldPoint, WaterGuess& guess) const;
    void BuildVoxels(engine::Collider& collider);
    bool PointIsInside(engine::Collider& collider, engine::Vector3 point) const;

    engine::Ref<engine::Rigidbody> _body;
    bool _waterShaded = false;  // drawn by the sea shader, which adds the waves on top of the mesh
    std::vector<WaterGuess> _waterGuesses;  // one for each voxel
};
