/*
 * Holds a mesh's arrays on the CPU together with what is derived from them: the bounds, the reach
 * of each blend shape and a version number. Each setter raises the version, which is how MeshCache
 * notices that its GPU copy is stale. Setters accept arrays of any length, and Problem checks that
 * they fit together before drawing, so arrays can be replaced one after another.
 */
#include "engine/render/Mesh.h"

#include <atomic>

namespace engine {

namespace {
// Ids are never handed out twice in a run, unlike addresses, so they can key a cache after a mesh
// is gone. The atomic keeps them distinct across threads.
uint64_t NextMeshId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace

Mesh::Mesh() : _id(NextMeshId()) {}

Mesh::Mesh(MeshData data, std::string meshName) : name(std::move(meshName)), _id(NextMeshId()) {
    SetData(std::move(data));
}

void Mesh::SetData(MeshData data) {
    _data = std::move(data);
    // Only wholly missing normals are filled in here. SetVertices keeps the old ones, so call
    // RecalculateNormals after moving vertices.
    if (_data.normals.empty() && !_data.positions.empty()) {
        _data.normals = ComputeNormals(_data.positions, _data.indices);
    }
    MarkChanged();
}

void Mesh::MarkChanged() {
    RecalculateBounds();
    ++_version;
}

void Mesh::SetVertices(std::vector<Vector3> positions) {
    _data.positions = std::move(positions);
    MarkChanged();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    _data.normals = std::move(normals);
    // Normals don't affect the box, so the bounds are left as they are and only a new upload is
    // requested.
    ++_version;
}

void Mesh::SetColors(std::vector<Color> colors) {
    _data.colors = std::move(colors);
    ++_version;
}

void Mesh::SetUVs(std::vector<Vector2> uvs) {
    _data.uvs = std::move(uvs);
    ++_version;
}

void Mesh::SetTriangles(std::vector<uint32_t> indices) {
    _data.indices = std::move(indices);
    ++_version;
}

void Mesh::Clear() {
    _data = MeshData{};
    MarkChanged();
}

void Mesh::RecalculateNormals() {
    _data.normals = ComputeNormals(_data.positions, _data.indices);
    ++_version;
}

void Mesh::RecalculateBounds() {
    _bounds = BoundsAround(_data.positions, [](const Vector3& p) { return p; });
    // Keeps the largest absolute offset per axis, so BoundsWithWeights need not walk the vertices
    // again.
    _shapeReach.assign(_data.blendShapes.size(), Vector3(0));
    for (size_t s = 0; s < _data.blendShapes.size(); ++s) {
        for (const Vector3& d : _data.blendShapes[s].deltas)
            _shapeReach[s] = glm::max(_shapeReach[s], glm::abs(d));
    }
}

Bounds Mesh::BoundsWithWeights(const std::vector<float>& weights) const {
    Bounds out = _bounds;
    for (size_t s = 0; s < weights.size() && s < _shapeReach.size(); ++s)
        out.extents += _shapeReach[s] * std::abs(weights[s]);
    return out;
}

int Mesh::GetBlendShapeIndex(std::string_view shapeName) const {
    for (size_t i = 0; i < _data.blendShapes.size(); ++i) {
        if (_data.blendShapes[i].name == shapeName) return static_cast<int>(i);
    }
    return -1;
}

std::string Mesh::GetBlendShapeName(int index) const {
    if (index < 0 || index >= blendShapeCount()) return {};
    return _data.blendShapes[static_cast<size_t>(index)].name;
}

std::string Mesh::Problem() const {
    const size_t n = _data.positions.size();
    auto sizeProblem = [n](const char* what, size_t count) {
        return std::string(what) + " has " + std::to_string(count) + " entries for " + std::to_string(n) +
               " vertices";
    };
    // Empty normals, colours and uvs are accepted because Interleave supplies defaults for them.
    if (!_data.normals.empty() && _data.normals.size() != n)
        return sizeProblem("normals", _data.normals.size());
    if (!_data.colors.empty() && _data.colors.size() != n) return sizeProblem("colors", _data.colors.size());
    if (!_data.uvs.empty() && _data.uvs.size() != n) return sizeProblem("uvs", _data.uvs.size());
    if (_data.indices.size() % 3 != 0) {
        return "triangles has " + std::to_string(_data.indices.size()) + " indices, not a multiple of 3";
    }
    for (uint32_t index : _data.indices) {
        // With no vertices at all, even index 0 is refused.
        if (index >= n) {
            return "triangle index " + std::to_string(index) + " is past the last of " + std::to_string(n) +
                   " vertices";
        }
    }
    for (const auto& shape : _data.blendShapes) {
        if (shape.deltas.size() != n) {
            return "blend shape \"" + shape.name + "\" has " + std::to_string(shape.deltas.size()) +
                   " deltas for " + std::to_string(n) + " vertices";
        }
    }
    return {};
}

std::vector<Vector3> ComputeNormals(const std::vector<Vector3>& positions,
                                    const std::vector<uint32_t>& indices) {
    std::vector<Vector3> normals(positions.size(), Vector3(0));
    // Written as i + 2 so an empty list can't underflow, and leftover indices are ignored: 7
    // indices give triangles at 0 and 3.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // SetData calls this before Problem has looked at the indices, so bad ones must be skipped
        // here.
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Unnormalised: the cross product's length is twice the face's area, which weights the average.
        Vector3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& n : normals) {
        float length = glm::length(n);
        // A vertex used by no face, or whose faces cancel out, points up instead of dividing by
        // almost zero.
        n = length > 1e-12f ? n / length : Vec::up;
    }
    return normals;
}

}  // namespace engine
