#pragma once

// Geometry the renderer draws, built and changed at run time. A mesh lives on the CPU; the renderer uploads
// it again whenever its version moves on, so a water surface or a sail can be rewritten every frame.
//
// Triangles are wound clockwise seen from their front side (the left-handed world's convention), and a
// triangle (a, b, c) faces along cross(b - a, c - a).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MeshData.h"
#include "engine/render/Geometry.h"

namespace engine {

class Mesh {
public:
    Mesh();
    explicit Mesh(MeshData data, std::string name = {});

    std::string name;

    const MeshData& data() const { return _data; }
    // Replaces everything; normals are recomputed when the data has none.
    void SetData(MeshData data);
    // Changes in place: the returned data may be edited freely until the next call on this mesh;
    // MarkChanged() (or any setter) tells the renderer to upload it again and recomputes the bounds.
    MeshData& EditData() { return _data; }
    void MarkChanged();

    const std::vector<Vector3>& vertices() const { return _data.positions; }
    const std::vector<Vector3>& normals() const { return _data.normals; }
    const std::vector<Color>& colors() const { return _data.colors; }
    const std::vector<Vector2>& uv() const { return _data.uvs; }
    const std::vector<uint32_t>& triangles() const { return _data.indices; }
    void SetVertices(std::vector<Vector3> positions);
    void SetNormals(std::vector<Vector3> normals);
    void SetColors(std::vector<Color> colors);
    void SetUVs(std::vector<Vector2> uvs);
    void SetTriangles(std::vector<uint32_t> indices);
    void Clear();

    int vertexCount() const { return _data.vertexCount(); }
    int triangleCount() const { return _data.triangleCount(); }

    // Smooth normals: each vertex takes the area-weighted average of the faces that use it. Flat shading
    // comes from meshes whose faces do not share vertices.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return _bounds; }
    // A box that holds the mesh with its blend shapes added at these weights.
    Bounds BoundsWithWeights(const std::vector<float>& weights) const;

    int blendShapeCount() const { return static_cast<int>(_data.blendShapes.size()); }
    // -1 when the mesh has no shape of that name.
    int GetBlendShapeIndex(std::string_view shapeName) const;
    std::string GetBlendShapeName(int index) const;

    // Empty when the mesh can be drawn; otherwise why not (arrays of different lengths, an index past the
    // last vertex, a blend shape of the wrong length).
    std::string Problem() const;

    uint64_t version() const { return _version; }
    uint64_t id() const { return _id; }
    const std::shared_ptr<const bool>& lifeToken() const { return _alive; }

private:
    MeshData _data;
    Bounds _bounds;
    std::vector<Vector3> _shapeReach;  // per blend shape, the largest offset along each axis
    uint64_t _version = 1;
    uint64_t _id;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

// Smooth normals of `positions` under `indices` (used for meshes and for blended shapes).
std::vector<Vector3> ComputeNormals(const std::vector<Vector3>& positions,
                                    const std::vector<uint32_t>& indices);

}  // namespace engine
