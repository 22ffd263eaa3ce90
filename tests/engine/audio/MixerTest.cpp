/*
 * Tests how AudioMixer sums, clamps, loops and ends voices, without opening a device. Voice adds a
 * started voice, and then a test moves it on in one of two ways: Mix asks for a number of stereo
 * frames, while setting now and calling CatchUp lets time pass with no output. Both move the same
 * position, counted in frames. Output is interleaved, left before right, so frame i starts at
 * index 2 * i.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/SampleTolerance.h"

using namespace engine;

namespace {

// Clips keep 16-bit samples, so a mixed level is exact to a few 16-bit steps.

std::shared_ptr<const AudioClip> Steady(float value, std::size_t frames, int channels = 1) {
    return AudioClip::Create("steady", std::vector<float>(frames * static_cast<std::size_t>(channels), value),
                             channels);
}

// Every frame has its own level, i / 1000, so a mixed value shows which frame it came from. Up to
// 1000 frames stay below full scale.
std::shared_ptr<const AudioClip> Ramp(std::size_t frames) {
    std::vector<float> samples;
    for (std::size_t i = 0; i < frames; ++i) samples.push_back(static_cast<float>(i) / 1000.0f);
    return AudioClip::Create("ramp", std::move(samples), 1);
}

// A mixer with no device, its silent clock in the test's hands.
class MixerTest : public ::testing::Test {
protected:
    MixerTest() {
        Log::Clear();
        Log::SetEcho(false);
        // The mixer reads now through this pointer at each call. now is declared before mixer and
        // so outlives it.
        mixer.SetClock([this] { return now; });
    }

    std::shared_ptr<AudioVoice> Voice(std::shared_ptr<const AudioClip> clip, float volume = 1,
                                      bool loop = false) {
        // Tests may drop the returned pointer and still hear the voice, since the mixer keeps its
        // own hold on it.
        auto voice = mixer.AddVoice();
        voice->clip = std::move(clip);
        voice->volume = volume;
        voice->loop = loop;
        // Start comes after the clip is set, because a voice without samples does not begin to
        // play.
        voice->Start();
        return voice;
    }

    std::vector<float> Mix(std::size_t frames) {
        std::vector<float> out(2 * frames, 99.0f);  // stale data the mixer must overwrite
        mixer.Mix(out);
        return out;
    }

    double now = 0;
    AudioMixer mixer;
};

TEST_F(MixerTest, VoicesAreSummedOnBothSidesAtTheirVolumes) {
    Voice(Steady(0.25f, 512));
    Voice(Steady(0.8f, 512), 0.5f);
    auto stereo = mixer.AddVoice();
    stereo->clip = AudioClip::Create("lr", {0.1f, -0.2f, 0.1f, -0.2f}, 2);
    stereo->Start();
    const auto out = Mix(2);
    // The mono voices go to both sides at full level, while the stereo clip adds 0.1 on the left
    // and takes 0.2 off on the right: 0.75 and 0.45.
    EXPECT_FLOAT_EQ(out[0], 0.25f + 0.4f + 0.1f);
    EXPECT_NEAR(out[1], 0.25f + 0.4f - 0.2f, kSampleStep);
    EXPECT_FLOAT_EQ(out[2], out[0]);
    EXPECT_FLOAT_EQ(out[3], out[1]);
}

TEST_F(MixerTest, TheSumIsClampedToFullScale) {
    Voice(Steady(0.75f, 64));
    Voice(Steady(0.75f, 64));
    Voice(Steady(-0.9f, 64, 2), 1.0f);
    auto louder = Voice(Steady(-0.9f, 64));
    louder->gain = 3;  // a one-shot's factor on top of its volume
    const auto out = Mix(4);
    // Left and right: 0.75 + 0.75 - 0.9 - 2.7 = -2.1, clamped.
    for (float s : out) EXPECT_FLOAT_EQ(s, -1.0f);

    // What is left is 0.75 + 0.75 - 0.9 = 0.6. The clamp must apply to the finished sum: limiting
    // after each voice would turn 1.5 into 1 and give 0.1. Adding 0.9 then makes 1.5, which is
    // clamped to 1.
    mixer.RemoveVoice(louder);
    for (float s : Mix(4)) EXPECT_NEAR(s, 0.6f, kSampleStep);
    Voice(Steady(0.9f, 64));
    for (float s : Mix(4)) EXPECT_FLOAT_EQ(s, 1.0f);
}

TEST_F(MixerTest, AClipEndsInsideABufferAndTheRestIsSilence) {
    auto voice = Voice(Steady(0.5f, 100));
    const auto out = Mix(256);
    for (std::size_t i = 0; i < 256; ++i) EXPECT_FLOAT_EQ(out[2 * i], i < 100 ? 0.5f : 0.0f) << i;
    EXPECT_FALSE(voice->playing);
    for (float s : Mix(16)) EXPECT_FLOAT_EQ(s, 0.0f);
}

TEST_F(MixerTest, ALoopingClipWrapsWithoutAGap) {
    auto voice = Voice(Ramp(100), 1, true);
    // 250 frames are two rounds of 100 and half of a third, which leaves the position at 50.
    const auto out = Mix(250);
    for (std::size_t i = 0; i < 250; ++i)
        ASSERT_NEAR(out[2 * i], static_cast<float>(i % 100) / 1000.0f, kSampleStep) << i;
    EXPECT_TRUE(voice->playing);
    EXPECT_EQ(voice->position, 50);
}

TEST_F(MixerTest, StoppedAndEmptyVoicesAreSilent) {
    auto stopped = Voice(Steady(0.5f, 100));
    stopped->Stop();
    // Neither a missing clip nor one without samples starts to play, though Start was called on
    // both.
    auto empty = Voice(nullptr);
    auto nothing = Voice(AudioClip::Create("none", {}, 1));
    EXPECT_FALSE(stopped->playing);
    EXPECT_FALSE(empty->playing);
    EXPECT_FALSE(nothing->playing);
    for (float s : Mix(8)) EXPECT_FLOAT_EQ(s, 0.0f);
}

TEST_F(MixerTest, WithoutADeviceVoicesFollowTheClock) {
    const auto second = AudioClip::kSampleRate;
    auto once = Voice(Steady(0.1f, second));
    auto looping = Voice(Steady(0.1f, second), 1, true);
    now = 0.5;
    mixer.CatchUp();
    EXPECT_TRUE(once->playing);
    EXPECT_EQ(once->position, second / 2);
    // Exactly at the clip's end, the single voice stops and the looping one is back at frame 0.
    now = 1.0;
    mixer.CatchUp();
    EXPECT_FALSE(once->playing);
    EXPECT_TRUE(looping->playing);
    EXPECT_EQ(looping->position, 0);
    // 2.25 s have passed since the last call: two whole rounds and a quarter, which is 12000
    // frames.
    now = 3.25;
    mixer.CatchUp();
    EXPECT_TRUE(looping->playing);
    EXPECT_EQ(looping->position, second / 4);
}

TEST_F(MixerTest, AClockThatRunsBackOnlyRestartsTheCount) {
    now = 10;
    mixer.CatchUp();
    auto voice = Voice(Steady(0.1f, AudioClip::kSampleRate));
    // The step from 10 to 0 neither moves nor ends the voice. Counting goes on from the new
    // reading, so 0.25 s later it is a quarter of a second in.
    now = 0;  // a new engine run
    mixer.CatchUp();
    EXPECT_TRUE(voice->playing);
    EXPECT_EQ(voice->position, 0);
    now = 0.25;
    mixer.CatchUp();
    EXPECT_EQ(voice->position, AudioClip::kSampleRate / 4);
}

TEST_F(MixerTest, AVoiceAddedLaterStartsFromTheClocksPresent) {
    // The clock already stands at 5 when the voice is added, and none of that time is charged to
    // it.
    now = 5;
    auto voice = Voice(Steady(0.1f, AudioClip::kSampleRate));
    mixer.CatchUp();
    EXPECT_EQ(voice->position, 0);
}

}  // namespace
