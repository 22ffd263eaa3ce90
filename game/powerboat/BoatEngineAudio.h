#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class BoatEngine;

// The sound of one outboard: one or more looped clips, each faded in and out by how hard the engine works,
// so an idle burble gives way to a roar as the throttle opens.
class BoatEngineAudio : public engine::Behaviour {
public:
    struct EngineAudioData {
        std::shared_ptr<const engine::AudioClip> clip;
        // Volume 0..1 by the size of the engine's output.
        engine::AnimationCurve volumeForEngineValue = engine::AnimationCurve::Linear(0, 0, 1, 1);
        engine::Ref<engine::AudioSource> audioSource;  // made when the object is created
    };

    engine::Ref<BoatEngine> engine;
    // Where in its loop each clip starts. Our sound players start clips from their beginning, so the
    // engine sound recipe itself starts each engine's loop at a different phase instead.
    float audioOffset = 0;
    std::vector<EngineAudioData> engineAudioDataArray;

    void Awake() override;
    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;
};
