#pragma once

// One clip being played: where its playhead is, how loud it is and whether it loops. The mixer renders
// voices and moves their playheads; with no audio device the playheads move on with the game's clock so
// that a source reports the same playing state either way.

#include <cstdint>
#include <memory>
#include <span>

#include "engine/audio/AudioClip.h"

namespace engine {

struct AudioVoice {
    std::shared_ptr<const AudioClip> clip;
    int64_t position = 0;  // in frames at AudioClip::kSampleRate
    float volume = 1;      // the source's volume
    float gain = 1;        // a one-shot's own volume factor, applied on top of `volume`
    bool loop = false;
    bool playing = false;

    // Starts from the beginning; a voice without a clip, or with an empty one, does not start.
    void Start();
    void Stop();
    // Moves the playhead on by `frames`: a looping voice wraps, any other stops at the clip's end.
    void Advance(int64_t frames);
    // Adds `frames` stereo frames of this voice into `stereo` (interleaved left, right) and advances.
    // Mono clips sound on both sides.
    void MixInto(std::span<float> stereo);
};

}  // namespace engine
