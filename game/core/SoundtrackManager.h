#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

// The game's one sound player: the menu music, the sea's ambient sound and the short effects, each a named
// source, played at the music volume or the effects volume. The two volumes are kept in the preferences.
// Made from the stored template "SoundtrackManager" on first use; it survives every scene load.
class SoundtrackManager : public engine::Behaviour {
public:
    static constexpr const char* InstanceResourceName = "SoundtrackManager";
    static constexpr std::string_view musicVolumePPKey = "musicVolume";
    static constexpr std::string_view sfxVolumePPKey = "sfxVolume";
    static constexpr std::string_view kMusicClip = "music";

    engine::Ref<engine::AudioSource> music;
    engine::Ref<engine::AudioSource> oceanBreeze;
    engine::Ref<engine::AudioSource> beep;
    engine::Ref<engine::AudioSource> correct;
    engine::Ref<engine::AudioSource> wrong;
    engine::Ref<engine::AudioSource> bell;
    engine::Ref<engine::AudioSource> crash;
    engine::Ref<engine::AudioSource> explode;
    engine::Ref<engine::AudioSource> laser;
    engine::Ref<engine::AudioSource> gybe;
    engine::Ref<engine::AudioSource> waterWoosh;

    // The live manager, made from its template when there is none. Needs a running engine.
    static SoundtrackManager& instance();
    // The live manager, or none; never makes one.
    static SoundtrackManager* existingInstance() { return _instance.get(); }
    // The interface's click: PlayBeep makes the manager if the scene has none; PlayBeepIfPresent stays
    // silent instead, for widgets that also live in scenes without sound.
    static void PlayBeep();
    static void PlayBeepIfPresent();

    // Plays the source from its start, at the music volume for the music and the sea, else at the effects
    // volume. A fade still lowering that source is called off. The music is read from its file here and
    // let go again once a fade-out has stopped it; every other sound is read when the manager is made.
    void PlayAudioSource(engine::AudioSource* source);
    // Lowers the source's volume to nothing, then stops it.
    void FadeOutAudioSource(engine::AudioSource* source);

    float SFXVolume() const { return currentVolume; }
    float MusicVolume() const { return musicVolume; }
    // The stored volumes (0 to 1), full when none is stored.
    float GetSoundVolume() const;
    float GetMusicVolume() const;
    // Sets and stores the effects volume; sounds already playing keep theirs.
    void SetSoundVolume(float volume);
    // Sets and stores the music volume; the music and the sea follow at once.
    void SetMusicVolume(float volume);

    // Whether the source is the music or the sea (played at the music volume).
    bool IsMusicSource(const engine::AudioSource* source) const;

    void Awake() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    engine::Coroutine FadeOut(engine::Ref<engine::AudioSource> source);

    float currentVolume = 1;
    float musicVolume = 1;

    struct Fade {
        engine::Ref<engine::AudioSource> source;
        engine::CoroutineHandle sequence;
    };
    std::vector<Fade> _fades;

    static inline engine::Ref<SoundtrackManager> _instance;
};

// Registers the stored template "SoundtrackManager": the manager with one child object per named source.
void RegisterSoundtrackTemplate();
