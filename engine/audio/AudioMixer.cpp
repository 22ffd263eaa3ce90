/*
 * Mixes the voices and keeps their playheads moving, from one of two drivers chosen by whether
 * `_device` is zero. With a device, SDL's audio thread calls Mix through Callback, and Lock keeps
 * the main thread's changes apart from it. Without one, CatchUp advances the voices by the clock
 * time since its last call, and Lock does nothing.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

double EngineUnscaledTime() {
    return Engine::Exists() ? Engine::Get().time().unscaledTime : 0.0;
}

// CatchUp converts whole clock readings and subtracts the results, so rounding does not build up
// from one game frame to the next.
int64_t ToFrames(double seconds) {
    return std::llround(seconds * AudioClip::kSampleRate);
}

}  // namespace

AudioMixer::AudioMixer() : _clock(EngineUnscaledTime) {
    RestartSilentClock();
}

// The callback holds a plain pointer to this mixer, so the device must close before the voice list
// is destroyed.
AudioMixer::~AudioMixer() {
    CloseDevice();
}

AudioMixer& AudioMixer::Current() {
    return Engine::Get().Module<AudioMixer>();
}

bool AudioMixer::OpenDevice() {
    if (_device != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        WarnSilentOnce(std::string("No audio device could be opened (") + SDL_GetError() +
                       "); the game runs silent.");
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = AudioClip::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &AudioMixer::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // The final 0 allows no format changes, so SDL converts for the hardware and Mix can count on
    // stereo floats.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        WarnSilentOnce(std::string("No audio device could be opened (") + SDL_GetError() +
                       "); the game runs silent.");
        // Balances the successful SDL_InitSubSystem above; CloseDevice does the same for a device
        // that opened.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    _device = device;
    // SDL opens a device paused; the callback starts only after this.
    SDL_PauseAudioDevice(_device, 0);
    Log::Info(std::string("Audio device opened (") + SDL_GetCurrentAudioDriver() + ", " +
              std::to_string(AudioClip::kSampleRate) + " Hz stereo)");
    return true;
}

void AudioMixer::RunSilent(std::string_view reason) {
    CloseDevice();
    WarnSilentOnce("Audio runs silent: " + std::string(reason) + ".");
}

void AudioMixer::CloseDevice() {
    if (_device == 0) return;
    SDL_CloseAudioDevice(_device);
    _device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // From here on the playheads follow the silent clock, starting from now.
    RestartSilentClock();
}

void AudioMixer::WarnSilentOnce(std::string_view text) {
    // One flag serves both OpenDevice and RunSilent, so only the first reason is logged.
    if (_warned) return;
    _warned = true;
    Log::Warning(text);
}

std::shared_ptr<AudioVoice> AudioMixer::AddVoice() {
    // Spends the silent time so far on the voices already here; otherwise a voice started next
    // would be moved on by time from before it existed.
    CatchUp();
    auto voice = std::make_shared<AudioVoice>();
    // Adding may move the vector's storage while the callback is walking it.
    Lock lock(*this);
    _voices.push_back(voice);
    return voice;
}

void AudioMixer::RemoveVoice(const std::shared_ptr<AudioVoice>& voice) {
    Lock lock(*this);
    std::erase(_voices, voice);
}

AudioMixer::Lock::Lock(const AudioMixer& mixer) : _device(mixer._device) {
    if (_device != 0) SDL_LockAudioDevice(_device);
}

AudioMixer::Lock::~Lock() {
    if (_device != 0) SDL_UnlockAudioDevice(_device);
}

void AudioMixer::Mix(std::span<float> stereo) {
    // Voices add to what is there, so the buffer must start at zero.
    std::fill(stereo.begin(), stereo.end(), 0.0f);
    for (const auto& voice : _voices) voice->MixInto(stereo);
    // Clamped after the whole sum: voices at 0.8 and 0.6 make 1.4, held to 1.
    for (float& sample : stereo) sample = std::clamp(sample, -kMaxSample, kMaxSample);
}

void AudioMixer::Callback(void* userdata, Uint8* stream, int length) {
    // SDL holds the device lock while it calls us, so the main thread's Lock keeps voices consistent.
    auto* mixer = static_cast<AudioMixer*>(userdata);
    // SDL gives the length in bytes: 8192 bytes are 2048 floats, or 1024 stereo frames.
    mixer->Mix(
        std::span<float>(reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float)));
}

void AudioMixer::CatchUp() {
    // The callback already moves the playheads; advancing here too would count the time twice.
    if (_device != 0) return;
    const int64_t now = ToFrames(_clock());
    const int64_t elapsed = now - _silentFrames;
    _silentFrames = now;
    // A clock that went back (a new engine run) only restarts the count.
    if (elapsed <= 0) return;
    for (const auto& voice : _voices) voice->Advance(elapsed);
}

void AudioMixer::SetClock(std::function<double()> clock) {
    _clock = std::move(clock);
    // Without this, the gap between the old clock and the new would count as elapsed time.
    RestartSilentClock();
}

void AudioMixer::RestartSilentClock() {
    _silentFrames = ToFrames(_clock());
}

}  // namespace engine
