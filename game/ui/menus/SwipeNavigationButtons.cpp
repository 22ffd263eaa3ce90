/*
 * Passes presses of two shared arrow buttons on to whichever decks have registered handlers. Each
 * button gets a single click listener, set by Wire, which calls Pressed; that runs the matching
 * entries of _listeners. An owner must call RemoveListeners when it stops using the arrows, since
 * its handlers are called until then.
 */
#include "game/ui/menus/SwipeNavigationButtons.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

void SwipeNavigationButtons::Awake() {
    Wire();
}

void SwipeNavigationButtons::Wire() {
    engine::Ref<SwipeNavigationButtons> self(this);
    // The remembered button makes repeated calls harmless: without it, each AddListeners would
    // hook the arrow again and one press would turn several pages. A different button assigned
    // later is hooked on the next call.
    if (prevButton && _wiredPrev != prevButton) {
        _wiredPrev = prevButton;
        prevButton->onClick.AddListener([self] {
            if (self) self->Pressed(true);
        });
    }
    if (nextButton && _wiredNext != nextButton) {
        _wiredNext = nextButton;
        nextButton->onClick.AddListener([self] {
            if (self) self->Pressed(false);
        });
    }
}

void SwipeNavigationButtons::AddListeners(const engine::Behaviour& owner,
                                          std::function<void()> leftButtonEvent,
                                          std::function<void()> rightButtonEvent) {
    // Catches buttons that were assigned after Awake.
    Wire();
    if (leftButtonEvent) _listeners.push_back({&owner, true, std::move(leftButtonEvent)});
    if (rightButtonEvent) _listeners.push_back({&owner, false, std::move(rightButtonEvent)});
}

void SwipeNavigationButtons::RemoveListeners(const engine::Behaviour& owner) {
    // The owner's address serves only as an identity to compare and is never followed.
    std::erase_if(_listeners, [&owner](const Listener& l) { return l.owner == &owner; });
}

void SwipeNavigationButtons::Pressed(bool left) {
    // A handler may take itself off (a deck closing on its last page): call the ones present at the press.
    std::vector<std::function<void()>> handlers;
    for (const Listener& l : _listeners) {
        if (l.left == left) handlers.push_back(l.handler);
    }
    // A handler added during the press waits for the next one, while one removed by an earlier
    // handler still runs this time.
    for (auto& handler : handlers) handler();
}

void SwipeNavigationButtons::ShowButton(engine::Button* button, bool value) {
    if (!button) {
        engine::Log::Warning("button is null");
        return;
    }
    button->gameObject().SetActive(value);
    if (value) RestartBounce();
}

void SwipeNavigationButtons::ShowButtons(bool showPrev, bool showNext) {
    ShowButton(prevButton.get(), showPrev);
    ShowButton(nextButton.get(), showNext);
}

// Restarts both arrows together, so one that was already bouncing does not run out of step with
// one just shown.
void SwipeNavigationButtons::RestartBounce() {
    for (engine::Button* button : {prevButton.get(), nextButton.get()}) {
        if (!button) continue;
        if (auto* animator = button->GetComponent<engine::Animator>())
            animator->Play("jumping_button_idle", 0);
    }
}

void SwipeNavigationButtons::Inspect(engine::Inspector& out) const {
    out.Field("prevButtonShown", prevButton && prevButton->gameObject().activeSelf());
    out.Field("nextButtonShown", nextButton && nextButton->gameObject().activeSelf());
    out.Field("listeners", listenerCount());
}
