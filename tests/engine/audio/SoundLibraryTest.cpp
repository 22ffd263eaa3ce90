// Where the game's sounds come from: the library reads each file of its folder once and shares the clip; a
// missing or broken file is an error naming it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "engine/audio/SoundLibrary.h"
#include "engine/audio/WavFile.h"
#include "support/EngineTest.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

namespace sound_library_test {
namespace {

using namespace engine;

// Half a second of a 660 Hz tone peaking at 0.6.
WavData Tone() {
    WavData tone;
    tone.channels = 1;
    tone.sampleRate = AudioClip::kSampleRate;
    for (int i = 0; i < AudioClip::kSampleRate / 2; ++i) {
        tone.samples.push_back(
            0.6f * static_cast<float>(std::sin(2 * std::numbers::pi * 660.0 * i / AudioClip::kSampleRate)));
    }
    return tone;
}

class SoundLibraryTest : public testing_support::EngineTest {
protected:
    testing_support::TempDir dir;
};

TEST_F(SoundLibraryTest, ReadsTheWrittenFileOnceAndSharesTheClip) {
    std::string error;
    ASSERT_TRUE(WriteWavFile(dir / "bell.wav", Tone(), error)) << error;
    SoundLibrary::Current().SetFolder(dir.path());
    auto bell = SoundLibrary::Load("bell");
    ASSERT_TRUE(bell);
    EXPECT_EQ(bell->name(), "bell");
    EXPECT_EQ(bell->frames(), Tone().frames());
    EXPECT_NEAR(bell->Peak(), 0.6f, 0.01f);
    std::filesystem::remove(dir / "bell.wav");
    EXPECT_EQ(SoundLibrary::Load("bell"), bell);
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(SoundLibraryTest, AMissingGameSoundIsAnErrorNamingItsFile) {
    // The engine makes no sounds of its own: the game's come from the build (tools/synth_sounds).
    SoundLibrary::Current().SetFolder(dir.path());
    EXPECT_FALSE(SoundLibrary::Load("beep"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Cannot load sound '" + (dir / "beep.wav").string() +
                                                   "': cannot open: No such file or directory"));
    EXPECT_EQ(testing_support::CountLogLines(LogLevel::Warning), 0);
}

TEST_F(SoundLibraryTest, AnUnknownOrBrokenFileGivesAnErrorAndNoClip) {
    SoundLibrary::Current().SetFolder(dir.path());
    EXPECT_FALSE(SoundLibrary::Load("foghorn"));
    dir.Write("laser.wav", "RIFF....WAVEjunk");
    EXPECT_FALSE(SoundLibrary::Load("laser"));
    EXPECT_EQ(testing_support::CountLogLines(LogLevel::Error), 2);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Cannot load sound '" + (dir / "foghorn.wav").string() +
                                                   "': cannot open: No such file or directory"));
}

TEST_F(SoundLibraryTest, TheFolderComesFromTheEnvironmentUnlessSet) {
    const char* outside = std::getenv("BOWLINE_SOUNDS");
    const std::string saved = outside ? outside : "";
    setenv("BOWLINE_SOUNDS", dir.path().c_str(), 1);
    EXPECT_EQ(SoundLibrary::Current().folder(), dir.path());
    unsetenv("BOWLINE_SOUNDS");
    // Otherwise beside the executable or one folder up, where the build writes them.
    EXPECT_EQ(SoundLibrary::Current().folder().filename(), "sounds");
    SoundLibrary::Current().SetFolder("/somewhere/else");
    EXPECT_EQ(SoundLibrary::Current().folder(), "/somewhere/else");
    if (outside) setenv("BOWLINE_SOUNDS", saved.c_str(), 1);
}

}  // namespace
}  // namespace sound_library_test
