/*
 * Drives one lasting voice for the source's clip and an extra voice for each one-shot, all
 * registered with the mixer. Settings are kept here and copied into the voices under the mixer's
 * lock, because the audio thread may be reading them. Where elapsed time matters, the silent clock
 * is caught up first. Finished one-shots are handed back when another is played or isPlaying is
 * asked.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"

namespace engine {

AudioSource::AudioSource() : _mixer(AudioMixer::Current()), _voice(_mixer.AddVoice()) {}

AudioSource::~AudioSource() {
    // The mixer shares ownership of the voices and would go on playing them if they were not
    // removed.
    _mixer.RemoveVoice(_voice);
    for (const auto& shot : _oneShots) _mixer.RemoveVoice(shot);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == _clip) return;
    _clip = std::move(clip);
    AudioMixer::Lock lock(_mixer);
    // The playhead belongs to the old clip and could lie beyond the end of a shorter new one.
    _voice->Stop();
    _voice->clip = _clip;
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    AudioMixer::Lock lock(_mixer);
    _voice->volume = _volume;
    // Each shot's own gain stays: volume 0.5 with gain 0.8 sounds at 0.4.
    for (const auto& shot : _oneShots) shot->volume = _volume;
}

void AudioSource::SetLoop(bool loop) {
    // Time already passed must count under the old setting, so a clip that has run out stops
    // instead of wrapping.
    _mixer.CatchUp();
    _loop = loop;
    AudioMixer::Lock lock(_mixer);
    _voice->loop = loop;
}

void AudioSource::Play() {
    if (!_clip) {
        Log::Warning("AudioSource on '" + OwnerName() + "' has no clip to play");
        return;
    }
    // Otherwise the next catch-up would add time from before the start to the new playhead.
    _mixer.CatchUp();
    AudioMixer::Lock lock(_mixer);
    _voice->clip = _clip;
    _voice->volume = _volume;
    _voice->loop = _loop;
    _voice->Start();
}

void AudioSource::Stop() {
    AudioMixer::Lock lock(_mixer);
    _voice->Stop();
    // The stopped shots stay listed until ReleaseFinishedOneShots next runs.
    for (const auto& shot : _oneShots) shot->Stop();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("AudioSource on '" + OwnerName() + "': PlayOneShot without a clip");
        return;
    }
    // Keeps the list from growing with every shot played.
    ReleaseFinishedOneShots();
    std::shared_ptr<AudioVoice> shot = _mixer.AddVoice();
    {
        AudioMixer::Lock lock(_mixer);
        shot->clip = std::move(clip);
        shot->volume = _volume;
        // A negative scale becomes silence; one above 1 is allowed, and the mixer clamps the sum.
        shot->gain = std::max(volumeScale, 0.0f);
        shot->Start();
    }
    _oneShots.push_back(std::move(shot));
}

bool AudioSource::isPlaying() const {
    // Also catches up the silent clock, so the flags read below are current.
    ReleaseFinishedOneShots();
    AudioMixer::Lock lock(_mixer);
    return _voice->playing ||
           std::any_of(_oneShots.begin(), _oneShots.end(), [](const auto& shot) { return shot->playing; });
}

float AudioSource::time() const {
    _mixer.CatchUp();
    AudioMixer::Lock lock(_mixer);
    return _voice->playing ? static_cast<float>(_voice->position) / AudioClip::kSampleRate : 0.0f;
}

void AudioSource::ReleaseFinishedOneShots() const {
    _mixer.CatchUp();
    std::vector<std::shared_ptr<AudioVoice>> finished;
    {
        AudioMixer::Lock lock(_mixer);
        // Gathers the shots still playing at the front, in order, leaving the finished ones as a
        // tail to cut off.
        auto done = std::stable_partition(_oneShots.begin(), _oneShots.end(),
                                          [](const auto& shot) { return shot->playing; });
        finished.assign(done, _oneShots.end());
        _oneShots.erase(done, _oneShots.end());
    }
    // RemoveVoice takes the lock itself, so the block above has released it by now.
    for (const auto& shot : finished) _mixer.RemoveVoice(shot);
}

void AudioSource::Inspect(Inspector& inspector) const {
    inspector.Field("clip", _clip ? _clip->name() : std::string());
    inspector.Field("volume", _volume);
    inspector.Field("loop", _loop);
    inspector.Field("isPlaying", isPlaying());
}

void AudioSource::OnEnable() {
    // Tests the clip first, so a source without one wakes without Play's warning.
    if (playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

std::string AudioSource::OwnerName() const {
    return gameObject().name;
}

}  // namespace engine
