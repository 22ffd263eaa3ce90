/*
 * Plays the soundtrack manager's beep, creating that manager if none is live.
 */
#include "game/core/PlayBeep.h"

#include "game/core/SoundtrackManager.h"

void PlayBeep::Beep() {
    SoundtrackManager& sounds = SoundtrackManager::instance();
    sounds.PlayAudioSource(sounds.beep.get());
}
