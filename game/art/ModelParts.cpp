/*
 * Looks parts up by name and places them in the model's frame by adding up offsets along the
 * parent chain; a part stores no rotation, so a plain sum is enough. Flattening shifts each mesh
 * by that sum and merges the results. Lookups scan the list and return the first match, so names
 * must be unique: a second part of the same name would be flattened at the first one's pivot.
 */
#include "game/art/ModelParts.h"

namespace art {

const ModelPart* ModelParts::Find(std::string_view partName) const {
    for (const ModelPart& part : parts) {
        if (part.name == partName) return &part;
    }
    return nullptr;
}

ModelPart* ModelParts::Find(std::string_view partName) {
    for (ModelPart& part : parts) {
        if (part.name == partName) return &part;
    }
    return nullptr;
}

Vector3 ModelParts::PivotInModel(std::string_view partName) const {
    Vector3 pivot(0);
    // Parents are found by name; the walk stops if a name loops back, so bad data cannot hang it.
    const ModelPart* part = Find(partName);
    for (size_t guard = 0; part && guard <= parts.size(); ++guard) {
        pivot += part->localPosition;
        // An unknown parent name ends the walk just as an empty one does, so the sum then counts
        // from the model's origin.
        part = part->parent.empty() ? nullptr : Find(part->parent);
    }
    return pivot;
}

MeshData ModelParts::Flattened() const {
    MeshData all;
    for (const ModelPart& part : parts) {
        if (part.mesh.positions.empty()) continue;
        Append(all, Translated(part.mesh, PivotInModel(part.name)));
    }
    return all;
}

int ModelParts::TriangleCount() const {
    int count = 0;
    for (const ModelPart& part : parts) count += part.mesh.triangleCount();
    return count;
}

ModelPart& ModelParts::Add(std::string partName, MeshData mesh, Vector3 localPosition,
                           std::string parentName) {
    parts.push_back(
        {std::move(partName), std::move(parentName), localPosition, std::move(mesh), false, false});
    return parts.back();
}

}  // namespace art
