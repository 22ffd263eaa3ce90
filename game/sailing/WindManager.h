#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The scene's wind: where it comes from, and a stream of pooled arrows flowing past the learner's boat so
// that the wind can be seen. It keeps upwind of the boat and launches an arrow from one of its spawn points
// every `spawnTime` seconds.
class WindManager : public engine::Behaviour {
public:
    static inline engine::Ref<WindManager> s_instance;

    engine::Vector3 directionOfWind{0, 0, 1};
    std::string arrowTemplate = "WindArrow";
    bool arrowsChildedUnderBoat = false;
    std::vector<engine::Ref<engine::GameObject>> arrowPool;
    int arrowPoolSize = 35;
    int currSpawnedArrowIndex = 0;
    std::vector<engine::Ref<engine::Transform>> spawnPositions;
    float distFromBoatToSpawn = 50;
    float spawnTime = 0.4f;
    float elapsedTime = 0;
    int lastRand = 0;

    bool hideArrows() const { return _hideArrows; }
    void SetHideArrows(bool hide);
    // Launches the next pooled arrow from a spawn point.
    void SpawnArrow();

    void Awake() override;
    void Start() override;
    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    bool _hideArrows = false;
    engine::Ref<engine::GameObject> _container;
};
