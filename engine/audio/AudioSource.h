#pragma once

// A sound player attached to a scene object: one clip with its volume and loop switch, started from the
// beginning by Play() and ended by Stop(), plus any number of one-shot sounds layered over it.
//
// isPlaying is true while the clip or any one-shot still sounds. Disabling the source (or deactivating its
// object) stops everything it plays, as does destroying it. The state is the same with or without an audio
// device (see AudioMixer.h): a clip stops after its length in game frames, a looping one plays on.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    // Starts the clip when the source wakes and whenever it is enabled again. Off unless a builder asks.
    bool playOnAwake = false;

    const std::shared_ptr<const AudioClip>& clip() const { return _clip; }
    // A different clip stops the one playing; Play() starts the new one.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return _volume; }
    // Clamped to 0..1; takes effect at once, on one-shots too.
    void SetVolume(float volume);
    bool loop() const { return _loop; }
    // Takes effect at once: a clip that stops looping plays to its end.
    void SetLoop(bool loop);

    // Starts the clip from its beginning (restarting it when it already plays). Without a clip nothing
    // plays and a warning names the object.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // Plays `clip` once over whatever plays, at volume() × volumeScale; the source's clip is untouched.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    bool isPlaying() const;
    // Seconds into the clip; 0 when it is not playing.
    float time() const;

    void Inspect(Inspector& inspector) const override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string OwnerName() const;
    // Hands finished one-shots back to the mixer.
    void ReleaseFinishedOneShots() const;

    AudioMixer& _mixer;
    std::shared_ptr<AudioVoice> _voice;
    mutable std::vector<std::shared_ptr<AudioVoice>> _oneShots;
    std::shared_ptr<const AudioClip> _clip;
    float _volume = 1;
    bool _loop = false;
};

}  // namespace engine
