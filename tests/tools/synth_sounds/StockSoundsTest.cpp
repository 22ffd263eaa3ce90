/*
 * Checks the synthesised sounds as sample data: names, lengths and levels, quiet edges for
 * effects, smooth joins for loops, repeatable output, and the built files against fresh synthesis.
 * Tests share audio through Made(), whose cache lasts for the whole program. They walk either
 * kExpected, which holds the limits, or StockSounds(), whose loops flag decides which edge test a
 * sound gets. Samples are interleaved, so the seam test strides by the channel count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/audio/SoundLibrary.h"
#include "engine/audio/WavFile.h"
#include "support/EngineTest.h"
#include "tools/synth_sounds/recipes/StockSounds.h"
#include "tools/synth_sounds/recipes/Synth.h"

namespace {

using namespace engine;
using namespace sounds;

// Each sound is made once for the whole test program; the music takes a moment.
const WavData& Made(std::string_view name) {
    // A map keeps its elements in place as others are added, so returned references stay valid;
    // std::less<> allows lookup by string_view.
    static std::map<std::string, WavData, std::less<>> made;
    auto found = made.find(name);
    if (found == made.end()) {
        std::optional<WavData> sound = SynthesizeStockSound(name);
        EXPECT_TRUE(sound) << name;
        // A sound that cannot be made is cached as an empty WavData, so its failure is recorded
        // here once only.
        found = made.emplace(std::string(name), sound ? std::move(*sound) : WavData{}).first;
    }
    return found->second;
}

float Rms(std::span<const float> samples) {
    // Summing in double keeps small squares from being lost over long music; an empty span gives 0
    // instead of dividing by zero.
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

struct Expectation {
    const char* name;
    int channels;
    float minSeconds, maxSeconds;
};

// Name, channels, then the shortest and longest length in seconds: the beep is made 0.09 s long,
// within 0.03 to 0.25.
constexpr Expectation kExpected[] = {
    {"music", 2, 50, 80},       {"ocean_breeze", 2, 15, 40},    {"beep", 1, 0.03f, 0.25f},
    {"correct", 1, 0.3f, 1.5f}, {"wrong", 1, 0.2f, 0.8f},       {"bell", 1, 1.5f, 5},
    {"crash", 1, 0.3f, 1.5f},   {"explode", 1, 1, 3},           {"laser", 1, 0.1f, 0.6f},
    {"gybe", 1, 0.6f, 2},       {"water_woosh", 1, 0.6f, 2.5f}, {"engine_idle", 1, 1, 4},
    {"engine_run", 1, 1, 4},
};

TEST(StockSounds, TheGameNamesItsSoundsAndEachIsMade) {
    // The loop alone would miss a stock sound that has no row in the table; the equal count
    // catches it.
    ASSERT_EQ(StockSounds().size(), std::size(kExpected));
    for (const Expectation& e : kExpected) EXPECT_TRUE(IsStockSound(e.name)) << e.name;
    EXPECT_FALSE(IsStockSound("foghorn"));
    EXPECT_FALSE(SynthesizeStockSound("foghorn"));
}

TEST(StockSounds, EachHasASaneLengthAndAudiblePeaksBelowFullScale) {
    for (const Expectation& e : kExpected) {
        SCOPED_TRACE(e.name);
        const WavData& sound = Made(e.name);
        EXPECT_EQ(sound.channels, e.channels);
        EXPECT_EQ(sound.sampleRate, AudioClip::kSampleRate);
        const float seconds = static_cast<float>(sound.frames()) / static_cast<float>(sound.sampleRate);
        EXPECT_GE(seconds, e.minSeconds);
        EXPECT_LE(seconds, e.maxSeconds);
        // A NaN compares false with everything, so the peak search below could pass over one.
        EXPECT_TRUE(std::all_of(sound.samples.begin(), sound.samples.end(),
                                [](float s) { return std::isfinite(s); }));
        // The search compares magnitudes but returns the signed sample, hence the fabs in the
        // checks.
        const float peak = *std::max_element(sound.samples.begin(), sound.samples.end(),
                                             [](float a, float b) { return std::fabs(a) < std::fabs(b); });
        EXPECT_LE(std::fabs(peak), 0.8f);
        EXPECT_GE(std::fabs(peak), 0.3f);
        EXPECT_GT(Rms(sound.samples), 0.01f);  // not silence
    }
}

TEST(StockSounds, EffectsStartAndEndWithoutAClick) {
    for (const StockSound& stock : StockSounds()) {
        if (stock.loops) continue;
        SCOPED_TRACE(stock.name);
        const WavData& sound = Made(stock.name);
        EXPECT_LT(std::fabs(sound.samples.front()), 0.02f);
        // The RMS of the last hundredth of a second catches a tail still sounding even when its
        // final sample happens to cross zero.
        const std::size_t tail = static_cast<std::size_t>(AudioClip::kSampleRate / 100);
        const std::span<const float> end(sound.samples.data() + sound.samples.size() - tail, tail);
        EXPECT_LT(Rms(end), 0.005f);
        EXPECT_LT(std::fabs(sound.samples.back()), 0.005f);
    }
}

TEST(StockSounds, LoopsJoinWithoutASeam) {
    for (const StockSound& stock : StockSounds()) {
        if (!stock.loops) continue;
        SCOPED_TRACE(stock.name);
        const WavData& sound = Made(stock.name);
        const auto channels = static_cast<std::size_t>(sound.channels);
        for (std::size_t c = 0; c < channels; ++c) {
            // The step from the last frame round to the first is no bigger than the sound's usual steps.
            double sum = 0;
            // Starts at the second frame so that each sample has a predecessor in its own channel:
            // in stereo, channel 1 compares 3 with 1, then 5 with 3.
            for (std::size_t i = channels + c; i < sound.samples.size(); i += channels) {
                const double step = sound.samples[i] - sound.samples[i - channels];
                sum += step * step;
            }
            const double usualStep = std::sqrt(sum / static_cast<double>(sound.frames() - 1));
            const double seam =
                std::fabs(sound.samples[c] - sound.samples[sound.samples.size() - channels + c]);
            // Single steps often exceed the RMS step, hence the factor: with a usual step of 0.01,
            // a seam below 0.04 passes.
            EXPECT_LT(seam, 4 * usualStep) << "channel " << c;
        }
    }
}

TEST(StockSounds, TheOceanIsAsLoudJustBeforeItsSeamAsJustAfter) {
    // Music may fall quiet before its first bar comes round again; the sea must not.
    const WavData& sound = Made("ocean_breeze");
    // A quarter of a second of both channels; the even count makes each window start on a whole
    // frame.
    const std::size_t window = 2 * static_cast<std::size_t>(AudioClip::kSampleRate / 4);
    const float before = Rms({sound.samples.data() + sound.samples.size() - window, window});
    const float after = Rms({sound.samples.data(), window});
    // Loudness of 0.10 before and 0.11 after gives about 0.91, inside the allowed 0.8 to 1.2.
    EXPECT_NEAR(before / after, 1.0f, 0.2f);
}

TEST(StockSounds, TheSameRecipeAlwaysMakesTheSameSound) {
    // Calls the recipe directly, since Made() would return its cached sound and compare it with
    // itself.
    const std::optional<WavData> again = SynthesizeStockSound("gybe");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->samples, Made("gybe").samples);
}

class SoundLibraryTest : public testing_support::EngineTest {};

}  // namespace

namespace {

using namespace engine;
using namespace sounds;

TEST_F(SoundLibraryTest, TheBuildWritesEverySoundWhereTheLibraryLooks) {
    if (std::getenv("BOWLINE_SOUNDS")) GTEST_SKIP() << "BOWLINE_SOUNDS points elsewhere";
    const std::filesystem::path folder = SoundLibrary::Current().folder();
    if (!std::filesystem::exists(folder))
        GTEST_SKIP() << "no sounds built in " << folder << " (bowline_sounds)";
    for (const StockSound& stock : StockSounds()) {
        SCOPED_TRACE(stock.name);
        auto clip = SoundLibrary::Load(stock.name);
        ASSERT_TRUE(clip);
        // Lengths must match exactly, while the peak has 0.001 of leeway for rounding in the
        // stored samples.
        EXPECT_EQ(clip->frames(), Made(stock.name).frames());
        EXPECT_NEAR(clip->Peak(), synth::Peak(Made(stock.name).samples), 1e-3f);
    }
    // The message is evaluated only on failure, so front() is not called on an empty log.
    EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front().text;
}

}  // namespace
