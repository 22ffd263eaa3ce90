/*
 * Sets up a slide deck once, in Awake, and hooks the arrows in Start. SwipeGateOpen ties swiping
 * to the state of the deck's own animator, when it has one. UpdateButtons picks the arrows from
 * the slide index alone.
 */
#include "game/ui/menus/SwipeMenu.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/ui/LayoutGroup.h"
#include "game/ui/menus/SwipeNavigationButtons.h"

void SwipeMenu::Awake() {
    animator = GetComponent<engine::Animator>();
    MoveFinalSlideLast();
    CollectSlides();
    currentSlideIndex = 0;
    ShowOnlyCurrentSlide();
    CopyPageDots();
    UpdatePageDots();
    if (pageDotsHolder) pageDotsHolder->gameObject().SetActive(true);
}

void SwipeMenu::Start() {
    AddArrowHandlers();
}

bool SwipeMenu::SwipeGateOpen() const {
    // Without an animation of its own the deck is always on screen.
    return !animator || animator->currentStateName() == "onScreen";
}

void SwipeMenu::UpdateButtons() {
    if (!navButtons) return;
    navButtons->ShowButtons(currentSlideIndex != 0, currentSlideIndex != numSlides - 1 && numSlides > 0);
}

void SwipeMenu::FinishSettle() {
    // The order is free here, unlike in SwipeInstructionsPanel, because this class's UpdateButtons
    // does not look at canSwipe.
    UpdateButtons();
    canSwipe = true;
}

void SwipeMenu::Inspect(engine::Inspector& out) const {
    SwipeDeck::Inspect(out);
    out.Field("animatorState", animator ? animator->currentStateName() : std::string());
}
