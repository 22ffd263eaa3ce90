#include "game/ui/menus/SwipeDeck.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/core/SoundtrackManager.h"
#include "game/ui/menus/SwipeNavigationButtons.h"

namespace {

bool IsEnteringState(const std::string& state) {
    return state == "mmsc_left_in" || state == "mmsc_right_in";
}

// A dot is a plain picture; its copy takes the same place, size and look.
engine::GameObject& CopyDot(const engine::GameObject& dot, engine::Transform& parent, int number) {
    engine::GameObject& copy =
        engine::GameObject::CreateWith<engine::RectTransform>("PageDot" + std::to_string(number), &parent);
    auto* from = dynamic_cast<const engine::RectTransform*>(&dot.transform());
    auto& to = static_cast<engine::RectTransform&>(copy.transform());
    if (from) {
        to.SetAnchors(from->anchorMin(), from->anchorMax());
        to.SetPivot(from->pivot());
        to.SetSizeDelta(from->sizeDelta());
    }
    if (const auto* image = dot.GetComponent<engine::Image>()) {
        engine::Image& picture = copy.AddComponent<engine::Image>();
        picture.sprite = image->sprite;
        picture.color = image->color;
        picture.raycastTarget = image->raycastTarget;
        picture.preserveAspect = image->preserveAspect;
    }
    return copy;
}

// Where the first finger still on the screen is, else the held mouse button; none when nothing is down. A
// finger lifted in this frame is up already, so that a quick second swipe starts afresh.
std::optional<engine::Vector2> PressedAt() {
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        if (touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled)
            return touch.position;
    }
    if (engine::Input::GetMouseButton(0)) return engine::Input::mousePosition();
    return std::nullopt;
}

}  // namespace

void SwipeDeck::MoveFinalSlideLast() {
    if (!finalSlide) {
        engine::Log::Warning("No final slide.");
        return;
    }
    finalSlide->transform().SetAsLastSibling();
}

void SwipeDeck::CollectSlides() {
    slides.clear();
    if (slidesParent) {
        for (engine::Transform* child : slidesParent->transform().children()) {
            engine::GameObject& slide = child->gameObject();
            if (!slide.activeSelf()) continue;
            if (auto* group = slide.GetComponent<engine::CanvasGroup>()) slides.emplace_back(group);
        }
    }
    numSlides = static_cast<int>(slides.size());
}

void SwipeDeck::ShowOnlyCurrentSlide() {
    for (int i = 0; i < numSlides; ++i) {
        if (slides[i]) slides[i]->gameObject().SetActive(i == currentSlideIndex);
    }
}

void SwipeDeck::CopyPageDots() {
    pageDots.clear();
    if (!pageDotsHolder) return;
    engine::Transform& holder = pageDotsHolder->transform();
    if (holder.childCount() == 0) {
        engine::Log::Warning("The page-dot row of '" + gameObject().name + "' has no dot to copy");
        return;
    }
    engine::GameObject& first = holder.GetChild(0)->gameObject();
    pageDots.emplace_back(&first);
    for (int i = 1; i < numSlides; ++i) pageDots.emplace_back(&CopyDot(first, holder, i));
}

void SwipeDeck::UpdatePageDots() {
    for (size_t i = 0; i < pageDots.size(); ++i) {
        if (!pageDots[i]) continue;
        if (auto* image = pageDots[i]->GetComponent<engine::Image>()) {
            image->sprite = static_cast<int>(i) == currentSlideIndex ? iconPageOnSprite : iconPageOffSprite;
        }
    }
}

void SwipeDeck::SetSlidesInteractable(bool interactable) {
    for (auto& slide : slides) {
        if (slide) slide->interactable = interactable;
    }
}

void SwipeDeck::AddArrowHandlers() {
    if (!navButtons) return;
    engine::Ref<SwipeDeck> self(this);
    navButtons->AddListeners(
        *this,
        [self] {
            if (self) self->ClickedPreviousPage();
        },
        [self] {
            if (self) self->ClickedNextPage();
        });
}

void SwipeDeck::RemoveArrowHandlers() {
    if (navButtons) navButtons->RemoveListeners(*this);
}

engine::Animator* SwipeDeck::SlideAnimator(const engine::Ref<engine::CanvasGroup>& slide) {
    return slide ? slide->GetComponent<engine::Animator>() : nullptr;
}

void SwipeDeck::ResetDrag() {
    eligibleForDrag = false;
    swipeEventSent = false;
    dragStartPos_x = 0;
    dragStartPos_y = 0;
}

void SwipeDeck::ClaimKeyboardPaging() {
    auto* scope = GetComponentInParent<engine::FocusScope>();
    if (!scope) return;
    engine::Ref<SwipeDeck> self(this);
    scope->SetPager(
        *this,
        [self] {
            if (self) self->TurnPage(-1);
        },
        [self] {
            if (self) self->TurnPage(+1);
        },
        [self]() -> engine::Selectable* {
            if (!self || self->currentSlideIndex >= self->numSlides) return nullptr;
            const auto& slide = self->slides[static_cast<size_t>(self->currentSlideIndex)];
            if (!slide) return nullptr;
            for (engine::Selectable* s : slide->gameObject().GetComponentsInChildren<engine::Selectable>()) {
                if (s->navigation != engine::Selectable::Navigation::None) return s;
            }
            return nullptr;
        });
}

void SwipeDeck::ReleaseKeyboardPaging() {
    if (auto* scope = GetComponentInParent<engine::FocusScope>()) scope->ClearPager(*this);
}

void SwipeDeck::OnDisable() {
    ReleaseKeyboardPaging();
}

void SwipeDeck::OnEnable() {
    ClaimKeyboardPaging();
    // Hiding the deck stops its sequences: a turn whose slide was still sliding in ends here instead, with
    // the slide in its place.
    if (!_settlePending) return;
    _settlePending = false;
    if (currentSlideIndex < numSlides) {
        if (engine::Animator* animation = SlideAnimator(slides[currentSlideIndex]))
            animation->Play("mmsc_idle", 0);
    }
    SetSlidesInteractable(true);
    UpdatePageDots();
    FinishSettle();
}

bool SwipeDeck::PressBeginsOnDeck(engine::Vector2 screenPoint) const {
    engine::GameObject* top = engine::UiSystem::RaycastTop(screenPoint);
    if (!top) return true;
    const engine::Transform& hit = top->transform();
    if (slidesParent && hit.IsChildOf(slidesParent->transform())) return true;
    if (pageDotsHolder && hit.IsChildOf(pageDotsHolder->transform())) return true;
    if (navButtons && hit.IsChildOf(navButtons->transform())) return true;
    // What the deck lies on (an instruction deck's dimmed backdrop) is the deck's ground too.
    return transform().IsChildOf(hit);
}

void SwipeDeck::Update() {
    const std::optional<engine::Vector2> pressed = PressedAt();
    if (!pressed) {
        // A lifted finger ends its touch even while the deck takes no swipes: a finger lifted while a slide
        // settles must not leave the next swipe looking like the end of the old one.
        if (eligibleForDrag) ResetDrag();
        _pressSeen = false;
        _pressIgnored = false;
        return;
    }
    const engine::Vector2 at = *pressed;
    // A finger that lands on a slider of the options over the menu, on a hint or on a button drags that,
    // not the deck behind it; and while the game is paused under the overlay the deck takes nothing at all.
    const bool paused = engine::Time::timeScale() <= 0;
    if (!_pressSeen) {
        _pressSeen = true;
        _pressIgnored = paused || !PressBeginsOnDeck(at);
    }
    if (_pressIgnored || paused) {
        if (eligibleForDrag) ResetDrag();
        return;
    }
    if (!SwipeGateOpen() || !canSwipe) return;
    if (!eligibleForDrag) {
        dragStartPos_x = at.x;
        dragStartPos_y = at.y;
        eligibleForDrag = true;
        return;
    }
    const float x = at.x - dragStartPos_x;
    const float y = at.y - dragStartPos_y;
    if (std::abs(x) < std::abs(y)) return;  // more up and down than across: a scroll, not a swipe
    const float width = static_cast<float>(engine::Screen::width());
    if (!swipeEventSent && width > 0 && std::abs(x) / width > swipeThreshold) {
        swipeEventSent = true;
        if (x < 0)
            ClickedNextPage();
        else
            ClickedPreviousPage();
    }
}

void SwipeDeck::TurnPage(int direction) {
    // While a slide is still sliding in, the deck takes no second turn.
    if (!canSwipe) return;
    const int target = currentSlideIndex + direction;
    if (target < 0 || target >= numSlides) return;
    canSwipe = false;
    if (engine::Animator* leaving = SlideAnimator(slides[currentSlideIndex])) {
        leaving->SetTrigger(direction > 0 ? "exit_left" : "exit_right");
    }
    currentSlideIndex = target;
    engine::Animator* entering = nullptr;
    if (slides[target]) {
        slides[target]->gameObject().SetActive(true);
        entering = SlideAnimator(slides[target]);
        if (entering) entering->SetTrigger(direction > 0 ? "enter_right" : "enter_left");
    }
    _settlePending = true;
    _settle = StartCoroutine(SlideSettle(engine::Ref<engine::Animator>(entering)));

    for (auto& dot : pageDots) {
        if (!dot) continue;
        if (auto* image = dot->GetComponent<engine::Image>()) image->sprite = iconPageOffSprite;
    }
    OnPageTurned();
    SoundtrackManager::PlayBeepIfPresent();
    if (navButtons) navButtons->ShowButtons(false, false);
}

engine::Coroutine SwipeDeck::SlideSettle(engine::Ref<engine::Animator> slideAnimation) {
    canSwipe = false;
    SetSlidesInteractable(false);
    if (slideAnimation) {
        // Frame by frame rather than with a waited-on condition: the condition's closure inside the awaited
        // temporary is destroyed twice by GCC 12's coroutines.
        do {
            co_await engine::NextFrame{};
        } while (slideAnimation && !IsEnteringState(slideAnimation->currentStateName()));
        const std::string state = slideAnimation ? slideAnimation->currentStateName() : std::string();
        while (slideAnimation && slideAnimation->currentStateName() == state &&
               slideAnimation->normalizedTime() <= 1) {
            co_await engine::NextFrame{};
        }
    } else {
        // A slide without an animation is in place at once.
        co_await engine::NextFrame{};
    }
    _settlePending = false;
    SetSlidesInteractable(true);
    UpdatePageDots();
    FinishSettle();
}

void SwipeDeck::GoToPanel(engine::GameObject* panel) {
    if (!panel || !slidesParent || panel->transform().parent() != &slidesParent->transform()) return;
    const int index = panel->transform().GetSiblingIndex();
    if (index == currentSlideIndex || index < 0 || index >= numSlides) return;
    currentSlideIndex = index;
    ShowOnlyCurrentSlide();
    // The slide may have left the screen earlier; it comes back in its resting place.
    if (engine::Animator* animation = SlideAnimator(slides[index])) animation->Play("mmsc_idle", 0);
    UpdatePageDots();
    UpdateButtons();
}

void SwipeDeck::ToggleSwipe(bool value) {
    canSwipe = value;
    if (value)
        UpdateButtons();
    else if (navButtons)
        navButtons->ShowButtons(false, false);
}

void SwipeDeck::Inspect(engine::Inspector& out) const {
    out.Field("numSlides", numSlides);
    out.Field("currentSlideIndex", currentSlideIndex);
    out.Field("canSwipe", canSwipe);
    out.Field("swipeThreshold", swipeThreshold);
    out.Field("eligibleForDrag", eligibleForDrag);
    out.Field("swipeEventSent", swipeEventSent);
    out.Field("dragStartPos_x", dragStartPos_x);
    out.Field("dragStartPos_y", dragStartPos_y);
    out.Field("pageDots", static_cast<int>(pageDots.size()));
    out.Field("pressIgnored", _pressIgnored);
}
