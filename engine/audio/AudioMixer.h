#pragma once

// The engine's sound output: every playing voice is summed into one stereo stream at AudioClip::kSampleRate,
// clamped to -1..1 and handed to SDL's audio callback.
//
// There is one mixer per engine run (`AudioMixer::Current()`, an engine module). It starts silent: nothing
// opens a device until the app calls OpenDevice() (windowed runs) or RunSilent() (headless runs). Either way
// the voices behave the same: with a device the audio callback moves their playheads as it plays them;
// without one the playheads move on with the engine's unscaled clock, one game frame at a time, so a source
// reports the same playing state (a clip stops after its length, a looping one keeps playing) and a headless
// run stays repeatable.

#include <SDL.h>

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/audio/AudioVoice.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioMixer : public EngineModule {
public:
    AudioMixer();
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // The running engine's mixer.
    static AudioMixer& Current();

    // Opens the default output device (stereo float at kSampleRate; SDL converts if the hardware differs)
    // and starts mixing. When no device can be opened the game runs silent: false, and one warning for the
    // whole run ("No audio device could be opened (...); the game runs silent.").
    bool OpenDevice();
    // Stays silent on purpose (headless runs), with the one warning "Audio runs silent: <reason>.".
    void RunSilent(std::string_view reason);
    void CloseDevice();
    bool hasDevice() const { return _device != 0; }

    // Voices are shared with the audio thread: change them only while holding a Lock.
    std::shared_ptr<AudioVoice> AddVoice();
    void RemoveVoice(const std::shared_ptr<AudioVoice>& voice);
    int voiceCount() const { return static_cast<int>(_voices.size()); }

    // Holds the audio callback off (SDL_LockAudioDevice) for as long as it lives; free when silent.
    class Lock {
    public:
        explicit Lock(const AudioMixer& mixer);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        SDL_AudioDeviceID _device;
    };

    // Fills `stereo` (interleaved left, right) with the sum of every playing voice, clamped to -1..1, and
    // moves their playheads on. The audio callback calls it; tests call it directly.
    void Mix(std::span<float> stereo);

    // Without a device: moves every playing voice on to the clock's present time. Sources call it before
    // they read or change their state, so a voice started this frame starts from zero.
    void CatchUp();
    // The silent clock, in seconds; the engine's unscaled time unless a test sets its own.
    void SetClock(std::function<double()> clock);

    static constexpr float kMaxSample = 1.0f;

private:
    static void Callback(void* userdata, Uint8* stream, int length);
    void WarnSilentOnce(std::string_view text);
    void RestartSilentClock();

    std::vector<std::shared_ptr<AudioVoice>> _voices;
    SDL_AudioDeviceID _device = 0;
    bool _warned = false;
    std::function<double()> _clock;
    int64_t _silentFrames = 0;  // the clock's time in frames when the voices were last moved on
};

}  // namespace engine
