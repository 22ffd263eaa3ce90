#pragma once

#include <map>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}
class AwardPanel;

// The notices of newly completed awards, carried by the game manager's overlay. The save data queues an
// award the moment it becomes complete; at the end of a lesson the lesson adds its listener to `onComplete`
// (usually the summary's ShowSummary) and calls ShowNextNotification. The learner then steps through one
// notice per award, in award order, and when none is left the screen closes and the listeners run once.
//
// A screen whose object has no panels of its own gets the game's standard notice (AwardNotificationLayout.h)
// when it wakes.
class AwardNotificationScreen : public engine::Behaviour {
public:
    engine::Ref<AwardPanel> awardPanel;
    engine::EventList<> onShow;                     // every ShowNextNotification
    engine::EventList<> onComplete;                 // once the queue has been shown; emptied right after
    std::map<int, int> awardIndexForNotifications;  // award index -> how often it was queued
    engine::Ref<engine::Animator> animator;         // the screen's own; triggers "ShowNext" and "Close"
    int awardIndex = 0;                             // the award being shown

    static AwardNotificationScreen* instance() { return _instance.get(); }

    void QueueAwardNotification(int awardIndex);
    // Shows the next queued award (the smallest index; one notice however often it was queued), or closes
    // the screen when none is left.
    void ShowNextNotification();
    // Shows the current award on the panel; the notice's animation calls it when its content changes.
    void UpdateAwardPanel();
    // Hides the screen, drops the queue and runs the completion listeners once.
    void Close();

    void Awake() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void SetChildrenActive(bool active);
    bool Animated() const;

    static inline engine::Ref<AwardNotificationScreen> _instance;
};
