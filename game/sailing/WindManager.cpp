/*
 * Keeps a stream of wind arrows passing the boat from a fixed pool, so that launching one creates
 * no object. Awake settles which manager is live; Start fills the pool and the list of spawn
 * points, and SpawnArrow returns early while either is empty. Update carries the manager along
 * ahead of the boat and times the launches. From there WindArrow::Update flies an arrow and
 * switches it off, which leaves it ready for its next turn.
 */
#include "game/sailing/WindManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/sailing/NavBoatControl.h"

using engine::Vector3;

namespace {
constexpr float kSpawnHeight = 2;
constexpr float kSidewaysSpread = 4;

// Lists a parent before its children. An inactive node is left out together with everything below
// it, as the recursion never enters it.
void CollectActive(engine::Transform& node, std::vector<engine::Ref<engine::Transform>>& out) {
    for (engine::Transform* child : node.children()) {
        if (!child->gameObject().activeSelf()) continue;
        out.emplace_back(child);
        CollectActive(*child, out);
    }
}
}  // namespace

void WindManager::Awake() {
    if (WindManager* live = s_instance.get(); live && live != this) {
        engine::Log::Warning("Deleting gameobject \"" + gameObject().name +
                             "\" because it has a duplicate WindManager.");
        engine::Destroy(gameObject());
        return;
    }
    s_instance = this;
}

void WindManager::Start() {
    engine::GameObject& container =
        engine::GameObject::Create("SpawnedArrows", arrowsChildedUnderBoat ? &transform() : nullptr);
    container.transform().SetPosition(transform().position());
    _container = &container;
    arrowPool.clear();
    for (int i = 0; i < arrowPoolSize; ++i) {
        engine::GameObject* arrow = engine::Templates::Instantiate(
            arrowTemplate, transform().position(), engine::Quat::identity, &container.transform());
        if (!arrow) break;  // the error names the missing template
        arrow->SetActive(false);
        arrowPool.emplace_back(arrow);
    }
    // Needs the filled pool: a SetHideArrows call made before Start finds no arrows and only sets
    // the flag, which takes effect here.
    SetHideArrows(_hideArrows);
    spawnPositions.clear();
    spawnPositions.emplace_back(&transform());
    CollectActive(transform(), spawnPositions);
}

void WindManager::Update() {
    if (NavBoatControl* boat = NavBoatControl::instance()) {
        const Vector3 b = boat->transform().position();
        transform().SetPosition({b.x, kSpawnHeight, b.z + distFromBoatToSpawn});
    }
    elapsedTime += engine::Time::deltaTime();
    if (elapsedTime >= spawnTime) {
        // The excess is dropped, so the interval rounds up to whole frames: at 0.15 s a frame, a
        // spawnTime of 0.4 launches every 0.45 s.
        elapsedTime = 0;
        SpawnArrow();
    }
}

void WindManager::SpawnArrow() {
    if (arrowPool.empty() || spawnPositions.empty()) return;
    auto& random = engine::Random::Shared();
    const int count = static_cast<int>(spawnPositions.size());
    // The last spawn point is never drawn; a repeat moves to its neighbour so that arrows do not queue.
    int r = count > 1 ? random.Range(0, count - 1) : 0;
    // A draw of 3 after 3 becomes 2, and 0 after 0 becomes 1. With a single spawn point that 1 is
    // out of range, and the next line brings it back to 0.
    if (r == lastRand) r = r == 0 ? 1 : r - 1;
    if (r >= count) r = count - 1;
    lastRand = r;
    const float offset = random.Range(-kSidewaysSpread, kSidewaysSpread);
    // Advancing first makes slot 1 the first one used and slot 0 the last of the round. At the
    // default 35 arrows and 0.4 s a slot returns after about 14 s; an arrow still flying then is
    // moved back to a spawn point.
    currSpawnedArrowIndex = (currSpawnedArrowIndex + 1) % static_cast<int>(arrowPool.size());
    engine::GameObject* arrow = arrowPool[static_cast<size_t>(currSpawnedArrowIndex)].get();
    engine::Transform* point = spawnPositions[static_cast<size_t>(r)].get();
    if (!arrow || !point) return;
    arrow->SetActive(true);
    arrow->transform().SetPositionAndRotation(point->position() + Vector3(offset, 0, 0),
                                              engine::Quat::Euler(0, 180, 0));
}

void WindManager::SetHideArrows(bool hide) {
    _hideArrows = hide;
    for (auto& arrow : arrowPool) {
        if (!arrow) continue;
        // Only the renderers are switched, so hidden arrows keep flying and the stream is already
        // under way when shown again.
        for (auto* renderer : arrow->GetComponentsInChildren<engine::MeshRenderer>(true))
            renderer->SetEnabled(!hide);
    }
}

void WindManager::Inspect(engine::Inspector& inspector) const {
    inspector.Field("isInstance", s_instance.get() == this);
    inspector.Field("directionOfWind", directionOfWind);
    inspector.Field("arrowPoolSize", arrowPoolSize);
    inspector.Field("pooledArrows", static_cast<int>(arrowPool.size()));
    inspector.Field("currSpawnedArrowIndex", currSpawnedArrowIndex);
    inspector.Field("spawnPositions", static_cast<int>(spawnPositions.size()));
    inspector.Field("lastRand", lastRand);
    inspector.Field("elapsedTime", elapsedTime);
    inspector.Field("hideArrows", _hideArrows);
}
