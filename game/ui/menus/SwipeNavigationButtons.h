#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

// The previous and next arrows a slide deck pages with. Decks add their page-turn handlers while they use
// the arrows and take them off again, so one pair of arrows can serve the decks of a scene in turn. Shown
// arrows bounce in step.
class SwipeNavigationButtons : public engine::Behaviour {
public:
    engine::Ref<engine::Button> prevButton;
    engine::Ref<engine::Button> nextButton;

    // Adds press handlers for the previous (left) and the next (right) arrow on behalf of `owner`; an empty
    // handler is skipped.
    void AddListeners(const engine::Behaviour& owner, std::function<void()> leftButtonEvent,
                      std::function<void()> rightButtonEvent);
    // Takes off every handler `owner` added.
    void RemoveListeners(const engine::Behaviour& owner);

    // Shows or hides one arrow ("button is null" when it is missing); showing one restarts the bounce of
    // both.
    void ShowButton(engine::Button* button, bool value);
    void ShowButtons(bool showPrevButton, bool showNextButton);
    void showPrevButton(bool value) { ShowButton(prevButton.get(), value); }
    void showNextButton(bool value) { ShowButton(nextButton.get(), value); }

    int listenerCount() const { return static_cast<int>(_listeners.size()); }

    void Awake() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    struct Listener {
        const engine::Behaviour* owner;
        bool left;
        std::function<void()> handler;
    };
    void Pressed(bool left);
    void RestartBounce();
    // Hooks the arrows' presses, once per button (the scene may set the buttons after this wakes).
    void Wire();

    std::vector<Listener> _listeners;
    engine::Ref<engine::Button> _wiredPrev;
    engine::Ref<engine::Button> _wiredNext;
};
