#pragma once

// Reading and writing RIFF/WAVE sound files. Reading accepts integer PCM of 8, 16, 24 or 32 bits and
// 32- or 64-bit float, mono or stereo, plain or in the "extensible" wrapper; writing produces 16-bit PCM.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Decoded sound: interleaved samples in -1..1, `channels` per frame.
struct WavData {
    int channels = 1;
    int sampleRate = 0;
    std::vector<float> samples;

    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};

// The same as the mixer keeps it: 16-bit samples.
struct WavData16 {
    int channels = 1;
    int sampleRate = 0;
    std::vector<int16_t> samples;
};

// Decodes a whole WAV file held in memory. On failure returns nothing and puts the reason in `error`
// ("truncated data chunk: 1000 bytes declared, 400 present").
std::optional<WavData> ParseWav(std::span<const std::byte> bytes, std::string& error);

// Reads and decodes the file at `path`; a missing or unreadable file is reported through `error` like a bad
// one.
std::optional<WavData> ReadWavFile(const std::filesystem::path& path, std::string& error);

// Reads the file at `path` as 16-bit samples. A 16-bit PCM file (what the game ships) is read straight into
// the samples, so loading costs no more memory than the sound itself; other formats are converted.
std::optional<WavData16> ReadWavFile16(const std::filesystem::path& path, std::string& error);

// Encodes as 16-bit PCM (samples clamped to -1..1 and rounded).
std::vector<std::byte> EncodeWav16(const WavData& data);

// Writes 16-bit PCM to `path` through a temporary file in the same folder renamed over the old one, so a
// failed write never leaves half a file. False (with the reason in `error`) when it could not be written.
bool WriteWavFile(const std::filesystem::path& path, const WavData& data, std::string& error);

}  // namespace engine
