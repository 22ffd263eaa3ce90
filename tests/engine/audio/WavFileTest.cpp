/*
 * Checks reading and writing of WAV files: which formats load, how samples are converted and
 * resampled, and which error a broken file gives. MakeWav puts a file together from WavWriter's
 * pieces, the fixture's temporary folder takes it, and AudioClip::LoadWav reads it back. Errors
 * then returns what was logged on the way. The broken files are made by overwriting bytes at fixed
 * offsets of a good one, so those offsets depend on the order in which MakeWav writes its fields.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Writes WAV bytes by hand, independently of the game's encoder, so tests can also build broken files.
struct WavWriter {
    std::string bytes;

    // Takes exactly four characters, which is why the id "fmt " carries a trailing space.
    void Id(const char* id) { bytes.append(id, 4); }
    // Writes the low 16 bits, lowest byte first, and drops anything above them.
    void U16(uint32_t v) {
        bytes.push_back(static_cast<char>(v & 0xFF));
        bytes.push_back(static_cast<char>((v >> 8) & 0xFF));
    }
    // The low half goes first, so 48000 (0xBB80) becomes the bytes 80 BB 00 00.
    void U32(uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    // Copies bytes as they lie in memory, so floats come out in the machine's own byte order; WAV
    // files expect little-endian.
    void Raw(const void* data, std::size_t size) { bytes.append(static_cast<const char*>(data), size); }
    // Tag 3 means floating point, and any other tag is written as integers scaled by two to the
    // power of bits - 1. Sizes not named in a branch end up in the last one, as 32-bit integers.
    void Sample(float value, int formatTag, int bits) {
        if (formatTag == 3 && bits == 32) {
            Raw(&value, 4);
        } else if (formatTag == 3) {
            const double wide = value;
            Raw(&wide, 8);
        } else if (bits == 8) {
            // 8-bit samples are unsigned with silence at 128: 0.5 becomes 192 and -0.5 becomes 64.
            bytes.push_back(static_cast<char>(static_cast<uint8_t>(std::lround(value * 128.0f) + 128)));
        } else if (bits == 16) {
            // 1.0 would scale to 32768, one more than 16 bits can hold, so it is clamped to 32767.
            U16(static_cast<uint16_t>(
                static_cast<int16_t>(std::max(-32768L, std::min(32767L, std::lround(value * 32768.0f))))));
        } else if (bits == 24) {
            const auto v = static_cast<int32_t>(
                std::max(-8388608.0, std::min(8388607.0, std::round(value * 8388608.0))));
            // The unsigned copy lets the three low bytes be shifted out lowest first. -0.75 is
            // -6291456, written as 00 00 A0.
            const auto u = static_cast<uint32_t>(v);
            for (int shift = 0; shift < 24; shift += 8)
                bytes.push_back(static_cast<char>((u >> shift) & 0xFF));
        } else {
            // The clamp is done in double, before the cast, because 1.0 scales to 2147483648 and
            // would not fit an int32_t.
            const auto v = static_cast<int32_t>(
                std::max(-2147483648.0, std::min(2147483647.0, std::round(value * 2147483648.0))));
            U32(static_cast<uint32_t>(v));
        }
    }
};

// Tests fill this by position, as in {1, 2, 48000, 16, true}, so the order of the fields matters.
// The defaults describe 16-bit mono PCM.
struct Layout {
    int formatTag = 1;
    int channels = 1;
    int rate = 48000;
    int bits = 16;
    bool extensible = false;
    bool listChunk = false;  // an odd-sized extra chunk before the data, as editors write
};

// The body and the samples are gathered in writers of their own, because their sizes have to be
// written in front of them.
std::string MakeWav(const Layout& layout, const std::vector<float>& samples) {
    WavWriter body;
    body.Id("WAVE");
    body.Id("fmt ");
    // The longer form is the 16 basic bytes, a 2-byte length and the 22 bytes of extension which
    // that length announces.
    body.U32(layout.extensible ? 40 : 16);
    // In the extensible form 0xFFFE stands in the tag's place, and the real tag follows in the
    // extension.
    body.U16(layout.extensible ? 0xFFFE : static_cast<uint32_t>(layout.formatTag));
    body.U16(static_cast<uint32_t>(layout.channels));
    body.U32(static_cast<uint32_t>(layout.rate));
    // Bytes in one frame over all channels: 24-bit stereo gives 2 * 24 / 8 = 6, and 288000 bytes a
    // second at 48000 Hz.
    const uint32_t block = static_cast<uint32_t>(layout.channels * layout.bits / 8);
    body.U32(static_cast<uint32_t>(layout.rate) * block);
    body.U16(block);
    body.U16(static_cast<uint32_t>(layout.bits));
    if (layout.extensible) {
        body.U16(22);
        body.U16(static_cast<uint32_t>(layout.bits));
        body.U32(layout.channels == 2 ? 3 : 4);
        // The real tag makes up the first 2 bytes of the 16-byte format id, and the 14 bytes below
        // complete it.
        body.U16(static_cast<uint32_t>(layout.formatTag));
        const unsigned char guidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                            0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        body.Raw(guidTail, sizeof guidTail);
    }
    if (layout.listChunk) {
        body.Id("LIST");
        // The declared size leaves out the pad byte, so a reader has to step over 6 bytes, not 5,
        // to find the data chunk.
        body.U32(5);
        body.Raw("INFOx", 5);
        body.bytes.push_back('\0');  // pad byte
    }
    WavWriter data;
    for (float s : samples) data.Sample(s, layout.formatTag, layout.bits);
    body.Id("data");
    body.U32(static_cast<uint32_t>(data.bytes.size()));
    body.bytes += data.bytes;
    WavWriter file;
    file.Id("RIFF");
    // The RIFF size leaves out its own 8-byte header and counts from WAVE onward.
    file.U32(static_cast<uint32_t>(body.bytes.size()));
    file.bytes += body.bytes;
    return file.bytes;
}

class WavTest : public ::testing::Test {
protected:
    WavTest() {
        Log::Clear();
        Log::SetEcho(false);
    }
    // Copies the texts of the logged errors in order, leaving out other levels, so a test can
    // compare the whole list at once.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const LogLine& line : Log::Lines()) {
            if (line.level == LogLevel::Error) out.push_back(line.text);
        }
        return out;
    }
    testing_support::TempDir dir;
};

struct GoodCase {
    const char* name;
    Layout layout;
};

TEST_F(WavTest, LoadsEveryPlainFormatWithItsSamples) {
    // Values every sample size can hold exactly.
    const std::vector<float> mono = {0.0f, 0.5f, -0.5f, 0.25f, -0.75f, 0.125f};
    const GoodCase cases[] = {
        {"pcm16_mono", {1, 1, 48000, 16}},
        {"pcm16_stereo", {1, 2, 48000, 16}},
        {"pcm8_mono", {1, 1, 48000, 8}},
        {"pcm24_stereo", {1, 2, 48000, 24}},
        {"pcm32_mono", {1, 1, 48000, 32}},
        {"float32_mono", {3, 1, 48000, 32}},
        {"float32_stereo", {3, 2, 48000, 32}},
        {"float64_mono", {3, 1, 48000, 64}},
        {"extensible_pcm16_stereo", {1, 2, 48000, 16, true}},
        {"extensible_float_mono", {3, 1, 48000, 32, true}},
        {"with_list_chunk", {1, 2, 48000, 16, false, true}},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's name becomes the file's name, and the clip is expected to take its own name
        // from there.
        dir.Write(std::string(c.name) + ".wav", MakeWav(c.layout, mono));
        auto clip = AudioClip::LoadWav(dir / (std::string(c.name) + ".wav"));
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->channels(), c.layout.channels);
        // The same six values are six frames in mono but three in stereo.
        EXPECT_EQ(clip->frames(), mono.size() / static_cast<std::size_t>(c.layout.channels));
        ASSERT_EQ(clip->samples().size(), mono.size());
        // Clips keep 16 bits: every format comes back within one 16-bit step.
        for (std::size_t i = 0; i < mono.size(); ++i)
            EXPECT_NEAR(clip->Sample(i), mono[i], 1.0f / 32768) << i;
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(WavTest, SixteenBitFilesAreKeptSampleForSample) {
    // What the game ships: the clip holds exactly the file's samples, read straight into place.
    WavData data;
    data.channels = 2;
    data.sampleRate = AudioClip::kSampleRate;
    // Steps through levels from -1 to 1 in thousandths. 37 and 2001 share no factor, so the first
    // 2001 samples hit each level once, both ends included.
    for (int i = 0; i < 4800; ++i)
        data.samples.push_back(static_cast<float>((i * 37) % 2001 - 1000) / 1000.0f);
    std::string error;
    ASSERT_TRUE(WriteWavFile(dir / "steps.wav", data, error)) << error;
    const std::optional<WavData16> read = ReadWavFile16(dir / "steps.wav", error);
    ASSERT_TRUE(read) << error;
    // The file is read a second time as floats. Converted with ToInt16, they must match the 16-bit
    // reader exactly, and so must the clip below.
    const std::optional<WavData> wide = ReadWavFile(dir / "steps.wav", error);
    ASSERT_TRUE(wide) << error;
    EXPECT_EQ(read->channels, 2);
    ASSERT_EQ(read->samples.size(), wide->samples.size());
    for (std::size_t i = 0; i < read->samples.size(); ++i)
        ASSERT_EQ(read->samples[i], AudioClip::ToInt16(wide->samples[i])) << i;
    auto clip = AudioClip::LoadWav(dir / "steps.wav");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(std::equal(clip->samples().begin(), clip->samples().end(), read->samples.begin()));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(WavTest, OtherRatesAreResampledToTheMixerRateKeepingPitchAndLevel) {
    // 0.1 s of a 1 kHz tone at 24 kHz and at 44.1 kHz, in float so nothing is lost to rounding.
    for (int rate : {24000, 44100, 96000}) {
        SCOPED_TRACE(rate);
        std::vector<float> tone;
        // A tenth of a second is 2400, 4410 or 9600 samples at the three rates, and each must come
        // out as 4800 at 48000 Hz.
        for (int i = 0; i < rate / 10; ++i)
            tone.push_back(0.6f * static_cast<float>(std::sin(2 * std::numbers::pi * 1000.0 * i / rate)));
        dir.Write("tone.wav", MakeWav({3, 1, rate, 32}, tone));
        auto clip = AudioClip::LoadWav(dir / "tone.wav");
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->frames(), 4800u);
        EXPECT_NEAR(clip->length(), 0.1f, 1e-6f);
        EXPECT_NEAR(clip->Peak(), 0.6f, 0.02f);
        // Pitch is measured by counting sign changes, two to a period: 1000 Hz over 0.1 s makes
        // 200. The tolerance covers the clip's two ends.
        int crossings = 0;
        for (std::size_t i = 1; i < clip->frames(); ++i) {
            if ((clip->samples()[i - 1] < 0) != (clip->samples()[i] < 0)) ++crossings;
        }
        EXPECT_NEAR(crossings, 200, 2);  // 100 periods
    }
}

// The bytes are a std::string because WAV data contains zeros, which would cut a plain C string
// short. The reason is the part of the message after the file's name.
struct BadCase {
    const char* name;
    std::string bytes;
    const char* reason;
};

// Works on its own copy, so one good file serves many cases. It overwrites without growing, so the
// values must fit inside the string.
std::string Patched(std::string bytes, std::size_t at, std::initializer_list<unsigned char> values) {
    for (unsigned char v : values) bytes[at++] = static_cast<char>(v);
    return bytes;
}

TEST_F(WavTest, BadOrTruncatedFilesGiveOneClearErrorAndNoClip) {
    const std::vector<float> samples(64, 0.25f);
    // The fields patched below lie at 16 (fmt size), 20 (tag), 22 (channels), 24 (rate), 32 (block
    // align), 34 (bits) and 40 (data size). Samples start at 44, so 64 of them make 172 bytes.
    const std::string good = MakeWav({}, samples);  // 16-bit mono: fmt at 12, data header at 36
    std::string onlyFmt = good.substr(0, 36);
    // The RIFF size is made to fit the shortened file, 36 - 8 = 28, so the missing data chunk is
    // the only thing wrong.
    onlyFmt = Patched(onlyFmt, 4, {28, 0, 0, 0});
    std::string onlyData = "RIFF" + std::string("\x0c\x00\x00\x00", 4) + "WAVE" + good.substr(36);

    // The numbers in the messages follow from the cuts. Dropping 50 bytes leaves 78 of the 128
    // bytes of samples, and stopping at byte 30 leaves 10 of the 16 bytes that start at 20. A size
    // of 127 is odd, while a 16-bit mono frame takes 2 bytes.
    const BadCase cases[] = {
        {"empty", "", "too short to be a WAV file (0 bytes)"},
        {"text", "this is not a sound at all", "not a RIFF file"},
        {"avi", Patched(good, 8, {'A', 'V', 'I', ' '}), "RIFF file is not WAVE audio"},
        {"no_fmt", onlyData, "no fmt chunk"},
        {"no_data", onlyFmt, "no data chunk"},
        {"cut_in_the_data", good.substr(0, good.size() - 50),
         "truncated data chunk: 128 bytes declared, 78 present"},
        {"cut_in_the_header", good.substr(0, 30), "truncated fmt chunk: 16 bytes declared, 10 present"},
        {"short_fmt", Patched(good, 16, {12, 0, 0, 0}), "fmt chunk too short (12 bytes)"},
        {"adpcm", Patched(good, 20, {2, 0}), "unsupported sample format 2 (integer PCM or float only)"},
        {"six_channels", Patched(good, 22, {6, 0}), "unsupported channel count 6 (mono or stereo only)"},
        {"no_channels", Patched(good, 22, {0, 0}), "unsupported channel count 0 (mono or stereo only)"},
        {"zero_rate", Patched(good, 24, {0, 0, 0, 0}), "implausible sample rate 0 Hz"},
        {"twelve_bits", Patched(good, 34, {12, 0}), "unsupported sample size of 12 bits"},
        {"float16", Patched(Patched(good, 20, {3, 0}), 34, {16, 0}), "unsupported sample size of 16 bits"},
        {"block_align", Patched(good, 32, {4, 0}), "block align 4 does not match 1 channels of 16 bits"},
        {"half_frame", Patched(good, 40, {127, 0, 0, 0}),
         "data chunk of 127 bytes is not a whole number of 2-byte frames"},
        {"empty_data", Patched(good, 40, {0, 0, 0, 0}), "data chunk holds no samples"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is emptied for each case, because the whole list of errors is compared with a
        // single expected line.
        Log::Clear();
        const std::string file = std::string(c.name) + ".wav";
        dir.Write(file, c.bytes);
        EXPECT_FALSE(AudioClip::LoadWav(dir / file));
        const std::string expected = "Cannot load sound '" + (dir / file).string() + "': " + c.reason;
        EXPECT_EQ(Errors(), std::vector<std::string>{expected});
    }
}

TEST_F(WavTest, AMissingFileIsReportedLikeABadOne) {
    EXPECT_FALSE(AudioClip::LoadWav(dir / "nowhere.wav"));
    ASSERT_EQ(Errors().size(), 1u);
    // Only the start of the message is compared, which leaves the system's own wording after it
    // open.
    EXPECT_EQ(Errors()[0].rfind("Cannot load sound '" + (dir / "nowhere.wav").string() + "': cannot open", 0),
              0u);
}

TEST_F(WavTest, WrittenFilesReadBackAndLeaveNoTemporaryBehind) {
    WavData stereo{2, 48000, {}};
    for (int i = 0; i < 2000; ++i) stereo.samples.push_back(std::sin(i * 0.01f) * (i % 2 ? 0.9f : -0.3f));
    stereo.samples.push_back(1.7f);  // clamped on the way out
    stereo.samples.push_back(-1.7f);
    std::string error;
    ASSERT_TRUE(WriteWavFile(dir / "round.wav", stereo, error)) << error;
    // A count of one entry means that round.wav is alone in the folder, with nothing left over
    // from writing it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    auto back = ReadWavFile(dir / "round.wav", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->channels, 2);
    EXPECT_EQ(back->sampleRate, 48000);
    ASSERT_EQ(back->samples.size(), stereo.samples.size());
    // The two clamped samples at the end are left out here. The others may be off by half a 16-bit
    // step, which is what rounding to the nearest step costs.
    for (std::size_t i = 0; i + 2 < stereo.samples.size(); ++i) {
        EXPECT_NEAR(back->samples[i], stereo.samples[i], 0.5f / 32768) << i;
    }
    // Full scale reads back as 32767 / 32768, about 0.99997, so the upper end needs a small
    // tolerance.
    EXPECT_NEAR(back->samples[stereo.samples.size() - 2], 1.0f, 1e-4f);
    EXPECT_NEAR(back->samples.back(), -1.0f, 1e-4f);
}

TEST_F(WavTest, AFailedWriteSaysWhyAndCreatesNothing) {
    std::string error;
    // The parent folder does not exist, and the writer must report that without creating it.
    EXPECT_FALSE(WriteWavFile(dir / "missing" / "folder.wav", WavData{1, 48000, {0.1f}}, error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST_F(WavTest, ClipsRefuseSamplesThatAreNotWholeFrames) {
    EXPECT_FALSE(AudioClip::Create("odd", {0.1f, 0.2f, 0.3f}, 2));
    // Three samples would be one whole frame of three channels, so this refusal is about the
    // channel count; the one above is about half a frame.
    EXPECT_FALSE(AudioClip::Create("surround", {0.1f, 0.2f, 0.3f}, 3));
    EXPECT_FALSE(AudioClip::Create("no_rate", {0.1f}, 1, 0));
    EXPECT_EQ(Errors().size(), 3u);
    auto clip = AudioClip::Create("fine", {0.1f, 0.2f}, 2);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames(), 1u);
}

}  // namespace
