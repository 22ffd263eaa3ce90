/*
 * Keeps one live manager that owns the game's stock sound sources and carries them across scene
 * loads. It is built from a registered template on first use, reads the two stored volumes as it
 * wakes, and from then on sets a source's volume each time it starts it. Starting and fading share
 * the _fades list, which lets a new start cancel a fade still pulling the same source down. Volume
 * setters update both the live field and the stored preference.
 */
#include "game/core/SoundtrackManager.h"

#include <algorithm>
#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Preferences.h"
#include "game/save/PrefKeys.h"

// The manager's public key constants and those in PrefKeys must name the same preferences, since
// the code below reads and writes through PrefKeys; a mismatch stops the build.
static_assert(SoundtrackManager::musicVolumePPKey == PrefKeys::musicVolume);
static_assert(SoundtrackManager::sfxVolumePPKey == PrefKeys::sfxVolume);

namespace {

// An absent key gives nullopt rather than a number, so callers can tell "never stored" from a
// stored volume, zero included.
std::optional<int> StoredInt(std::string_view key) {
    if (!engine::Preferences::HasKey(key)) return std::nullopt;
    // A value of another kind under the key reads as full volume rather than silence.
    return engine::Preferences::GetInt(key, 100);
}

}  // namespace

void SoundtrackManager::PlayBeep() {
    SoundtrackManager& sounds = instance();
    sounds.PlayAudioSource(sounds.beep.get());
}

// Unlike PlayBeep, this never creates a manager: without a live one it stays silent.
void SoundtrackManager::PlayBeepIfPresent() {
    if (SoundtrackManager* sounds = existingInstance()) sounds->PlayAudioSource(sounds->beep.get());
}

// Registers the template only if it is not there yet, so callers need no setup before the first
// call. Instantiating may run Awake at once, which records the copy itself; otherwise it is
// recorded here.
SoundtrackManager& SoundtrackManager::instance() {
    if (SoundtrackManager* live = _instance.get()) return *live;
    engine::Log::Info("creating instance of soundtrackmanager");
    if (!engine::Templates::Exists(InstanceResourceName)) RegisterSoundtrackTemplate();
    engine::GameObject* copy = engine::Templates::Instantiate(InstanceResourceName);
    copy->name = InstanceResourceName;
    // Inside a scene build the copy wakes when the build ends; it is the live manager from now on all the
    // same.
    SoundtrackManager* manager = copy->GetComponent<SoundtrackManager>();
    if (!_instance) _instance = manager;
    return *_instance;
}

void SoundtrackManager::Awake() {
    // A second manager, for example one placed in a later scene, destroys its whole object and
    // leaves the first in charge. Finding itself already recorded is normal, because instance()
    // may have done that before this ran.
    if (SoundtrackManager* live = _instance.get(); live && live != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    engine::DontDestroyOnLoad(gameObject());
    // With nothing stored, each field keeps the value it was initialised with.
    if (auto stored = StoredInt(PrefKeys::musicVolume)) musicVolume = PrefKeys::VolumeFromPref(stored);
    if (auto stored = StoredInt(PrefKeys::sfxVolume)) currentVolume = PrefKeys::VolumeFromPref(stored);
}

// These two sources follow the music volume; every other source follows the effects volume.
bool SoundtrackManager::IsMusicSource(const engine::AudioSource* source) const {
    return source && (source == music.get() || source == oceanBreeze.get());
}

void SoundtrackManager::PlayAudioSource(engine::AudioSource* source) {
    if (!source) {
        engine::Log::Warning("SoundtrackManager was asked to play a missing sound source.");
        return;
    }
    // A fade still running would pull the sound down again and stop it just after it started.
    for (Fade& fade : _fades) {
        if (fade.source == source) StopCoroutine(fade.sequence);
    }
    // Must come after the loop above, which needs the handles to stop the fades. Entries of other
    // sources whose fades have finished are dropped in the same pass.
    std::erase_if(_fades,
                  [&](const Fade& fade) { return fade.source == source || !fade.sequence.running(); });
    // The menu music is the one long sound only one scene plays: it is read when it starts and let go when
    // it has faded out, so a lesson never carries it.
    if (source == music.get() && !source->clip()) source->SetClip(engine::SoundLibrary::Load(kMusicClip));
    // Set at every start, because a completed fade leaves the source at zero volume and it would
    // otherwise play unheard.
    source->SetVolume(IsMusicSource(source) ? musicVolume : currentVolume);
    source->Play();
}

void SoundtrackManager::FadeOutAudioSource(engine::AudioSource* source) {
    if (!source) return;
    std::erase_if(_fades, [](const Fade& fade) { return !fade.sequence.running(); });
    engine::CoroutineHandle sequence = StartCoroutine(FadeOut(source));
    // Only a fade that is still waiting needs an entry; one for an already silent source has no
    // step to wait for.
    if (sequence.running()) _fades.push_back({source, sequence});
}

// Lowers the volume by 0.01 per step until it reaches zero or below, then stops the source. From
// 0.5 that is about 50 steps, so at least about 0.1 seconds of waiting. The source is held by Ref
// and tested again after each wait, since it can be destroyed in between.
engine::Coroutine SoundtrackManager::FadeOut(engine::Ref<engine::AudioSource> source) {
    while (source && source->volume() > 0) {
        source->SetVolume(source->volume() - 0.01f);
        co_await engine::WaitForSeconds{0.002f};
    }
    if (!source) co_return;
    source->Stop();
    if (source.get() == music.get()) source->SetClip(nullptr);
}

// Reads the stored preference, not currentVolume, so it gives the value after its conversion to a
// whole number and back.
float SoundtrackManager::GetSoundVolume() const {
    return PrefKeys::VolumeFromPref(StoredInt(PrefKeys::sfxVolume));
}

float SoundtrackManager::GetMusicVolume() const {
    return PrefKeys::VolumeFromPref(StoredInt(PrefKeys::musicVolume));
}

// An effect already playing keeps its volume; the new one applies from the next PlayAudioSource.
void SoundtrackManager::SetSoundVolume(float volume) {
    currentVolume = volume;
    engine::Preferences::SetInt(PrefKeys::sfxVolume, PrefKeys::VolumeToPref(volume));
}

// Music sources loop, so the change is pushed to them at once instead of waiting for their next
// start. A fade under way carries on down from the new volume.
void SoundtrackManager::SetMusicVolume(float volume) {
    musicVolume = volume;
    if (oceanBreeze) oceanBreeze->SetVolume(volume);
    if (music) music->SetVolume(volume);
    engine::Preferences::SetInt(PrefKeys::musicVolume, PrefKeys::VolumeToPref(volume));
}

void SoundtrackManager::Inspect(engine::Inspector& inspector) const {
    inspector.Field("SFXVolume", currentVolume);
    inspector.Field("MusicVolume", musicVolume);
    inspector.Field("musicPlaying", music && music->isPlaying());
    inspector.Field("oceanBreezePlaying", oceanBreeze && oceanBreeze->isPlaying());
}

void RegisterSoundtrackTemplate() {
    engine::Templates::Register(SoundtrackManager::InstanceResourceName, []() -> engine::GameObject& {
        engine::GameObject& root = engine::GameObject::Create(SoundtrackManager::InstanceResourceName);
        SoundtrackManager& manager = root.AddComponent<SoundtrackManager>();
        // Builds one child object per sound, so that each can play, loop and fade independently.
        // An empty clip name leaves the source without a clip.
        auto source = [&root](const char* objectName, std::string_view clipName, bool loop) {
            engine::GameObject& holder = engine::GameObject::Create(objectName, &root.transform());
            engine::AudioSource& audio = holder.AddComponent<engine::AudioSource>();
            if (!clipName.empty()) audio.SetClip(engine::SoundLibrary::Load(clipName));
            audio.SetLoop(loop);
            return engine::Ref<engine::AudioSource>(audio);
        };
        manager.music = source("music", "", true);  // read when it first plays (PlayAudioSource)
        manager.oceanBreeze = source("oceanBreeze", "ocean_breeze", true);
        manager.beep = source("beep", "beep", false);
        manager.correct = source("correct", "correct", false);
        manager.wrong = source("wrong", "wrong", false);
        manager.bell = source("bell", "bell", false);
        manager.crash = source("crash", "crash", false);
        manager.explode = source("explode", "explode", false);
        manager.laser = source("laser", "laser", false);
        manager.gybe = source("gybe", "gybe", false);
        manager.waterWoosh = source("waterWoosh", "water_woosh", false);
        return root;
    });
}
