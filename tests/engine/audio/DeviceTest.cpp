/*
 * Opens and closes audio devices on an AudioMixer of its own, without an engine, and checks what
 * is logged when there is none. ScopedEnvironment picks the SDL driver and has to be in place
 * before OpenDevice. Declared ahead of the mixer, it is also undone after the mixer is gone. The
 * fixture empties the log first, so each test counts its own warnings.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

#include "support/LogLines.h"

using namespace engine;

namespace {

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : _name(name) {
        // The old value is copied because setenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv(name)) _old = old;
        setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        // A variable that did not exist before is removed again, not left behind empty.
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* _name;
    std::optional<std::string> _old;
};

class DeviceTest : public ::testing::Test {
protected:
    DeviceTest() {
        Log::Clear();
        Log::SetEcho(false);
    }
    static int Warnings() { return testing_support::CountLogLines(LogLevel::Warning); }
};

TEST_F(DeviceTest, WithoutADeviceTheGameRunsSilentWithOneWarning) {
    ScopedEnvironment driver("SDL_AUDIODRIVER", "bowline-no-such-driver");
    AudioMixer mixer;
    EXPECT_FALSE(mixer.OpenDevice());
    EXPECT_FALSE(mixer.hasDevice());
    EXPECT_FALSE(mixer.OpenDevice());
    mixer.RunSilent("headless run");
    ASSERT_EQ(Warnings(), 1);
    // The reason between the parentheses comes from outside the test, so only the text around it
    // is compared.
    const std::string& text = Log::Lines().back().text;
    EXPECT_EQ(text.rfind("No audio device could be opened (", 0), 0u) << text;
    EXPECT_NE(text.find("); the game runs silent."), std::string::npos) << text;
}

TEST_F(DeviceTest, AHeadlessRunSaysOnceThatItIsSilent) {
    AudioMixer mixer;
    mixer.RunSilent("headless run");
    mixer.RunSilent("headless run");
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Audio runs silent: headless run."));
    EXPECT_FALSE(mixer.hasDevice());
}

TEST_F(DeviceTest, TheCallbackPlaysVoicesOnTheDummyDevice) {
    ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    AudioMixer mixer;
    ASSERT_TRUE(mixer.OpenDevice()) << Log::Lines().back().text;
    EXPECT_TRUE(mixer.hasDevice());
    EXPECT_EQ(Warnings(), 0);

    auto voice = mixer.AddVoice();
    {
        // The audio thread reads the voice while the device is open, so the test touches it only
        // under the lock.
        AudioMixer::Lock lock(mixer);
        voice->clip = AudioClip::Create("short", std::vector<float>(AudioClip::kSampleRate / 20, 0.5f), 1);
        voice->Start();
    }
    // The audio thread moves the playhead, in real time: a twentieth of a second, waited for generously.
    bool playing = true;
    // 300 waits of 10 ms give a 0.05 s clip about 3 s. The sleep comes before the lock so that the
    // audio thread can get in.
    for (int i = 0; i < 300 && playing; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        AudioMixer::Lock lock(mixer);
        playing = voice->playing;
    }
    EXPECT_FALSE(playing);
    mixer.CloseDevice();
    EXPECT_FALSE(mixer.hasDevice());
}

}  // namespace
