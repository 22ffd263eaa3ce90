// Ray casts: Bullet's broadphase finds the colliders whose boxes the ray crosses; each is then tested
// exactly against its own shape.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using detail::PhysicsAccess;
using detail::ToBt;

namespace {

// Holds one ray's settings and its results. Prepare fills in the ray. In nearest mode `nearest`
// holds the best hit so far; with `all` set, `hits` gathers the colliders struck in the order the
// broadphase meets them.
struct RayQuery : btBroadphaseRayCallback {
    Vector3 origin{0};
    Vector3 direction{0};
    float maxDistance = 0;
    int layerMask = 0;
    bool triggers = true;
    bool all = false;
    std::optional<RaycastHit> nearest;
    std::vector<RaycastHit> hits;

    // Bullet calls this for an object whose box the ray crosses, in no order of distance, so the
    // first hit found need not be the nearest.
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        auto* tag = static_cast<const detail::PhysicsObject*>(object->getUserPointer());
        if (!tag) return true;
        if (tag->collider) {
            Test(*tag->collider);
        } else if (tag->body) {
            // A body has one box around its whole shape, so its parts are tested one by one. Its
            // triggers have objects of their own and arrive here through the branch above.
            for (Collider* part : PhysicsAccess::State(*tag->body).parts) Test(*part);
        }
        return true;
    }

    void Test(Collider& collider) {
        // The layer is read from the game object at query time, so moving an object to another
        // layer needs no rebinding.
        if (!LayerMask::Contains(layerMask, collider.gameObject().layer)) return;
        if (PhysicsAccess::State(collider).trigger && !triggers) return;
        // A nearest query shortens its reach as it goes: with a limit of 100 and a hit at 4, the
        // next collider is tested only up to 4. With `all` the full length stays in force.
        const float reach = all || !nearest ? maxDistance : nearest->distance;
        auto hit = collider.Raycast(origin, direction, reach);
        if (!hit) return;
        if (all) {
            hits.push_back(*hit);
        } else if (!nearest || Nearer(*hit, *nearest)) {
            nearest = hit;
        }
    }

    // Equal distances go to the collider registered first, so that results never depend on addresses.
    static bool Nearer(const RaycastHit& a, const RaycastHit& b) {
        // RaycastAll sorts with this too, so it must stay a strict order: a hit does not come
        // before itself.
        if (a.distance != b.distance) return a.distance < b.distance;
        return PhysicsAccess::State(*a.collider).serial < PhysicsAccess::State(*b.collider).serial;
    }
};

bool Prepare(RayQuery& query, Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
             bool triggers) {
    const float length = Vec::Magnitude(direction);
    // The comparisons are negated so that NaN fails them as well. An infinite maxDistance passes
    // here and is cut to MaxRayLength below.
    if (!(length > 1e-12f) || !(maxDistance >= 0) || !std::isfinite(origin.x + origin.y + origin.z))
        return false;
    query.origin = origin;
    // With a unit direction, distances along the ray are world lengths: (0, 0, 5) becomes (0, 0,
    // 1).
    query.direction = direction / length;
    query.maxDistance = std::min(maxDistance, Physics::MaxRayLength);
    query.layerMask = layerMask;
    query.triggers = triggers;
    // The broadphase's own ray set-up, as Bullet's world does it.
    const btVector3 along = ToBt(query.direction);
    for (int i = 0; i < 3; ++i) {
        // An axis the ray does not move along gets a huge inverse in place of a division by zero.
        // Direction (0, 0, -1) gives an inverse of -1 and a sign of 1 on z, and signs of 0 on x
        // and y.
        query.m_rayDirectionInverse[i] = along[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / along[i];
        query.m_signs[i] = query.m_rayDirectionInverse[i] < 0;
    }
    query.m_lambda_max = query.maxDistance;
    return true;
}

}  // namespace

void PhysicsWorld::Impl::PrepareQuery() {
    Sync();
    // Looked at after Sync, which may itself set the flag by rebuilding or moving a body. Several
    // queries in a row then pay for one refresh.
    if (aabbsStale) {
        world.updateAabbs();
        aabbsStale = false;
    }
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                int layerMask, QueryTriggerInteraction queryTriggers) {
    RayQuery query;
    const bool triggers = queryTriggers == QueryTriggerInteraction::UseGlobal
                              ? _impl->queriesHitTriggers
                              : queryTriggers == QueryTriggerInteraction::Collide;
    // An unusable ray is turned away before the costly sync and reports no hit.
    if (!Prepare(query, origin, direction, maxDistance, layerMask, triggers)) return std::nullopt;
    _impl->PrepareQuery();
    const btVector3 from = ToBt(query.origin);
    _impl->broadphase.rayTest(from, from + ToBt(query.direction * query.maxDistance), query);
    return query.nearest;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                 int layerMask, QueryTriggerInteraction queryTriggers) {
    RayQuery query;
    query.all = true;
    const bool triggers = queryTriggers == QueryTriggerInteraction::UseGlobal
                              ? _impl->queriesHitTriggers
                              : queryTriggers == QueryTriggerInteraction::Collide;
    if (!Prepare(query, origin, direction, maxDistance, layerMask, triggers)) return {};
    _impl->PrepareQuery();
    const btVector3 from = ToBt(query.origin);
    _impl->broadphase.rayTest(from, from + ToBt(query.direction * query.maxDistance), query);
    // The broadphase gives no order, so the hits are sorted here from near to far.
    std::sort(query.hits.begin(), query.hits.end(), RayQuery::Nearer);
    return query.hits;
}

// ---- Physics ----

Vector3 Physics::gravity() {
    return PhysicsWorld::Get().gravity();
}
void Physics::SetGravity(Vector3 gravity) {
    PhysicsWorld::Get().SetGravity(gravity);
}
bool Physics::queriesHitTriggers() {
    return PhysicsWorld::Get().queriesHitTriggers();
}
void Physics::SetQueriesHitTriggers(bool hit) {
    PhysicsWorld::Get().SetQueriesHitTriggers(hit);
}
void Physics::SyncTransforms() {
    PhysicsWorld::Get().SyncTransforms();
}

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                           int layerMask, QueryTriggerInteraction queryTriggers) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, queryTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction queryTriggers) {
    return PhysicsWorld::Get().RaycastAll(origin, direction, maxDistance, layerMask, queryTriggers);
}

// ---- LayerMask ----

int LayerMask::NameToLayer(std::string_view name) {
    // Layers without a name hold an empty string, so an empty name would otherwise match the first
    // of those.
    if (name.empty()) return -1;
    const PhysicsWorld& world = PhysicsWorld::Get();
    for (int layer = 0; layer < 32; ++layer) {
        if (world.LayerName(layer) == name) return layer;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return PhysicsWorld::Get().LayerName(layer);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // An unknown name adds no bit, and the remaining names still count.
        if (layer < 0) {
            Log::Warning("LayerMask.GetMask: no layer is named '" + std::string(name) + "'");
            continue;
        }
        // One bit per layer: "Default" (0) and "Water" (4) give 1 | 16 = 17.
        mask |= 1 << layer;
    }
    return mask;
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
    int mask = 0;
    for (const std::string& name : names) mask |= GetMask({std::string_view(name)});
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    PhysicsWorld::Get().SetLayerName(layer, std::move(name));
}

}  // namespace engine
