/*
 * Checks how the one sound manager reads and stores its volumes, starts and fades its sources, and
 * loads and releases the music. The fixture opens a lesson scene but leaves the manager unmade, so
 * a test can write preferences before its first call to Sounds(). Volumes run from 0 to 1 in the
 * manager and are kept as whole percentages in the preferences. Fades advance with the frames, so
 * tests step a counted number of frames and then compare volumes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ShellTest.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "game/core/PlayBeep.h"
#include "game/core/SoundtrackManager.h"
#include "game/save/PrefKeys.h"

namespace {

using engine::LogLevel;
using shell_test::ShellTest;

class SoundtrackManagerTest : public ShellTest {
protected:
    SoundtrackManagerTest() { Open("Lesson"); }
    // Makes the manager on the first call of a run and returns the same one afterwards, so the
    // moment of that first call matters to tests that set preferences.
    SoundtrackManager& Sounds() { return SoundtrackManager::instance(); }
};

TEST_F(SoundtrackManagerTest, FirstUseMakesOneNamedManagerWithEverySourceThatSurvivesLoads) {
    SoundtrackManager& sounds = Sounds();
    EXPECT_TRUE(engine::Log::Contains(LogLevel::Info, "creating instance of soundtrackmanager"));
    EXPECT_EQ(sounds.gameObject().name, "SoundtrackManager");
    for (const auto* source :
         {&sounds.oceanBreeze, &sounds.beep, &sounds.correct, &sounds.wrong, &sounds.bell, &sounds.crash,
          &sounds.explode, &sounds.laser, &sounds.gybe, &sounds.waterWoosh}) {
        // Stops the test here if a source is missing, because the next line dereferences it.
        ASSERT_TRUE(*source);
        EXPECT_NE((*source)->clip(), nullptr) << (*source)->gameObject().name;
    }
    ASSERT_TRUE(sounds.music);
    EXPECT_EQ(sounds.music->clip(), nullptr) << "the music is read when it first plays";
    EXPECT_TRUE(sounds.music->loop());
    EXPECT_TRUE(sounds.oceanBreeze->loop());
    EXPECT_FALSE(sounds.beep->loop());

    Open("MainMenu");
    EXPECT_EQ(SoundtrackManager::existingInstance(), &sounds);
    // The count stays at 1 after the scene change, so the manager was carried over and not made
    // again.
    EXPECT_EQ(engine::Log::Count("creating instance of soundtrackmanager"), 1);
}

TEST_F(SoundtrackManagerTest, WithoutStoredVolumesBothAreFull) {
    EXPECT_FLOAT_EQ(Sounds().SFXVolume(), 1);
    EXPECT_FLOAT_EQ(Sounds().MusicVolume(), 1);
    EXPECT_FLOAT_EQ(Sounds().GetSoundVolume(), 1);
    EXPECT_FLOAT_EQ(Sounds().GetMusicVolume(), 1);
}

TEST_F(SoundtrackManagerTest, StoredVolumesAreReadWhenTheManagerStarts) {
    // Both values must be written before the first Sounds() call, since the manager reads them as
    // it starts. The stored 35 becomes 35 / 100 = 0.35.
    engine::Preferences::SetInt(PrefKeys::sfxVolume, 35);
    engine::Preferences::SetInt(PrefKeys::musicVolume, 80);
    EXPECT_FLOAT_EQ(Sounds().SFXVolume(), 0.35f);
    EXPECT_FLOAT_EQ(Sounds().GetSoundVolume(), 0.35f);
    EXPECT_FLOAT_EQ(Sounds().MusicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(Sounds().GetMusicVolume(), 0.8f);
}

TEST_F(SoundtrackManagerTest, SetVolumesAreStoredAndReadInTheNextRun) {
    Sounds().SetSoundVolume(0.35f);
    Sounds().SetMusicVolume(0.6f);
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::sfxVolume), 35);
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::musicVolume), 60);
    // The new run makes a new manager, so the volumes below can come from the stored 35 and 60 but
    // not from memory.
    Restart();
    EXPECT_FLOAT_EQ(Sounds().SFXVolume(), 0.35f);
    EXPECT_FLOAT_EQ(Sounds().MusicVolume(), 0.6f);
}

TEST_F(SoundtrackManagerTest, MusicAndTheSeaPlayAtTheMusicVolumeEffectsAtTheEffectsVolume) {
    SoundtrackManager& sounds = Sounds();
    // Two different volumes are used so that a source placed in the wrong group shows up in the
    // checks.
    sounds.SetMusicVolume(0.4f);
    sounds.SetSoundVolume(0.7f);
    sounds.PlayAudioSource(sounds.music.get());
    sounds.PlayAudioSource(sounds.oceanBreeze.get());
    sounds.PlayAudioSource(sounds.bell.get());
    EXPECT_FLOAT_EQ(sounds.music->volume(), 0.4f);
    EXPECT_FLOAT_EQ(sounds.oceanBreeze->volume(), 0.4f);
    EXPECT_FLOAT_EQ(sounds.bell->volume(), 0.7f);
    EXPECT_TRUE(Playing(sounds.music));
    EXPECT_TRUE(Playing(sounds.bell));
}

TEST_F(SoundtrackManagerTest, SettingTheMusicVolumeChangesPlayingMusicAtOnceButEffectsKeepTheirs) {
    SoundtrackManager& sounds = Sounds();
    sounds.PlayAudioSource(sounds.music.get());
    sounds.PlayAudioSource(sounds.crash.get());
    sounds.SetMusicVolume(0.5f);
    sounds.SetSoundVolume(0.2f);
    EXPECT_FLOAT_EQ(sounds.music->volume(), 0.5f);
    // The sea was never started here, yet it takes the new music volume too: SetMusicVolume writes
    // to both sources whether or not they play.
    EXPECT_FLOAT_EQ(sounds.oceanBreeze->volume(), 0.5f);
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::musicVolume), 50);
    // The crash started while the effects volume was still 1. The later 0.2 applies when an effect
    // is next started.
    EXPECT_FLOAT_EQ(sounds.crash->volume(), 1.0f) << "an effect already playing keeps its volume";
}

TEST_F(SoundtrackManagerTest, AFadeLowersTheVolumeStepByStepThenStopsTheSource) {
    SoundtrackManager& sounds = Sounds();
    sounds.PlayAudioSource(sounds.oceanBreeze.get());
    sounds.FadeOutAudioSource(sounds.oceanBreeze.get());
    // Starting from 1, one step of 0.01 is taken inside FadeOutAudioSource itself, before any
    // frame runs.
    EXPECT_NEAR(sounds.oceanBreeze->volume(), 0.99f, 1e-5) << "the first step is taken at once";
    Frames(10);
    // Ten frames take ten more steps: 0.99 - 10 * 0.01 = 0.89. The tolerance is wider than above
    // because rounding errors add up over the steps.
    EXPECT_NEAR(sounds.oceanBreeze->volume(), 0.89f, 1e-4);
    EXPECT_TRUE(Playing(sounds.oceanBreeze));
    // About 89 steps remain from 0.89, so 100 frames are enough to reach zero and stop the source.
    Frames(100);
    EXPECT_FLOAT_EQ(sounds.oceanBreeze->volume(), 0);
    EXPECT_FALSE(Playing(sounds.oceanBreeze));
}

TEST_F(SoundtrackManagerTest, AFadeStandsStillWhileTheGameIsPaused) {
    SoundtrackManager& sounds = Sounds();
    sounds.PlayAudioSource(sounds.oceanBreeze.get());
    sounds.FadeOutAudioSource(sounds.oceanBreeze.get());
    // Frames still run at time scale 0, but the fade must follow game time and not the frame
    // count.
    engine::Time::SetTimeScale(0);
    const float held = sounds.oceanBreeze->volume();
    Frames(30);
    EXPECT_FLOAT_EQ(sounds.oceanBreeze->volume(), held);
    engine::Time::SetTimeScale(1);
    Frames(30);
    EXPECT_LT(sounds.oceanBreeze->volume(), held);
}

TEST_F(SoundtrackManagerTest, MusicPlayedAfterAFadePlaysAtTheMusicVolumeAgainAndKeepsPlaying) {
    SoundtrackManager& sounds = Sounds();
    sounds.SetMusicVolume(0.8f);
    sounds.PlayAudioSource(sounds.music.get());
    sounds.FadeOutAudioSource(sounds.music.get());
    Frames(20);
    // Proves that the fade is under way, so the next play really interrupts it.
    ASSERT_LT(sounds.music->volume(), 0.8f);
    // Back to the menu before the fade was over: the fade must not pull the new music down.
    sounds.PlayAudioSource(sounds.music.get());
    EXPECT_FLOAT_EQ(sounds.music->volume(), 0.8f);
    // A fade from full volume needs about 100 frames, so a fade left running would have silenced
    // the music within these 150.
    Frames(150);
    EXPECT_FLOAT_EQ(sounds.music->volume(), 0.8f);
    EXPECT_TRUE(Playing(sounds.music));

    // This time the fade runs to its end, and the next play must restore 0.8 instead of starting
    // from the silence the fade left behind.
    sounds.FadeOutAudioSource(sounds.music.get());
    Frames(150);
    ASSERT_FALSE(Playing(sounds.music));
    sounds.PlayAudioSource(sounds.music.get());
    EXPECT_FLOAT_EQ(sounds.music->volume(), 0.8f);
    EXPECT_TRUE(Playing(sounds.music));
}

TEST_F(SoundtrackManagerTest, TheMusicIsReadWhenItPlaysAndLetGoOnceItHasFadedOut) {
    SoundtrackManager& sounds = Sounds();
    sounds.PlayAudioSource(sounds.music.get());
    ASSERT_NE(sounds.music->clip(), nullptr);
    // A weak pointer watches the clip without keeping it alive; a shared one would make the expiry
    // check below fail.
    const std::weak_ptr<const engine::AudioClip> music = sounds.music->clip();
    // The pointer from lock() is a temporary that ends with this statement, so it does not hold
    // the music either.
    EXPECT_GT(music.lock()->length(), 30.0f);
    sounds.FadeOutAudioSource(sounds.music.get());
    Frames(150);
    ASSERT_FALSE(Playing(sounds.music));
    EXPECT_EQ(sounds.music->clip(), nullptr);
    EXPECT_TRUE(music.expired()) << "nothing else holds the music in a lesson";
    sounds.PlayAudioSource(sounds.music.get());
    EXPECT_TRUE(Playing(sounds.music)) << "back in the menu it is read again";
}

TEST_F(SoundtrackManagerTest, PlayBeepPlaysTheBeepAtTheEffectsVolume) {
    Sounds().SetSoundVolume(0.3f);
    PlayBeep& button = engine::GameObject::Create("Button").AddComponent<PlayBeep>();
    button.Beep();
    EXPECT_TRUE(Playing(Sounds().beep));
    EXPECT_FLOAT_EQ(Sounds().beep->volume(), 0.3f);
}

TEST_F(SoundtrackManagerTest, ALaterManagerCopyDestroysItself) {
    SoundtrackManager& first = Sounds();
    engine::Templates::Instantiate(SoundtrackManager::InstanceResourceName);
    // Gives the copy a frame in which to remove itself before the managers are counted.
    Frame();
    EXPECT_EQ(SoundtrackManager::existingInstance(), &first);
    EXPECT_EQ(engine::FindObjectsOfType<SoundtrackManager>(true).size(), 1u);
}

}  // namespace
