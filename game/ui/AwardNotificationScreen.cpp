#include "game/ui/AwardNotificationScreen.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "game/ui/awards/AwardNotificationLayout.h"
#include "game/ui/awards/AwardPanel.h"

void AwardNotificationScreen::Awake() {
    if (AwardNotificationScreen* live = _instance.get(); live && live != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    if (!awardPanel && transform().childCount() == 0) AwardNotificationLayout::Build(*this);
    if (!animator) animator = GetComponent<engine::Animator>();
    SetChildrenActive(false);
}

bool AwardNotificationScreen::Animated() const {
    const engine::Animator* a = animator.get();
    return a && a->controller && a->isActiveAndEnabled();
}

void AwardNotificationScreen::SetChildrenActive(bool active) {
    for (engine::Transform* child : transform().children()) child->gameObject().SetActive(active);
}

void AwardNotificationScreen::QueueAwardNotification(int index) {
    ++awardIndexForNotifications[index];
}

void AwardNotificationScreen::ShowNextNotification() {
    engine::Log::Info("show next notification");
    SetChildrenActive(true);
    onShow.Invoke();
    if (awardIndexForNotifications.empty()) {
        if (Animated()) {
            // A trigger left over from an earlier close or show would fire later and cut a notice short.
            animator->ResetTrigger("ShowNext");
            animator->SetTrigger("Close");
        }
        Close();
        return;
    }
    auto next = awardIndexForNotifications.begin();
    awardIndex = next->first;
    awardIndexForNotifications.erase(next);
    if (Animated()) {
        animator->ResetTrigger("Close");
        animator->SetTrigger("ShowNext");
    } else {
        // Without an animation to time the change, the panel changes at once.
        UpdateAwardPanel();
    }
}

void AwardNotificationScreen::UpdateAwardPanel() {
    if (AwardPanel* panel = awardPanel.get()) panel->SetAwardIndex(awardIndex);
}

void AwardNotificationScreen::Close() {
    awardIndexForNotifications = {};
    SetChildrenActive(false);
    // The listeners are taken off before they run: each runs once, and one that queues and shows again
    // (or adds a listener for the next time) starts afresh instead of running itself round in a circle.
    engine::EventList<> listeners = std::move(onComplete);
    onComplete = {};
    listeners.Invoke();
}

void AwardNotificationScreen::Inspect(engine::Inspector& out) const {
    out.Field("awardIndex", awardIndex);
    std::vector<int> queued;
    for (const auto& [index, count] : awardIndexForNotifications) queued.push_back(index);
    out.Field("awardIndexForNotifications", queued);
    bool shown = false;
    for (const engine::Transform* child : transform().children())
        shown = shown || child->gameObject().activeSelf();
    out.Field("showing", shown);
    out.Field("onCompleteListeners", onComplete.count());
}
