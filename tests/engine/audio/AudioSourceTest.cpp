/*
 * Plays clips through AudioSource in a running engine and checks how long they last, how loud they
 * are and when their voices go back to the mixer. With no device open, playback follows the
 * engine's frames of 1/60 s, so a 0.5 s clip ends on frame 30 exactly. NewSource makes the source
 * under test, Frames and Seconds move time on, and Output mixes a sample to show the level. Voice
 * counts come from the current AudioMixer, which the sources share.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "support/EngineTest.h"
#include "support/LogLines.h"
#include "tests/engine/audio/SampleTolerance.h"

using namespace engine;

namespace {

// Clips keep 16-bit samples, so a mixed level is exact to a few 16-bit steps.

std::shared_ptr<const AudioClip> Clip(float seconds, float value = 0.5f, int channels = 1) {
    // Samples of the channels are interleaved, so the buffer holds frames times channels values:
    // 0.5 s at 48000 Hz is 24000 frames, or 48000 values in stereo.
    const auto frames = static_cast<std::size_t>(seconds * AudioClip::kSampleRate);
    return AudioClip::Create("clip", std::vector<float>(frames * static_cast<std::size_t>(channels), value),
                             channels);
}

// Sources in a running engine with no audio device, as in every headless run.
class AudioSourceTest : public testing_support::EngineTest {
protected:
    // The object's name is part of the expected warning texts, so changing it breaks the test that
    // plays without a clip.
    AudioSource& NewSource(std::shared_ptr<const AudioClip> clip = nullptr) {
        GameObject& object = GameObject::Create("Speaker");
        AudioSource& source = object.AddComponent<AudioSource>();
        source.SetClip(std::move(clip));
        return source;
    }
    // Mixes one stereo frame and returns its left side. Mixing also moves the playing voices on by
    // that one frame, too little to matter to the timings here.
    float Output() {
        std::vector<float> out(2);
        AudioMixer::Current().Mix(out);
        return out[0];
    }
    int Warnings() const { return testing_support::CountLogLines(LogLevel::Warning); }
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthInGameFrames) {
    AudioSource& source = NewSource(Clip(0.5f));
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    Frames(29);  // 0.483 s
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 29.0f / 60.0f, 1e-3f);
    Frame();  // 0.5 s: the clip has ended
    EXPECT_FALSE(source.isPlaying());
    // A clip that has run out reads as time 0, not as its full length.
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    EXPECT_FALSE(AudioMixer::Current().hasDevice());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
    AudioSource& source = NewSource(Clip(0.5f));
    source.Play();
    Frames(20);
    source.Play();
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    // The first start had used up 20 of the clip's 30 frames. Without the restart it would end 10
    // frames from here, well before these 29.
    Frames(29);
    EXPECT_TRUE(source.isPlaying());  // a whole length again, counted from the restart
    Frame();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, ALoopingSourceKeepsPlayingUntilStopped) {
    AudioSource& source = NewSource(Clip(0.5f));
    source.SetLoop(true);
    source.Play();
    Seconds(2.25f);
    EXPECT_TRUE(source.isPlaying());
    // 2.25 s is four rounds of 0.5 s and 0.25 s into the fifth. The tolerance is a little more
    // than one frame.
    EXPECT_NEAR(source.time(), 0.25f, 0.02f);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    Frames(3);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, AClipThatStopsLoopingPlaysToItsEnd) {
    AudioSource& source = NewSource(Clip(0.5f));
    source.SetLoop(true);
    source.Play();
    Frames(45);  // 0.75 s: a quarter into the second time round
    source.SetLoop(false);
    // The second round ends at frame 60. 45 + 14 = 59 is still inside it, and the next frame
    // finishes it.
    Frames(14);
    EXPECT_TRUE(source.isPlaying());
    Frame();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, SoundGoesOnWhileGameTimeIsPaused) {
    AudioSource& source = NewSource(Clip(0.5f));
    Time::SetTimeScale(0);
    source.Play();
    // 30 frames are the clip's whole 0.5 s, so it ends only if playback ignores the time scale.
    Frames(30);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, AOneShotPlaysOverTheClipAndEndsOnItsOwn) {
    AudioSource& source = NewSource();
    auto shot = Clip(0.25f);
    source.PlayOneShot(shot, 0.5f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.clip(), nullptr);  // the source's own clip is untouched
    // 14 frames are 0.233 s of the 0.25 s shot; the fifteenth ends it.
    Frames(14);
    EXPECT_TRUE(source.isPlaying());
    Frame();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(AudioMixer::Current().voiceCount(), 1);  // the finished one-shot was handed back

    // Several at once, each to its own end.
    source.PlayOneShot(shot);
    Frames(6);
    source.PlayOneShot(shot);
    Frames(9);
    EXPECT_TRUE(source.isPlaying());
    // The first shot has had 6 + 9 = 15 frames and is gone. What remains is the source's own voice
    // and the second shot, which has 6 of its 15 frames left.
    EXPECT_EQ(AudioMixer::Current().voiceCount(), 2);
    Frames(6);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, StopEndsTheClipAndEveryOneShot) {
    AudioSource& source = NewSource(Clip(1.0f));
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(Clip(1.0f));
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    // The looping clip and the one-shot would both still be sounding here, so a zero level shows
    // that neither was missed.
    EXPECT_FLOAT_EQ(Output(), 0.0f);
}

TEST_F(AudioSourceTest, VolumeScalesWhatIsHeardAtOnce) {
    AudioSource& source = NewSource(Clip(1.0f, 0.5f));
    source.SetVolume(0.5f);
    source.Play();
    EXPECT_FLOAT_EQ(Output(), 0.25f);
    // A one-shot is scaled by its own volume and by the source's: 0.8 * 0.5 * 0.5 = 0.2. Unlike
    // 0.5, 0.8 has no exact 16-bit value, hence the tolerance.
    source.PlayOneShot(Clip(1.0f, 0.8f), 0.5f);
    EXPECT_NEAR(Output(), 0.25f + 0.2f, kSampleStep);
    // Changing the volume while playing reaches the clip and the one-shot in the same frame.
    source.SetVolume(1.0f);
    EXPECT_NEAR(Output(), 0.5f + 0.4f, kSampleStep);
    // Volumes are clamped to the range 0 to 1, so 3 becomes 1 and -0.5 becomes 0.
    source.SetVolume(3.0f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    source.SetVolume(-0.5f);
    EXPECT_FLOAT_EQ(source.volume(), 0.0f);
    EXPECT_FLOAT_EQ(Output(), 0.0f);
    EXPECT_TRUE(source.isPlaying());  // silent is not stopped
}

TEST_F(AudioSourceTest, ANewClipStopsTheOldOne) {
    AudioSource& source = NewSource(Clip(1.0f));
    source.Play();
    // The new clip's level differs from the old 0.5, so the output tells which of them is heard.
    source.SetClip(Clip(0.25f, 0.1f));
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_NEAR(Output(), 0.1f, kSampleStep);
}

TEST_F(AudioSourceTest, PlayingNothingWarnsAndStaysSilent) {
    AudioSource& source = NewSource();
    source.Play();
    source.PlayOneShot(nullptr);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "AudioSource on 'Speaker' has no clip to play"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "AudioSource on 'Speaker': PlayOneShot without a clip"));
    // Two in total means one warning for each of the two calls.
    EXPECT_EQ(Warnings(), 2);
}

TEST_F(AudioSourceTest, DisablingOrDeactivatingStopsTheSound) {
    AudioSource& source = NewSource(Clip(1.0f));
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(Clip(1.0f));
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());

    source.SetEnabled(true);
    // Play is called again so that deactivating the object has a sound to stop; above, it was the
    // component that was disabled.
    source.Play();
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenTheObjectWakes) {
    AudioSource* source = nullptr;
    {
        // The scope holds back waking until it closes, which leaves time to set playOnAwake on a
        // component that already exists.
        BuildScope scope;
        source = &NewSource(Clip(1.0f));
        source->playOnAwake = true;
        EXPECT_FALSE(source->isPlaying());
    }
    EXPECT_TRUE(source->isPlaying());
    // Made outside a scope and with the flag left alone, this source stays quiet although it has a
    // clip.
    AudioSource& quiet = NewSource(Clip(1.0f));
    EXPECT_FALSE(quiet.isPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheSourceHandsItsVoicesBack) {
    AudioSource& source = NewSource(Clip(1.0f));
    source.Play();
    source.PlayOneShot(Clip(1.0f));
    EXPECT_EQ(AudioMixer::Current().voiceCount(), 2);
    Destroy(source.gameObject());
    // The voices are counted after a frame, which gives the destruction time to go through.
    Frame();
    EXPECT_EQ(AudioMixer::Current().voiceCount(), 0);
    EXPECT_FLOAT_EQ(Output(), 0.0f);
}

TEST_F(AudioSourceTest, TheDumpShowsWhatTheSourceIsDoing) {
    AudioSource& source = NewSource(Clip(1.0f));
    source.SetLoop(true);
    source.SetVolume(0.25f);
    source.Play();
    Inspector inspector;
    source.Inspect(inspector);
    // The searches look for pieces of the text, so the order of the fields is free, but a space
    // after a colon would break them.
    const std::string json = inspector.ToJsonText();
    EXPECT_NE(json.find("\"clip\":\"clip\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"isPlaying\":true"), std::string::npos) << json;
    EXPECT_NE(json.find("\"loop\":true"), std::string::npos) << json;
    EXPECT_NE(json.find("\"volume\":0.25"), std::string::npos) << json;
}

}  // namespace
