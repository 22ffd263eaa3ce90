/*
 * Gives the powerboat exercises shortcuts to the sounds, the HUD and the boat's controls. Nothing
 * is stored here: each call looks up the current singleton or works on the pointers it is given,
 * and a missing one makes it do nothing or return null.
 */
#include "game/lessons/powerboat/PowerboatLessonKit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "game/core/SoundtrackManager.h"
#include "game/powerboat/BoatEngine.h"
#include "game/ui/hud/CommonUI.h"

namespace powerboat_lesson {

void Play(Sound sound) {
    SoundtrackManager* sounds = SoundtrackManager::existingInstance();
    if (!sounds) return;
    engine::AudioSource* source = sound == Sound::Correct ? sounds->correct.get()
                                  : sound == Sound::Wrong ? sounds->wrong.get()
                                                          : sounds->bell.get();
    sounds->PlayAudioSource(source);
}

// Null when there is no HUD, as with the three getters below, so callers test the result before
// using it.
Timer* HudTimer() {
    return CommonUI::instance() ? CommonUI::instance()->timer() : nullptr;
}
MasteryMeter* HudMasteryMeter() {
    return CommonUI::instance() ? CommonUI::instance()->masteryMeter() : nullptr;
}
ScoreDisplay* HudScore() {
    return CommonUI::instance() ? CommonUI::instance()->scoreDisplay() : nullptr;
}
Messages* HudMessages() {
    return CommonUI::instance() ? CommonUI::instance()->messages() : nullptr;
}

// Calls SetActive only on a real change, so states can ask for the same visibility repeatedly.
void Show(engine::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

void SetSliders(std::initializer_list<engine::Slider*> sliders, float value) {
    for (engine::Slider* slider : sliders) {
        if (slider) slider->SetValue(value);
    }
}

void CutEngines(BoatEngine* left, BoatEngine* right) {
    if (left) left->SetOutput(0);
    if (right) right->SetOutput(0);
}

// Zeroes the throttle, where CutEngines zeroes the output; a standing turn test starts with both.
void StopLevers(BoatEngine* left, BoatEngine* right) {
    if (left) left->SetThrottle(0);
    if (right) right->SetThrottle(0);
}

void SetKinematic(engine::Rigidbody* body, bool kinematic) {
    if (body && body->isKinematic() != kinematic) body->SetIsKinematic(kinematic);
}

}  // namespace powerboat_lesson
