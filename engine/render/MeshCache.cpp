/*
 * Turns meshes into GPU buffers and redoes the work only when something changed. Get keeps one
 * copy per mesh id, while GetBlended keeps one per renderer, since weights differ between
 * renderers of the same mesh. Both compare stored versions, check the mesh, interleave its arrays
 * and upload. DropUnused then removes entries whose owner's life token has expired.
 */
#include "engine/render/MeshCache.h"

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

std::vector<GpuVertex> Interleave(const Mesh& mesh, const std::vector<Vector3>* positions,
                                  const std::vector<Vector3>* normals) {
    const MeshData& data = mesh.data();
    const auto& p = positions ? *positions : data.positions;
    const auto& n = normals ? *normals : data.normals;
    // The positions set the vertex count; shorter arrays are padded with defaults below.
    std::vector<GpuVertex> out(p.size());
    for (size_t i = 0; i < p.size(); ++i) {
        out[i].position = p[i];
        out[i].normal = i < n.size() ? n[i] : Vec::up;
        out[i].color = i < data.colors.size() ? data.colors[i] : Colors::White;
        out[i].uv = i < data.uvs.size() ? data.uvs[i] : Vector2(0);
    }
    return out;
}

std::vector<Vector3> BlendedPositions(const Mesh& mesh, const std::vector<float>& weights) {
    const MeshData& data = mesh.data();
    std::vector<Vector3> out = data.positions;
    for (size_t s = 0; s < data.blendShapes.size() && s < weights.size(); ++s) {
        float w = weights[s];
        const auto& deltas = data.blendShapes[s].deltas;
        // Deltas of another length are skipped, as the loop below indexes them by vertex.
        if (w == 0.0f || deltas.size() != out.size()) continue;
        for (size_t i = 0; i < out.size(); ++i) out[i] += deltas[i] * w;
    }
    return out;
}

// Creates the GPU buffers on the first success, so a mesh that never passes the check gets none.
bool MeshCache::Drawable(const Mesh& mesh, Entry& entry) {
    std::string problem = mesh.Problem();
    if (!problem.empty()) {
        Log::Error("Mesh " + (mesh.name.empty() ? std::string("(unnamed)") : mesh.name) +
                   " is not drawn: " + problem);
        return false;
    }
    if (!entry.geometry) entry.geometry = std::make_unique<GpuGeometry>();
    return true;
}

const GpuGeometry* MeshCache::Get(const Mesh& mesh) {
    Entry& entry = _meshes[mesh.id()];
    // A new entry has version 0 and meshes start at 1, so the first call always uploads.
    if (entry.meshVersion != mesh.version() || entry.owner.expired()) {
        entry.owner = mesh.lifeToken();
        // Stored before the check, so a broken mesh is logged once and not tried again until its
        // version moves.
        entry.meshVersion = mesh.version();
        entry.drawable = Drawable(mesh, entry);
        // A mesh rewritten every frame (the sea, a drawn path) gets the driver's streaming hint.
        bool changesOften = mesh.version() > 3;
        if (entry.drawable) entry.geometry->Upload(Interleave(mesh), mesh.triangles(), changesOften);
    }
    return entry.drawable ? entry.geometry.get() : nullptr;
}

const GpuGeometry* MeshCache::GetBlended(const MeshRenderer& renderer, const Mesh& mesh) {
    Entry& entry = _blended[&renderer];
    // The map is keyed by address, which a new renderer may reuse after an old one is destroyed.
    // Comparing life tokens tells the two apart.
    bool sameOwner = !entry.owner.expired() && entry.owner.lock() == renderer.lifeToken();
    if (!sameOwner || entry.meshId != mesh.id() || entry.meshVersion != mesh.version() ||
        entry.blendVersion != renderer.blendVersion()) {
        entry.owner = renderer.lifeToken();
        entry.meshId = mesh.id();
        entry.meshVersion = mesh.version();
        entry.blendVersion = renderer.blendVersion();
        entry.drawable = Drawable(mesh, entry);
        if (entry.drawable) {
            std::vector<Vector3> positions = BlendedPositions(mesh, renderer.blendShapeWeights());
            // Blending tilts the faces, so the mesh's own normals would no longer fit.
            std::vector<Vector3> normals = ComputeNormals(positions, mesh.triangles());
            entry.geometry->Upload(Interleave(mesh, &positions, &normals), mesh.triangles(), true);
        }
    }
    return entry.drawable ? entry.geometry.get() : nullptr;
}

void MeshCache::DropUnused() {
    std::erase_if(_meshes, [](const auto& item) { return item.second.owner.expired(); });
    std::erase_if(_blended, [](const auto& item) { return item.second.owner.expired(); });
}

}  // namespace engine
