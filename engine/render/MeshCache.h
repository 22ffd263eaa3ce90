#pragma once

// The GPU copies of the scene's meshes. A mesh is uploaded again when its version moves on; a renderer
// with blend weights gets a copy of its own, rebuilt when its weights or its mesh change. Copies whose
// mesh or renderer is gone are dropped at the end of each frame.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/GpuGeometry.h"

namespace engine {

class Mesh;
class MeshRenderer;

// The mesh's vertices in the GPU's layout: missing normals face up, missing colours are white.
std::vector<GpuVertex> Interleave(const Mesh& mesh, const std::vector<Vector3>* positions = nullptr,
                                  const std::vector<Vector3>* normals = nullptr);
// The mesh's positions with each blend shape added at its weight.
std::vector<Vector3> BlendedPositions(const Mesh& mesh, const std::vector<float>& weights);

class MeshCache {
public:
    // None when the mesh cannot be drawn (the reason is logged once for each version of it).
    const GpuGeometry* Get(const Mesh& mesh);
    const GpuGeometry* GetBlended(const MeshRenderer& renderer, const Mesh& mesh);
    void DropUnused();
    int size() const { return static_cast<int>(_meshes.size() + _blended.size()); }

private:
    struct Entry {
        std::weak_ptr<const bool> owner;
        uint64_t meshVersion = 0;
        uint64_t blendVersion = 0;
        uint64_t meshId = 0;
        bool drawable = false;
        std::unique_ptr<GpuGeometry> geometry;
    };
    bool Drawable(const Mesh& mesh, Entry& entry);
    std::unordered_map<uint64_t, Entry> _meshes;
    std::unordered_map<const MeshRenderer*, Entry> _blended;
};

}  // namespace engine
