/*
 * Turns RIFF/WAVE bytes into samples and samples back into bytes. Both file readers load
 * everything with ReadWholeFile, then LocateWav walks the chunks and hands back a checked Format
 * and a view of the sample bytes, which DecodeSample converts one by one; 16-bit PCM can skip that
 * last step. The view points into the loaded buffer, so the buffer must stay alive and unresized
 * while the view is in use. Writing runs the other way: EncodeWav16 builds the complete file image
 * in memory and WriteWavFile puts it on disk.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// 1 GiB; ReadWholeFile refuses anything larger before it allocates memory.
constexpr std::uintmax_t kLargestFile = std::uintmax_t{1} << 30;

// Built from single bytes, low byte first, so the result does not depend on the host's byte order
// or on the alignment of `p`: 0x44 0xAC gives 0xAC44, which is 44100.
uint16_t ReadU16(const std::byte* p) {
    return static_cast<uint16_t>(std::to_integer<uint16_t>(p[0]) | (std::to_integer<uint16_t>(p[1]) << 8));
}

uint32_t ReadU32(const std::byte* p) {
    // Each byte is widened to 32 unsigned bits before its shift; a top byte of 0x80 or more would
    // otherwise be shifted into the sign of an int.
    return std::to_integer<uint32_t>(p[0]) | (std::to_integer<uint32_t>(p[1]) << 8) |
           (std::to_integer<uint32_t>(p[2]) << 16) | (std::to_integer<uint32_t>(p[3]) << 24);
}

// The array of 5 takes a four-letter literal with its terminator, which is not compared. The
// caller must have four readable bytes at `p`.
bool HasId(const std::byte* p, const char (&id)[5]) {
    return std::memcmp(p, id, 4) == 0;
}

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    uint32_t sampleRate = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
};

// Fills `format` as it goes, so after a false return it may hold rejected values; LocateWav parses
// into a local and drops it then. After true, the tag is PCM or float and never the extensible
// code.
bool ParseFormat(std::span<const std::byte> chunk, Format& format, std::string& error) {
    if (chunk.size() < 16) {
        error = "fmt chunk too short (" + std::to_string(chunk.size()) + " bytes)";
        return false;
    }
    const std::byte* p = chunk.data();
    format.tag = ReadU16(p);
    format.channels = ReadU16(p + 2);
    format.sampleRate = ReadU32(p + 4);
    format.blockAlign = ReadU16(p + 12);
    format.bitsPerSample = ReadU16(p + 14);
    if (format.tag == kFormatExtensible) {
        // The real format code is the first two bytes of the sub-format GUID.
        if (chunk.size() < 40) {
            error = "extensible fmt chunk too short (" + std::to_string(chunk.size()) + " bytes)";
            return false;
        }
        // The sub-format GUID starts at 24, after the 16 basic bytes, the extension size (2), the
        // valid bits (2) and the channel mask (4). The code read here replaces the wrapper's tag,
        // so the checks below treat both kinds of file alike.
        format.tag = ReadU16(p + 24);
    }
    if (format.tag != kFormatPcm && format.tag != kFormatFloat) {
        error = "unsupported sample format " + std::to_string(format.tag) + " (integer PCM or float only)";
        return false;
    }
    if (format.channels < 1 || format.channels > 2) {
        error = "unsupported channel count " + std::to_string(format.channels) + " (mono or stereo only)";
        return false;
    }
    // The upper bound also lets the readers cast the rate to int without loss.
    if (format.sampleRate < 1000 || format.sampleRate > 768000) {
        error = "implausible sample rate " + std::to_string(format.sampleRate) + " Hz";
        return false;
    }
    const bool pcmBits = format.bitsPerSample == 8 || format.bitsPerSample == 16 ||
                         format.bitsPerSample == 24 || format.bitsPerSample == 32;
    const bool floatBits = format.bitsPerSample == 32 || format.bitsPerSample == 64;
    if ((format.tag == kFormatPcm && !pcmBits) || (format.tag == kFormatFloat && !floatBits)) {
        error = "unsupported sample size of " + std::to_string(format.bitsPerSample) + " bits";
        return false;
    }
    // Samples must be tightly packed: stereo at 24 bits needs 2 * 24 / 8 = 6 bytes per frame.
    // Passing this test also means the block size is not zero, which the remainder in LocateWav
    // relies on.
    if (format.blockAlign != format.channels * format.bitsPerSample / 8) {
        error = "block align " + std::to_string(format.blockAlign) + " does not match " +
                std::to_string(format.channels) + " channels of " + std::to_string(format.bitsPerSample) +
                " bits";
        return false;
    }
    return true;
}

// Expects a Format that passed ParseFormat and bitsPerSample / 8 readable bytes at `p`. Integer
// samples are divided by half their range, so they land in -1..1; float samples keep their value
// and may lie outside it.
float DecodeSample(const std::byte* p, const Format& format) {
    if (format.tag == kFormatFloat) {
        double value = 0;
        if (format.bitsPerSample == 32) {
            const uint32_t bits = ReadU32(p);
            float f;
            // Copying the bits reinterprets them as a float without breaking the aliasing rules a
            // pointer cast would.
            std::memcpy(&f, &bits, sizeof f);
            value = f;
        } else {
            const uint64_t bits = ReadU32(p) | (static_cast<uint64_t>(ReadU32(p + 4)) << 32);
            std::memcpy(&value, &bits, sizeof value);
        }
        // NaN and infinity become silence, so they cannot spread through later arithmetic.
        return std::isfinite(value) ? static_cast<float>(value) : 0.0f;
    }
    switch (format.bitsPerSample) {
        case 8:  // unsigned, centred on 128
            // 0 gives -1, 128 gives 0 and 255 gives 127 / 128, about 0.992.
            return (std::to_integer<int>(p[0]) - 128) / 128.0f;
        case 16:
            return static_cast<int16_t>(ReadU16(p)) / 32768.0f;
        case 24: {
            const uint32_t raw = std::to_integer<uint32_t>(p[0]) | (std::to_integer<uint32_t>(p[1]) << 8) |
                                 (std::to_integer<uint32_t>(p[2]) << 16);
            // Moves bit 23 into the sign bit and shifts back, which copies the sign down: 0xFFFFFF
            // becomes 0xFFFFFF00 and then -1, not 16777215.
            const int32_t value = static_cast<int32_t>(raw << 8) >> 8;
            return static_cast<float>(value / 8388608.0);
        }
        default:
            // Only 32-bit PCM gets here. The division is done in double so that rounding to float
            // happens once, at the end.
            return static_cast<float>(static_cast<int32_t>(ReadU32(p)) / 2147483648.0);
    }
}

void PutU16(std::vector<std::byte>& out, uint16_t v) {
    out.push_back(static_cast<std::byte>(v & 0xFF));
    out.push_back(static_cast<std::byte>(v >> 8));
}

void PutU32(std::vector<std::byte>& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::byte>((v >> shift) & 0xFF));
}

void PutId(std::vector<std::byte>& out, const char (&id)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>(id[i]));
}

// Finds the format and the sample data of a WAV file held in memory; false with the reason in `error`.
bool LocateWav(std::span<const std::byte> bytes, Format& formatOut, std::span<const std::byte>& dataOut,
               std::string& error) {
    // The smallest header is "RIFF", a 4-byte size and "WAVE". That size is not consulted; the
    // walk below is bounded by the bytes really held.
    if (bytes.size() < 12) {
        error = "too short to be a WAV file (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    if (!HasId(bytes.data(), "RIFF")) {
        error = "not a RIFF file";
        return false;
    }
    if (!HasId(bytes.data() + 8, "WAVE")) {
        error = "RIFF file is not WAVE audio";
        return false;
    }

    // Both chunks are judged only after the walk, so they may come in either order, and a repeated
    // chunk replaces the earlier one. `haveData` tells an absent data chunk from an empty one.
    std::optional<Format> format;
    std::span<const std::byte> data;
    bool haveData = false;
    std::size_t at = 12;
    // `at` never passes the end of the bytes, so the unsigned subtraction cannot wrap around.
    while (bytes.size() - at >= 8) {
        const std::byte* header = bytes.data() + at;
        const std::size_t size = ReadU32(header + 4);
        const std::size_t present = bytes.size() - at - 8;
        if (HasId(header, "fmt ")) {
            if (size > present) {
                error = "truncated fmt chunk: " + std::to_string(size) + " bytes declared, " +
                        std::to_string(present) + " present";
                return false;
            }
            Format parsed;
            if (!ParseFormat(bytes.subspan(at + 8, size), parsed, error)) return false;
            format = parsed;
        } else if (HasId(header, "data")) {
            if (size > present) {
                error = "truncated data chunk: " + std::to_string(size) + " bytes declared, " +
                        std::to_string(present) + " present";
                return false;
            }
            data = bytes.subspan(at + 8, size);
            haveData = true;
        }
        // Chunks are padded to an even size; a missing pad byte at the very end is harmless.
        const std::size_t advance = 8 + size + (size & 1);
        // A 5-byte chunk advances 8 + 5 + 1 = 14; if the file ends without the pad byte, 13 remain
        // and the walk stops with the chunk already recorded. A chunk of another kind that
        // overruns the file also ends the walk without an error.
        if (advance > bytes.size() - at) break;
        at += advance;
    }

    if (!format) {
        error = "no fmt chunk";
        return false;
    }
    if (!haveData) {
        error = "no data chunk";
        return false;
    }
    const std::size_t block = static_cast<std::size_t>(format->blockAlign);
    if (data.empty()) {
        error = "data chunk holds no samples";
        return false;
    }
    // Stereo 16-bit has 4-byte frames, so 1002 bytes leave a remainder of 2 and are refused. Past
    // this check the data also divides evenly into samples.
    if (data.size() % block != 0) {
        error = "data chunk of " + std::to_string(data.size()) + " bytes is not a whole number of " +
                std::to_string(block) + "-byte frames";
        return false;
    }
    formatOut = *format;
    dataOut = data;
    return true;
}

}  // namespace

std::optional<WavData> ParseWav(std::span<const std::byte> bytes, std::string& error) {
    Format format;
    std::span<const std::byte> data;
    if (!LocateWav(bytes, format, data, error)) return std::nullopt;
    WavData wav;
    wav.channels = format.channels;
    wav.sampleRate = static_cast<int>(format.sampleRate);
    const std::size_t bytesPerSample = static_cast<std::size_t>(format.bitsPerSample / 8);
    // Counts samples over all channels, not frames: 1000 bytes of stereo 16-bit give 500 samples,
    // or 250 frames.
    const std::size_t count = data.size() / bytesPerSample;
    wav.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        wav.samples[i] = DecodeSample(data.data() + i * bytesPerSample, format);
    return wav;
}

namespace {

// Reads the whole file into `storage`, whose elements it fills byte by byte; the number of bytes read, or
// nothing with the reason in `error`.
template <class Storage>
std::optional<std::size_t> ReadWholeFile(const std::filesystem::path& path, std::vector<Storage>& storage,
                                         std::string& error) {
    std::error_code ec;
    // The error_code form reports a missing file through `error` instead of throwing.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot open: " + ec.message();
        return std::nullopt;
    }
    if (size > kLargestFile) {
        error = "file too large (" + std::to_string(size) + " bytes)";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open for reading";
        return std::nullopt;
    }
    const auto bytes = static_cast<std::size_t>(size);
    // Rounds up to whole elements: 5 bytes need 3 elements of int16_t. The function returns the
    // byte count, since the element count no longer tells the true size.
    storage.resize((bytes + sizeof(Storage) - 1) / sizeof(Storage));
    in.read(reinterpret_cast<char*>(storage.data()), static_cast<std::streamsize>(bytes));
    // Catches a file that became shorter after its size was taken, as well as a read error.
    if (in.gcount() != static_cast<std::streamsize>(bytes)) {
        error = "read failed after " + std::to_string(in.gcount()) + " bytes";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::optional<WavData> ReadWavFile(const std::filesystem::path& path, std::string& error) {
    std::vector<std::byte> bytes;
    std::optional<std::size_t> size = ReadWholeFile(path, bytes, error);
    if (!size) return std::nullopt;
    return ParseWav(bytes, error);
}

std::optional<WavData16> ReadWavFile16(const std::filesystem::path& path, std::string& error) {
    // The file is read into the vector that keeps the samples; for 16-bit PCM the samples are then moved
    // to its front (chunks start on even offsets), so no second copy of the sound is ever made.
    std::vector<int16_t> storage;
    std::optional<std::size_t> size = ReadWholeFile(path, storage, error);
    if (!size) return std::nullopt;
    // Spans the bytes read, not the whole vector, so a rounding byte at the end is not parsed as
    // file content.
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(storage.data()), *size);
    Format format;
    std::span<const std::byte> data;
    if (!LocateWav(bytes, format, data, error)) return std::nullopt;
    WavData16 wav;
    wav.channels = format.channels;
    wav.sampleRate = static_cast<int>(format.sampleRate);
    // WAV samples are little-endian, so their bytes can serve directly as int16_t only on a host
    // of the same order; other hosts take the decoding path below.
    if (format.tag == kFormatPcm && format.bitsPerSample == 16 &&
        std::endian::native == std::endian::little) {
        const std::size_t offset = static_cast<std::size_t>(data.data() - bytes.data());
        const std::size_t count = data.size() / 2;
        // Source and target may overlap, which memmove allows and memcpy does not. The resize must
        // follow the move, or it would cut off the samples at the tail.
        std::memmove(storage.data(), reinterpret_cast<const std::byte*>(storage.data()) + offset, count * 2);
        storage.resize(count);
        wav.samples = std::move(storage);
        return wav;
    }
    const std::size_t bytesPerSample = static_cast<std::size_t>(format.bitsPerSample / 8);
    const std::size_t count = data.size() / bytesPerSample;
    wav.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        wav.samples[i] = AudioClip::ToInt16(DecodeSample(data.data() + i * bytesPerSample, format));
    }
    return wav;
}

std::vector<std::byte> EncodeWav16(const WavData& data) {
    const uint32_t dataBytes = static_cast<uint32_t>(data.samples.size() * 2);
    const uint16_t channels = static_cast<uint16_t>(data.channels);
    std::vector<std::byte> out;
    out.reserve(44 + dataBytes);
    PutId(out, "RIFF");
    // The RIFF size leaves out its own 8 leading bytes, so it is the 44-byte header less 8, plus
    // the data: 1000 samples give 2000 data bytes and 2036 here.
    PutU32(out, 36 + dataBytes);
    PutId(out, "WAVE");
    PutId(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, kFormatPcm);
    PutU16(out, channels);
    PutU32(out, static_cast<uint32_t>(data.sampleRate));
    // Bytes per second: 48000 Hz stereo gives 48000 * 2 * 2 = 192000.
    PutU32(out, static_cast<uint32_t>(data.sampleRate) * channels * 2);
    PutU16(out, static_cast<uint16_t>(channels * 2));
    PutU16(out, 16);
    PutId(out, "data");
    PutU32(out, dataBytes);
    for (float sample : data.samples) {
        // Non-finite samples are replaced first, because lround has no defined result for them.
        const float clamped = std::isfinite(sample) ? std::fmax(-1.0f, std::fmin(1.0f, sample)) : 0.0f;
        // The same scale as the reader's, so a sample survives the round trip to within half a step.
        const long value = std::clamp(std::lround(clamped * 32768.0f), -32768L, 32767L);
        // 1.0 scales to 32768 and is held at 32767, while -1.0 fits as -32768. The unsigned cast
        // keeps the two's complement bits, so -1 is written as 0xFFFF.
        PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(value)));
    }
    return out;
}

bool WriteWavFile(const std::filesystem::path& path, const WavData& data, std::string& error) {
    const std::vector<std::byte> bytes = EncodeWav16(data);
    std::filesystem::path temporary = path;
    // Appends to the file name, so "bell.wav" is written as "bell.wav.tmp" beside it.
    temporary += ".tmp";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot create " + temporary.string();
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered bytes out now, so a failure such as a full disk shows in the check that
        // follows.
        out.flush();
        if (!out) {
            error = "write failed for " + temporary.string();
            // Closed before removal, since some platforms will not delete an open file.
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = "cannot rename " + temporary.string() + " to " + path.string() + ": " + ec.message();
        // A failed clean-up is ignored so that the caller still gets the rename's own reason.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

}  // namespace engine
