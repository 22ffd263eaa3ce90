#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

// A line of the wind triangle between two points, redrawn every frame where they are now, that sends an
// arrow along itself at once and then every `spawnFrequency` seconds.
class ConnectLineRenderer : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> startPos;
    engine::Ref<engine::Transform> endPos;
    std::string arrowTemplate;  // the stored template of the arrow; none spawns no arrows
    float arrowSpeed = 1;
    engine::Color arrowColor{1, 1, 1, 1};
    int arrowDestroyableLayerIndex = 0;
    float spawnFrequency = 3;
    float spawnTimer = 0;

    engine::LineRenderer* line() const { return _line.get(); }
    int arrowsSpawned() const { return _spawned; }

    void UpdatePosition();

    void Start() override;
    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void SpawnArrow();
    engine::Ref<engine::LineRenderer> _line;
    bool _missingTemplate = false;
    int _spawned = 0;
};
