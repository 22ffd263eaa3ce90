/*
 * Steps through slides on a timer. StartPowerPoint shows the slide at currentIndex, and Update
 * adds up scaled time until DelayOf that slide is reached, then calls GotoNextSlide. The show's
 * length comes from numberOfSlides, not from the lists, which may be shorter.
 */
#include "game/ui/popups/PowerPointPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

// Gives null for an index outside the list as well as for an empty reference, so callers need a
// single test.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].get()
                                                               : nullptr;
}

}  // namespace

void PowerPointPlayer::ShowSlide(int index, bool shown) {
    if (engine::GameObject* text = At(textObjects, index)) text->SetActive(shown);
    if (engine::GameObject* object = At(slideObjects, index)) object->SetActive(shown);
}

float PowerPointPlayer::DelayOf(int index) const {
    if (index >= 0 && index < static_cast<int>(timeDelayUntilNextSlide.size())) {
        return timeDelayUntilNextSlide[static_cast<size_t>(index)];
    }
    // A slide without a time of its own moves on at once rather than holding the show forever.
    engine::Log::Warning("PowerPointPlayer: slide " + std::to_string(index) + " has no time set.");
    return 0;
}

void PowerPointPlayer::StartPowerPoint() {
    isPlaying = true;
    ShowSlide(currentIndex, true);
}

void PowerPointPlayer::Update() {
    if (!isPlaying) return;
    timer += engine::Time::deltaTime();
    // Moves on at most once per frame, so slides with a delay of 0 still pass one frame at a time.
    if (timer >= DelayOf(currentIndex)) GotoNextSlide();
}

void PowerPointPlayer::GotoNextSlide() {
    timer = 0;
    ShowSlide(currentIndex, false);
    // With 3 slides, index 2 fails the test (3 < 3): the last slide is hidden, currentIndex stays
    // at 2 and the show ends.
    if (currentIndex + 1 < numberOfSlides) {
        ++currentIndex;
        ShowSlide(currentIndex, true);
        if (engine::AudioSource* sound = At(soundFiles, currentIndex)) sound->Play();
    } else {
        isPlaying = false;
        powerPointHasFinished = true;
    }
}

void PowerPointPlayer::FinishPowerPoint() {
    isPlaying = false;
    powerPointHasFinished = true;
}

void PowerPointPlayer::Inspect(engine::Inspector& out) const {
    out.Field("numberOfSlides", numberOfSlides);
    out.Field("currentIndex", currentIndex);
    out.Field("timer", timer);
    out.Field("isPlaying", isPlaying);
    out.Field("powerPointHasFinished", powerPointHasFinished);
}
