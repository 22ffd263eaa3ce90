#pragma once

// What the powerboat exercises share: the lesson sounds, the HUD's clock, meter, score and messages, and the
// moves every exercise makes on the boat and its controls.

#include <initializer_list>

#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class GameObject;
class Rigidbody;
class Slider;
}  // namespace engine

class BoatEngine;
class MasteryMeter;
class Messages;
class ScoreDisplay;
class SoundtrackManager;
class Timer;

namespace powerboat_lesson {

enum class Sound { Correct, Wrong, Bell };
void Play(Sound sound);

Timer* HudTimer();
MasteryMeter* HudMasteryMeter();
ScoreDisplay* HudScore();
Messages* HudMessages();

void Show(engine::GameObject* object, bool shown);
template <class W>
void ShowWidget(W* widget, bool shown) {
    if (widget) Show(&widget->gameObject(), shown);
}

// Moves the sliders; the controls' binding hands them to the engines and the rudder.
void SetSliders(std::initializer_list<engine::Slider*> sliders, float value);
// Cuts the engines at once: the propellers stop, the levers stay where they are.
void CutEngines(BoatEngine* left, BoatEngine* right);
void StopLevers(BoatEngine* left, BoatEngine* right);
void SetKinematic(engine::Rigidbody* body, bool kinematic);

}  // namespace powerboat_lesson
