/*
 * Gathers the solid colliders that belong to a rigid body and derives from them its centre of mass
 * and its inertia per kilogram. CollectSolids picks the parts; ComputeMassProperties weighs them
 * by volume, finds their common centre and sums their inertia about the pivot. The total mass
 * plays no part here, as the results are relative to one kilogram.
 */
#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine::detail {

// FindBody is asked without the registered condition, so a body finds its parts before it is
// registered itself. Colliders under a nested body belong to that one and are left out.
std::vector<Collider*> PhysicsAccess::CollectSolids(const Rigidbody& body) {
    std::vector<Collider*> solids;
    if (!body.gameObject().activeInHierarchy()) return solids;
    for (Collider* collider : body.gameObject().GetComponentsInChildren<Collider>()) {
        if (!collider->isTrigger() && collider->enabled() && FindBody(*collider, false) == &body) {
            solids.push_back(collider);
        }
    }
    return solids;
}

MassProperties PhysicsAccess::ComputeMassProperties(const Rigidbody& body,
                                                    const std::vector<Collider*>& solids) {
    struct Part {
        float volume;
        Vector3 centroid;  // in the body's unscaled axes, from its origin
        glm::mat3 rotation;
        Vector3 unitInertia;
    };
    std::vector<Part> parts;
    MassProperties out;
    float totalVolume = 0;
    for (const Collider* collider : solids) {
        const Vector3 scale = Abs(collider->transform().lossyScale());
        const btTransform inBody = ShapeInBody(*collider, body);
        const Quaternion rotation = ToQuat(inBody.getRotation());
        Part part{std::max(0.0f, Volume(*collider, scale)),
                  ToVec(inBody.getOrigin()) + rotation * Centroid(*collider, scale), glm::mat3_cast(rotation),
                  UnitInertia(*collider, scale)};
        totalVolume += part.volume;
        parts.push_back(part);
        if (auto* mesh = dynamic_cast<const MeshCollider*>(collider); mesh && !mesh->convex())
            out.hasConcave = true;
    }
    if (parts.empty()) return out;

    // Even density: each part weighs by its volume (equal shares when every part is flat).
    std::vector<float> shares;
    // Volumes 3 and 1 give shares 0.75 and 0.25; the shares add up to 1.
    for (const Part& part : parts) {
        shares.push_back(totalVolume > 0 ? part.volume / totalVolume
                                         : 1.0f / static_cast<float>(parts.size()));
    }
    Vector3 center(0);
    for (size_t i = 0; i < parts.size(); ++i) center += parts[i].centroid * shares[i];

    const Vector3 bodyScale = body.transform().lossyScale();
    // Turns an offset in world units into the body's local space. An axis with almost no scale
    // yields 0 instead of a division by zero.
    auto unscale = [&](Vector3 v) {
        for (int i = 0; i < 3; ++i) v[i] = std::abs(bodyScale[i]) > 1e-12f ? v[i] / bodyScale[i] : 0.0f;
        return v;
    };
    const BodyState& state = State(body);
    out.centerLocal = state.customCenter ? state.customCenterLocal : unscale(center);
    // The pivot stays in scaled units, like the part centroids it is subtracted from.
    const Vector3 pivot = state.customCenter ? state.customCenterLocal * bodyScale : center;

    Vector3 inertia(0);
    for (size_t i = 0; i < parts.size(); ++i) {
        const Part& part = parts[i];
        const Vector3 d = part.centroid - pivot;
        for (int axis = 0; axis < 3; ++axis) {
            // Diagonal of R · diag(I) · Rᵀ, then the parallel-axis term m (|d|² − d_axis²).
            float turned = 0;
            for (int k = 0; k < 3; ++k)
                turned += part.rotation[k][axis] * part.rotation[k][axis] * part.unitInertia[k];
            // A part with share 0.5 at d = (2, 0, 0) adds nothing for its offset about x, and 0.5
            // * 4 = 2 about y and z.
            inertia[axis] += shares[i] * (turned + glm::dot(d, d) - d[axis] * d[axis]);
        }
    }
    // The floor keeps point-like or line-like bodies from getting zero inertia, which has no
    // finite inverse.
    out.inertiaPerKg = glm::max(inertia, Vector3(1e-6f));
    return out;
}

}  // namespace engine::detail
