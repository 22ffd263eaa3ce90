#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Animator;
class CanvasGroup;
class GameObject;
class GridLayoutGroup;
}  // namespace engine
class SwipeNavigationButtons;

// What the main menu's slide deck and the lessons' instruction decks share: slides under one parent that
// the learner pages through with a horizontal swipe or the two arrows, a row of page dots, and the settling
// of each page turn (while a slide slides in, the deck takes no swipe and its slides take no press).
//
// Each slide is a child of `slidesParent` with a canvas group (so its presses can be switched off as a
// whole) and an animator running MenuAnimations::Slide().
class SwipeDeck : public engine::Behaviour {
public:
    engine::Ref<SwipeNavigationButtons> navButtons;
    engine::Ref<engine::GameObject> slidesParent;
    engine::Ref<engine::GameObject> finalSlide;
    engine::Ref<engine::GridLayoutGroup> pageDotsHolder;
    engine::SpritePtr iconPageOffSprite;
    engine::SpritePtr iconPageOnSprite;

    std::vector<engine::Ref<engine::CanvasGroup>> slides;
    std::vector<engine::Ref<engine::GameObject>> pageDots;
    int numSlides = 0;
    int currentSlideIndex = 0;
    bool canSwipe = true;
    float dragStartPos_x = 0;
    float dragStartPos_y = 0;
    // Horizontal travel, as a fraction of the screen width, beyond which a touch turns the page.
    float swipeThreshold = 0.3f;
    bool eligibleForDrag = false;
    bool swipeEventSent = false;

    int CurrentSlideIndex() const { return currentSlideIndex; }

    void ClickedNextPage() { TurnPage(+1); }
    void ClickedPreviousPage() { TurnPage(-1); }
    // Shows the slide `panel` at once; ignored unless it is one of this deck's slides.
    void GoToPanel(engine::GameObject* panel);
    void ToggleSwipe(bool value);

    // Whether a settle sequence is running (a slide is still sliding in).
    bool settling() const { return _settle.running(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

protected:
    // Set-up steps the decks run when they are created.
    void MoveFinalSlideLast();
    void CollectSlides();
    void ShowOnlyCurrentSlide();
    void CopyPageDots();
    void UpdatePageDots();
    void SetSlidesInteractable(bool interactable);
    void AddArrowHandlers();
    void RemoveArrowHandlers();
    static engine::Animator* SlideAnimator(const engine::Ref<engine::CanvasGroup>& slide);

    // The deck's own rules.
    virtual bool SwipeGateOpen() const { return true; }
    virtual void UpdateButtons() = 0;
    virtual void OnPageTurned() {}
    virtual void FinishSettle() = 0;

    // Cancels a touch being tracked.
    void ResetDrag();

    // Lends Left and Right of the keyboard to the panel holding the deck, with the focus on the shown
    // slide's first button; and takes them back.
    void ClaimKeyboardPaging();
    void ReleaseKeyboardPaging();

private:
    // Whether a press at that screen point lands on the deck: on a slide, the page dots, the arrows, the
    // deck's own ground or nothing of the interface, rather than on another element (a slider of the
    // options over the menu, a hint, the top bar's buttons).
    bool PressBeginsOnDeck(engine::Vector2 screenPoint) const;
    void TurnPage(int direction);
    engine::Coroutine SlideSettle(engine::Ref<engine::Animator> slideAnimation);
    engine::CoroutineHandle _settle;
    bool _settlePending = false;  // a page turn whose settling has not finished
    bool _pressSeen = false;      // the finger or button now down was already looked at
    bool _pressIgnored = false;   // ...and it came down on something that is not the deck
};
