/*
 * Turns raw sound samples into clips at the mixer's rate. A WAV file is read and handed on as
 * 16-bit samples; those already at the mixer's rate are stored untouched, while others are widened
 * to float, resampled and rounded back to 16 bits. Both ways of making a clip check the shape
 * first, and the later arithmetic relies on that check. A failure is logged and gives a null
 * pointer.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Why a clip of this shape cannot be made, or nothing when it can.
std::optional<std::string> ShapeProblem(std::size_t samples, int channels, int sampleRate) {
    if (channels < 1 || channels > 2) return std::to_string(channels) + " channels (mono or stereo only)";
    if (sampleRate <= 0) return "sample rate " + std::to_string(sampleRate);
    // The channel check above must come first, as zero channels would divide by zero here. Seven
    // stereo samples are refused; no samples at all pass and make a clip of zero frames.
    if (samples % static_cast<std::size_t>(channels) != 0) {
        return std::to_string(samples) + " samples do not fill whole frames of " + std::to_string(channels) +
               " channels";
    }
    return std::nullopt;
}

}  // namespace

int16_t AudioClip::ToInt16(float sample) {
    // NaN would pass through the clamp and has no defined integer value, so non-finite input
    // becomes silence. 0.5 gives 16384; 1.0 scales to 32768, one past the top, and is held to
    // 32767.
    const float scaled = std::round(std::isfinite(sample) ? sample * 32768.0f : 0.0f);
    return static_cast<int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

std::shared_ptr<const AudioClip> AudioClip::Create16(std::string name, std::vector<int16_t> samples,
                                                     int channels, int sampleRate) {
    if (auto problem = ShapeProblem(samples.size(), channels, sampleRate)) {
        Log::Error("Cannot make sound '" + name + "': " + *problem);
        return nullptr;
    }
    if (sampleRate != kSampleRate) {
        // Stays in float until Create has resampled, so the samples are rounded only once.
        std::vector<float> wide(samples.size());
        std::transform(samples.begin(), samples.end(), wide.begin(), ToFloat);
        return Create(std::move(name), std::move(wide), channels, sampleRate);
    }
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(samples), channels));
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                                   int sampleRate) {
    if (auto problem = ShapeProblem(samples.size(), channels, sampleRate)) {
        Log::Error("Cannot make sound '" + name + "': " + *problem);
        return nullptr;
    }
    if (sampleRate != kSampleRate) samples = Resample(samples, channels, sampleRate, kSampleRate);
    std::vector<int16_t> narrow(samples.size());
    std::transform(samples.begin(), samples.end(), narrow.begin(), ToInt16);
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(narrow), channels));
}

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::filesystem::path& path) {
    std::string error;
    std::optional<WavData16> wav = ReadWavFile16(path, error);
    if (!wav) {
        Log::Error("Cannot load sound '" + path.string() + "': " + error);
        return nullptr;
    }
    return Create16(path.stem().string(), std::move(wav->samples), wav->channels, wav->sampleRate);
}

float AudioClip::Peak() const {
    int peak = 0;
    // Widened to int, which can hold the magnitude of -32768; that sample gives a peak of exactly
    // 1. An empty clip gives 0.
    for (int16_t s : _samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / 32768.0f;
}

// Channels and both rates must be positive; nothing here checks them.
std::vector<float> Resample(std::span<const float> samples, int channels, int fromRate, int toRate) {
    const std::size_t inFrames = samples.size() / static_cast<std::size_t>(channels);
    if (fromRate == toRate || inFrames == 0) return {samples.begin(), samples.end()};
    // 441 frames at 44100 Hz become 480 at 48000 Hz, with a step of 0.91875 source frames per
    // output frame.
    const std::size_t outFrames =
        static_cast<std::size_t>(std::llround(static_cast<double>(inFrames) * toRate / fromRate));
    std::vector<float> out(outFrames * static_cast<std::size_t>(channels));
    const double step = static_cast<double>(fromRate) / toRate;
    const auto last = static_cast<long long>(inFrames) - 1;
    // Repeats the first and last frames beyond the ends, since the curve reads one frame before
    // and two after its base. The index is signed so that it can be -1.
    auto at = [&](long long frame, int channel) {
        frame = std::clamp(frame, 0LL, last);
        return samples[static_cast<std::size_t>(frame) * static_cast<std::size_t>(channels) +
                       static_cast<std::size_t>(channel)];
    };
    for (std::size_t i = 0; i < outFrames; ++i) {
        // Multiplied afresh for each frame, so rounding errors do not add up over a long clip.
        // With a step of 0.5, output frame 3 reads position 1.5: base 1, t 0.5.
        const double source = static_cast<double>(i) * step;
        const auto base = static_cast<long long>(source);
        const float t = static_cast<float>(source - static_cast<double>(base));
        for (int c = 0; c < channels; ++c) {
            const float p0 = at(base - 1, c), p1 = at(base, c), p2 = at(base + 1, c), p3 = at(base + 2, c);
            // At t = 0 this is exactly p1. Between frames it can overshoot: 0, 1, 1, 0 at t = 0.5
            // gives 1.125, which ToInt16 later holds to the 16-bit range.
            const float value =
                p1 + 0.5f * t *
                         (p2 - p0 +
                          t * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3 + t * (3.0f * (p1 - p2) + p3 - p0)));
            out[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = value;
        }
    }
    return out;
}

}  // namespace engine
