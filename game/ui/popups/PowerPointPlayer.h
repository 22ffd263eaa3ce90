#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

// A slide show that runs by itself: each slide's text and picture show for that slide's time, then the
// next one's, each with its sound, until the last one has been shown.
class PowerPointPlayer : public engine::Behaviour {
public:
    int numberOfSlides = 0;
    std::vector<engine::Ref<engine::AudioSource>> soundFiles;   // per slide, optional
    std::vector<engine::Ref<engine::GameObject>> textObjects;   // per slide, optional
    std::vector<engine::Ref<engine::GameObject>> slideObjects;  // the other object of each slide, optional
    std::vector<float> timeDelayUntilNextSlide;                 // seconds each slide shows
    float timer = 0;
    int currentIndex = 0;
    bool isPlaying = false;
    bool powerPointHasFinished = false;

    void StartPowerPoint();
    void GotoNextSlide();
    // Stops at once; the show counts as finished.
    void FinishPowerPoint();

    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void ShowSlide(int index, bool shown);
    float DelayOf(int index) const;
};
