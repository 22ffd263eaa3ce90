#pragma once

#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

struct MeshData;

// A collider made from a mesh's triangles, in the object's local space. Convex, it is the mesh's convex
// hull and may sit on any body; concave, it is the triangle surface itself, for static scenery and
// kinematic bodies only. A concave mesh on a dynamic body or used as a trigger collides as its hull,
// with a warning.
class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    const std::shared_ptr<const MeshData>& mesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<const MeshData> mesh);
    void SetMesh(const MeshData& mesh);  // copies the positions and triangles
    bool convex() const { return _convex; }
    void SetConvex(bool convex);

    struct Cooked;

private:
    Vector3 localCenter() const override { return Vector3(0); }
    std::shared_ptr<btCollisionShape> CreateShape(const detail::ShapeRequest& request) const override;
    std::optional<detail::ShapeHit> RaycastShape(Vector3 origin, Vector3 direction, float maxDistance,
                                                 Vector3 scale) const override;
    Bounds ShapeBounds(Vector3 scale) const override;
    float Volume(Vector3 scale) const override;
    Vector3 Centroid(Vector3 scale) const override;
    Vector3 UnitInertia(Vector3 scale) const override;
    // The mesh measured and prepared for the given world scale; none without usable vertices.
    std::shared_ptr<const Cooked> Cook(Vector3 scale) const;

    std::shared_ptr<const MeshData> _mesh;
    bool _convex = false;
    mutable std::shared_ptr<const Cooked> _cooked;
};

}  // namespace engine
