/*
 * Moves a clip's playhead and adds its samples to the mix. Nothing here locks: callers sharing a
 * voice with the audio thread must hold the mixer's lock.
 */
#include "engine/audio/AudioVoice.h"

#include <algorithm>

namespace engine {

void AudioVoice::Start() {
    position = 0;
    // Refusing empty clips keeps the length above zero for Advance's modulo.
    playing = clip && clip->frames() > 0;
}

void AudioVoice::Stop() {
    playing = false;
    position = 0;
}

void AudioVoice::Advance(int64_t frames) {
    if (!playing || frames <= 0) return;
    const auto length = static_cast<int64_t>(clip->frames());
    position += frames;
    if (position < length) return;
    if (loop) {
        // In a clip of 1000 frames, 900 plus 250 wraps to 150.
        position %= length;
    } else {
        Stop();
    }
}

void AudioVoice::MixInto(std::span<float> stereo) {
    std::size_t frame = 0;
    const std::size_t frames = stereo.size() / 2;
    const float level = volume * gain * (1.0f / 32768.0f);
    while (playing && frame < frames) {
        const auto length = static_cast<int64_t>(clip->frames());
        // Each run ends at the clip's end or the buffer's, whichever is nearer; Advance then wraps
        // or stops the voice, so a short loop can repeat within one buffer.
        const auto run = static_cast<std::size_t>(
            std::min<int64_t>(length - position, static_cast<int64_t>(frames - frame)));
        const int16_t* source = clip->samples().data() + position * clip->channels();
        float* out = stereo.data() + frame * 2;
        if (clip->channels() == 1) {
            for (std::size_t i = 0; i < run; ++i) {
                out[2 * i] += source[i] * level;
                out[2 * i + 1] += source[i] * level;
            }
        } else {
            for (std::size_t i = 0; i < 2 * run; ++i) out[i] += source[i] * level;
        }
        frame += run;
        Advance(static_cast<int64_t>(run));
    }
}

}  // namespace engine
