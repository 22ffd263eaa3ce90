/*
 * Runs a deck of instruction slides on top of SwipeDeck: Awake gathers the slides and wires the
 * optional skip button, and OnEnable readies an already woken deck for showing. OnPageTurned hides
 * the skip button, and FinishSettle allows swiping again and refreshes the buttons. UpdateButtons
 * works from canSwipe, currentSlideIndex and numSlides, so these must be up to date before it is
 * called. The arrows are looked up in the scene, so OnDisable takes this deck's handlers off and
 * hides them.
 */
#include "game/ui/menus/SwipeInstructionsPanel.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "game/core/SoundtrackManager.h"
#include "game/ui/menus/SwipeNavigationButtons.h"

void SwipeInstructionsPanel::Awake() {
    _awake = true;
    navButtons = engine::FindObjectOfType<SwipeNavigationButtons>(true);
    MoveFinalSlideLast();
    CollectSlides();
    if (numSlides < 2) {
        if (pageDotsHolder) pageDotsHolder->gameObject().SetActive(false);
    } else {
        CopyPageDots();
    }
    if (skipButton) {
        usingSkipButton = true;
        engine::Ref<SwipeInstructionsPanel> self(this);
        skipButton->onClick.AddListener([self] {
            if (self) self->ClickedSkipButton();
        });
        // Only a direct child of slidesParent has a sibling index that can serve as a slide index.
        // Otherwise the target is the last slide, or -1 for an empty deck, which keeps the skip
        // button hidden and fails the range check in ClickedSkipButton.
        const bool skipsToOwnSlide =
            skipToPanel && slidesParent && skipToPanel->transform().parent() == &slidesParent->transform();
        skipToIndex = skipsToOwnSlide ? skipToPanel->transform().GetSiblingIndex() : numSlides - 1;
    }
}

void SwipeInstructionsPanel::OnEnable() {
    ClaimKeyboardPaging();  // also on the first showing, before the deck has set itself up
    if (!_awake) return;
    SwipeDeck::OnEnable();
    AddArrowHandlers();
    if (resetOnEnable) currentSlideIndex = 0;
    ShowOnlyCurrentSlide();
    if (currentSlideIndex < numSlides) {
        if (engine::Animator* animation = SlideAnimator(slides[currentSlideIndex]))
            animation->Play("mmsc_idle", 0);
    }
    // UpdateButtons reads canSwipe, so it has to be true by then or both arrows would stay hidden.
    canSwipe = true;
    SetSlidesInteractable(true);
    UpdateButtons();
    UpdatePageDots();
}

void SwipeInstructionsPanel::OnDisable() {
    SwipeDeck::OnDisable();
    RemoveArrowHandlers();
    if (navButtons) navButtons->ShowButtons(false, false);
}

void SwipeInstructionsPanel::UpdateButtons() {
    if (navButtons) {
        // With three slides, index 0 shows just next, 1 shows both and 2 just previous. An empty
        // deck needs the numSlides test, because index 0 differs from -1.
        navButtons->ShowButtons(currentSlideIndex != 0 && canSwipe,
                                currentSlideIndex != numSlides - 1 && numSlides > 0 && canSwipe);
    }
    if (usingSkipButton && skipButton) skipButton->gameObject().SetActive(currentSlideIndex < skipToIndex);
}

void SwipeInstructionsPanel::OnPageTurned() {
    if (skipButton) skipButton->gameObject().SetActive(false);
}

void SwipeInstructionsPanel::FinishSettle() {
    canSwipe = true;
    UpdateButtons();
}

void SwipeInstructionsPanel::ClickedSkipButton() {
    if (skipButton) skipButton->gameObject().SetActive(false);
    if (skipToIndex >= 0 && skipToIndex < numSlides && slides[skipToIndex]) {
        GoToPanel(&slides[skipToIndex]->gameObject());
    }
    SoundtrackManager::PlayBeepIfPresent();
    UpdateButtons();
}

void SwipeInstructionsPanel::ClickedDoneButton() {
    // The panel is switched off before the event is raised, so listeners run after the deck has
    // closed.
    gameObject().SetActive(false);
    SoundtrackManager::PlayBeepIfPresent();
    OnClickedDoneButton.Invoke();
}

void SwipeInstructionsPanel::Inspect(engine::Inspector& out) const {
    SwipeDeck::Inspect(out);
    out.Field("skipToIndex", skipToIndex);
    out.Field("usingSkipButton", usingSkipButton);
    out.Field("resetOnEnable", resetOnEnable);
    out.Field("skipButtonShown", skipButton && skipButton->gameObject().activeSelf());
}
