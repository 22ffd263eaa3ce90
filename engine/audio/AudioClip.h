#pragma once

// A sound held in memory, ready for the mixer: interleaved 16-bit samples at the mixer's rate
// (`AudioClip::kSampleRate`), mono or stereo. Sixteen bits are what the sound files hold and what the ear
// can tell apart; floats would double the music's and the sea's share of the game's memory. Clips are
// shared and never change once made.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Every clip is stored at this rate; sounds of other rates are resampled when they are made.
    static constexpr int kSampleRate = 48000;

    // A clip from interleaved samples recorded at `sampleRate`. Nothing (with an error in the log) when
    // the channel count is not 1 or 2, the rate is not positive, or the samples do not fill whole frames.
    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                                   int sampleRate = kSampleRate);
    // The same from 16-bit samples, kept as they are when they are at the mixer's rate.
    static std::shared_ptr<const AudioClip> Create16(std::string name, std::vector<int16_t> samples,
                                                     int channels, int sampleRate = kSampleRate);

    // Loads a WAV file (see WavFile.h for the formats). A missing, bad or truncated file gives nothing and
    // one error in the log: "Cannot load sound '<path>': <reason>".
    static std::shared_ptr<const AudioClip> LoadWav(const std::filesystem::path& path);

    const std::string& name() const { return _name; }
    int channels() const { return _channels; }
    int sampleRate() const { return kSampleRate; }
    std::size_t frames() const { return _samples.size() / static_cast<std::size_t>(_channels); }
    float length() const { return static_cast<float>(frames()) / kSampleRate; }  // seconds
    std::span<const int16_t> samples() const { return _samples; }
    // Sample `index` (interleaved) in -1..1.
    float Sample(std::size_t index) const { return ToFloat(_samples[index]); }
    // Largest absolute sample value.
    float Peak() const;

    static constexpr float ToFloat(int16_t sample) { return static_cast<float>(sample) * (1.0f / 32768.0f); }
    // Rounded to the nearest step; -1..1 and beyond are held to the 16-bit range.
    static int16_t ToInt16(float sample);

private:
    AudioClip(std::string name, std::vector<int16_t> samples, int channels)
        : _name(std::move(name)), _samples(std::move(samples)), _channels(channels) {}

    std::string _name;
    std::vector<int16_t> _samples;
    int _channels;
};

// Converts interleaved samples from one rate to another (Catmull-Rom interpolation, which keeps tones clean
// for the small ratios between common rates). The result has round(frames * to / from) frames.
std::vector<float> Resample(std::span<const float> samples, int channels, int fromRate, int toRate);

}  // namespace engine
