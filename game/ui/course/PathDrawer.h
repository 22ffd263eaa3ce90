#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
struct Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace engine

// Lays a flat ribbon with a little thickness along a line of points on the water: the track a lesson asks the
// learner to drive, or the edge of a course. Every call of DrawPath rebuilds the whole ribbon.
//
// The ribbon has three parts: the top (the road look), the underside and the sides (both the underside look).
// Our renderer draws one look per mesh, so the top is the drawer's own mesh and the underside and sides are a
// second mesh, over the same vertices, on a child object named "PathUnderside".
class PathDrawer : public engine::Behaviour {
public:
    enum SubMesh { kTop = 0, kUnderside = 1, kSides = 2 };

    float roadWidth = 0.4f;   // from the centre line to each edge
    float thickness = 0.15f;  // how far the underside hangs below the top

    const std::shared_ptr<engine::Material>& roadMaterial() const { return _roadMaterial; }
    const std::shared_ptr<engine::Material>& undersideMaterial() const { return _undersideMaterial; }
    void SetRoadMaterial(std::shared_ptr<engine::Material> material);
    void SetUndersideMaterial(std::shared_ptr<engine::Material> material);

    // World points along the centre line; an empty list clears the ribbon.
    void DrawPath(const std::vector<engine::Vector3>& pathPoints);

    // The ribbon as last drawn, in the drawer's own space: 8 vertices a point.
    const std::vector<engine::Vector3>& vertices() const { return _vertices; }
    const std::vector<engine::Vector3>& normals() const { return _normals; }
    const std::vector<engine::Vector2>& uvs() const { return _uvs; }
    const std::vector<uint32_t>& triangles(SubMesh part) const { return _triangles[part]; }
    int pointCount() const { return static_cast<int>(_vertices.size() / 8); }

    engine::Mesh* mesh() const { return _mesh.get(); }
    engine::Mesh* undersideMesh() const { return _undersideMesh.get(); }
    engine::MeshRenderer* meshRenderer() const { return _meshRenderer.get(); }
    engine::MeshRenderer* undersideRenderer() const { return _undersideRenderer.get(); }

    void Awake() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void EnsureParts();
    void AssignMaterials();
    void UploadMeshes();

    std::shared_ptr<engine::Material> _roadMaterial;
    std::shared_ptr<engine::Material> _undersideMaterial;
    std::shared_ptr<engine::Mesh> _mesh;
    std::shared_ptr<engine::Mesh> _undersideMesh;
    engine::Ref<engine::MeshFilter> _meshFilter;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    engine::Ref<engine::MeshRenderer> _undersideRenderer;
    std::vector<engine::Vector3> _vertices;
    std::vector<engine::Vector3> _normals;
    std::vector<engine::Vector2> _uvs;
    std::array<std::vector<uint32_t>, 3> _triangles;
};
