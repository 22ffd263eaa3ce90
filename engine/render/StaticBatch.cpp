/*
 * Merges renderers that share a material and a layer into single meshes. Combine first gathers
 * every eligible renderer through CollectBatchable, then groups them, and for each group of two or
 * more has AppendTo bake the parts into one mesh on a new child of the target, switching the
 * originals off. Gathering ends before the first batch is created, so new batches are not picked
 * up by the same call even when the target is also a source.
 */
#include "engine/render/StaticBatch.h"

#include <map>
#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

// Depth-first walk. An inactive or destroyed object ends it there, so its children are left out
// even if they are active themselves.
void CollectBatchable(Transform& t, bool withChildren, std::vector<MeshRenderer*>& out) {
    GameObject& object = t.gameObject();
    if (object.isDestroyed() || !object.activeSelf()) return;
    for (MeshRenderer* r : object.GetComponents<MeshRenderer>()) {
        Mesh* mesh = r->mesh();
        if (r->enabled() && mesh && mesh->triangleCount() > 0 && !r->HasBlendWeights() &&
            mesh->Problem().empty()) {
            out.push_back(r);
        }
    }
    if (!withChildren) return;
    for (int i = 0; i < t.childCount(); ++i) CollectBatchable(*t.GetChild(i), true, out);
}

// The renderer's mesh moved into the batch's frame and added to `batch`.
void AppendTo(MeshData& batch, const MeshRenderer& r, const Matrix4& toBatch) {
    const MeshData& part = r.mesh()->data();
    // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1) a
    // normal along (1, 1, 0) turns to (0.5, 1, 0) before it is normalised.
    const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(toBatch)));
    const bool mirrored = glm::determinant(glm::mat3(toBatch)) < 0;
    // Read before any vertex is added: with 24 vertices already in the batch, the part's index 5
    // becomes 29.
    const auto first = static_cast<uint32_t>(batch.positions.size());
    for (size_t i = 0; i < part.positions.size(); ++i) {
        batch.positions.push_back(Vector3(toBatch * Vector4(part.positions[i], 1.0f)));
        // Missing normals, colours and uvs get defaults, so the four vertex arrays stay equally
        // long whatever the part brings.
        const Vector3 n = i < part.normals.size() ? turn * part.normals[i] : Vec::up;
        batch.normals.push_back(glm::length(n) > 1e-12f ? glm::normalize(n) : Vec::up);
        batch.colors.push_back(i < part.colors.size() ? part.colors[i] : Colors::White);
        batch.uvs.push_back(i < part.uvs.size() ? part.uvs[i] : Vector2(0));
    }
    // The bound drops an incomplete triangle at the end.
    for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        // A mirrored part turns its triangles over; wind them back so they still face out.
        const uint32_t a = part.indices[i], b = part.indices[i + 1], c = part.indices[i + 2];
        batch.indices.insert(batch.indices.end(),
                             {first + a, first + (mirrored ? c : b), first + (mirrored ? b : c)});
    }
}

}  // namespace

std::vector<GameObject*> StaticBatch::Combine(const std::vector<GameObject*>& sources, GameObject& into,
                                              const std::string& name, bool withChildren) {
    std::vector<MeshRenderer*> renderers;
    for (GameObject* source : sources) {
        if (source) CollectBatchable(source->transform(), withChildren, renderers);
    }
    // By material and layer (cameras choose by layer), in the order first met, so the batches come out the
    // same every run.
    using Key = std::pair<const Material*, int>;
    // The map sorts by material address, which can differ between runs, so the order of first
    // meeting is kept separately; a group that is still empty marks a new key.
    std::vector<Key> order;
    std::map<Key, std::vector<MeshRenderer*>> groups;
    for (MeshRenderer* r : renderers) {
        const Key key{r->sharedMaterial().get(), r->gameObject().layer};
        auto& group = groups[key];
        if (group.empty()) order.push_back(key);
        group.push_back(r);
    }
    std::vector<GameObject*> batches;
    // Parts go from local to world to the target's frame, so a batch object must sit at no offset
    // from its parent for them to stay in place.
    const Matrix4 worldToBatch = into.transform().worldToLocalMatrix();
    for (const Key& key : order) {
        const std::vector<MeshRenderer*>& group = groups[key];
        if (group.size() < 2) continue;
        const std::shared_ptr<Material>& material = group.front()->sharedMaterial();
        MeshData merged;
        for (const MeshRenderer* r : group)
            AppendTo(merged, *r, worldToBatch * r->transform().localToWorldMatrix());
        GameObject& batch = GameObject::Create(name, &into.transform());
        batch.layer = key.second;
        batch.AddComponent<MeshFilter>().SetMesh(std::move(merged)).name = name + "/" + material->name;
        batch.AddComponent<MeshRenderer>().SetSharedMaterial(material);
        // Otherwise the parts would be drawn twice. Being disabled also makes CollectBatchable
        // pass over them in a later call.
        for (MeshRenderer* r : group) r->SetEnabled(false);
        batches.push_back(&batch);
    }
    return batches;
}

}  // namespace engine
