#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/SoundtrackManager.h"

// The small switches the lesson managers throw on their scenes: an object or a widget shown or hidden when
// the scene has it, and one of the soundtrack's stock sounds played when there is a soundtrack.
inline void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

inline void SetShown(engine::Behaviour* widget, bool shown) {
    if (widget) widget->gameObject().SetActive(shown);
}

inline void PlayStockSound(engine::Ref<engine::AudioSource> SoundtrackManager::*which) {
    if (SoundtrackManager* sounds = SoundtrackManager::existingInstance()) {
        sounds->PlayAudioSource((sounds->*which).get());
    }
}
