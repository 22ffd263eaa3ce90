#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class Mesh;

// Draws the MeshFilter's mesh of the same object with a material. Blend weights belong to the renderer,
// not the shared mesh, so two boats of one model can trim their sails apart: each shape's deltas are added
// scaled by its weight (0 none, 1 the full shape; beyond is allowed).
class MeshRenderer : public Component {
public:
    // The material shared with other renderers; a default lit white one when none was given.
    const std::shared_ptr<Material>& sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material) {
        _material = std::move(material);
        _ownMaterial = false;
    }
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
    // This renderer's own material: the first call copies the shared one, so changing it (a lantern's
    // glow) changes no other renderer; later calls give the same copy.
    Material& material();

    float GetBlendShapeWeight(int index) const;
    // Out-of-range indices are ignored with a warning naming the object.
    void SetBlendShapeWeight(int index, float weight);
    // By the shape's name on the current mesh; false (and a warning) when the mesh has no such shape.
    bool SetBlendShapeWeight(std::string_view shapeName, float weight);
    const std::vector<float>& blendShapeWeights() const { return _weights; }
    bool HasBlendWeights() const;
    // Moves each time a weight changes; the renderer rebuilds the blended shape when it does.
    uint64_t blendVersion() const { return _blendVersion; }

    Mesh* mesh() const;

private:
    mutable std::shared_ptr<Material> _material;
    bool _ownMaterial = false;
    std::vector<float> _weights;
    uint64_t _blendVersion = 0;
};

}  // namespace engine
