#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Light;
class MeshRenderer;
}  // namespace engine

// A buoy's lantern with its light pattern, the way a learner tells the marks apart at night: after
// `startDelay` the lantern is on for intervals[0], off for intervals[1], on for intervals[2]... and after
// the last interval it waits one frame and begins the pattern again.
class REVUBuoy : public engine::Behaviour {
public:
    engine::Ref<engine::Light> lanternLight;
    engine::Ref<engine::MeshRenderer> lanternRenderer;
    float startDelay = 0;
    std::vector<float> intervals;
    engine::Color emissionColor{1, 0.9f, 0.6f, 1};
    engine::Color lanternColorON{1, 0.95f, 0.8f, 1};
    engine::Color lanternColorOFF{0.2f, 0.2f, 0.2f, 1};

    bool lanternOn() const { return _lanternOn; }

    void OnEnable() override;
    void OnDisable() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    engine::Coroutine LightPattern();
    void SetLantern(bool on);

    engine::CoroutineHandle _pattern;
    bool _lanternOn = false;
};
