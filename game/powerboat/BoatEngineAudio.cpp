/*
 * Gives each clip its own looping source in Awake, then sets the volumes every frame from the
 * engine's output through each clip's curve. The sources keep playing throughout, so a clip fades
 * without restarting.
 */
#include "game/powerboat/BoatEngineAudio.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "game/powerboat/BoatEngine.h"

void BoatEngineAudio::Awake() {
    for (EngineAudioData& data : engineAudioDataArray) {
        engine::AudioSource& source = gameObject().AddComponent<engine::AudioSource>();
        source.SetClip(data.clip);
        source.SetLoop(true);
        // Silent until the first Update has read the engine.
        source.SetVolume(0);
        source.Play();
        data.audioSource = &source;
    }
}

void BoatEngineAudio::Update() {
    // Astern sounds the same as ahead at equal output; with no engine the curves are read at 0.
    const float value = engine ? std::fabs(engine->output()) : 0.0f;
    for (EngineAudioData& data : engineAudioDataArray) {
        if (data.audioSource) data.audioSource->SetVolume(data.volumeForEngineValue.Evaluate(value));
    }
}

void BoatEngineAudio::Inspect(engine::Inspector& inspector) const {
    std::vector<float> volumes;
    for (const EngineAudioData& data : engineAudioDataArray)
        volumes.push_back(data.audioSource ? data.audioSource->volume() : 0.0f);
    inspector.Field("volumes", volumes);
}
