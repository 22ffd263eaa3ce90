/*
 * Manages a renderer's material and blend weights. The material stays shared until material() is
 * first called, which swaps in a private copy. Weights are checked against the current mesh when
 * set, and each real change raises the blend version that MeshCache compares.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace engine {

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() const {
    // The default is stored, so later calls return the same material.
    if (!_material) _material = Material::MakeLit();
    return _material;
}

Material& MeshRenderer::material() {
    if (!_ownMaterial) {
        // Other renderers keep the old pointer and see no change. SetSharedMaterial clears the
        // flag, so the next call copies again.
        _material = _material ? std::make_shared<Material>(*_material) : Material::MakeLit();
        _material->name += " (Instance)";
        _ownMaterial = true;
    }
    return *_material;
}

Mesh* MeshRenderer::mesh() const {
    auto* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh().get() : nullptr;
}

float MeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= static_cast<int>(_weights.size())) return 0.0f;
    return _weights[static_cast<size_t>(index)];
}

void MeshRenderer::SetBlendShapeWeight(int index, float weight) {
    Mesh* m = mesh();
    int count = m ? m->blendShapeCount() : 0;
    if (index < 0 || index >= count) {
        Log::Warning("Blend shape index " + std::to_string(index) + " is out of range on " +
                     gameObject().name + " (the mesh has " + std::to_string(count) + ")");
        return;
    }
    // The list only grows. After a switch to a mesh with fewer shapes, the extra weights stay and
    // BlendedPositions ignores them.
    if (static_cast<int>(_weights.size()) < count) _weights.resize(static_cast<size_t>(count), 0.0f);
    // Setting the same weight again leaves the version alone and so avoids a rebuild.
    if (_weights[static_cast<size_t>(index)] == weight) return;
    _weights[static_cast<size_t>(index)] = weight;
    ++_blendVersion;
}

bool MeshRenderer::SetBlendShapeWeight(std::string_view shapeName, float weight) {
    Mesh* m = mesh();
    int index = m ? m->GetBlendShapeIndex(shapeName) : -1;
    if (index < 0) {
        Log::Warning("No blend shape \"" + std::string(shapeName) + "\" on " + gameObject().name);
        return false;
    }
    SetBlendShapeWeight(index, weight);
    return true;
}

// Also false before any weight has been set, as the list is then empty.
bool MeshRenderer::HasBlendWeights() const {
    for (float w : _weights) {
        if (w != 0.0f) return true;
    }
    return false;
}

}  // namespace engine
