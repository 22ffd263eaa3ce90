/*
 * Turns pointer, focus and enable events into one visible state, and moves the keyboard focus
 * between widgets. The pointer and focus handlers set flags and call RefreshState, which derives
 * the state and passes it to DoStateTransition when it differs from the one last shown. Update
 * repeats that check, since an enclosing CanvasGroup or the end of a press flash can change the
 * state without an event arriving here. The focus itself belongs to the EventSystem: Select asks
 * for it, and _hasSelection follows through OnSelect and OnDeselect.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The cast is unchecked, so the widget must sit on an object whose transform is a RectTransform.
RectTransform& Selectable::rectTransform() const {
    return static_cast<RectTransform&>(transform());
}

void Selectable::SetInteractable(bool value) {
    if (_interactable == value) return;
    _interactable = value;
    if (!value && _hasSelection && Engine::Exists()) {
        // The flag alone is not enough: the EventSystem may already point at another object, whose
        // focus must not be cleared from here.
        if (EventSystem::current().currentSelectedGameObject() == &gameObject()) {
            EventSystem::current().SetSelectedGameObject(nullptr);
        }
    }
    RefreshState(false);
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::AllowsInteraction(gameObject());
}

// The order of the tests is the priority. A press usually takes the focus too and happens with the
// pointer inside, so Pressed has to come before Selected and Highlighted, and Disabled before them
// all.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown || Time::unscaledTime() < _flashUntil) return SelectionState::Pressed;
    if (_hasSelection) return SelectionState::Selected;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // An instant refresh skips the same-state check and the fade, so the widget appears in its
    // right tint from the start.
    RefreshState(true);
}

void Selectable::OnDisable() {
    _pointerInside = false;
    _pointerDown = false;
    if (_hasSelection && Engine::Exists() &&
        EventSystem::current().currentSelectedGameObject() == &gameObject()) {
        EventSystem::current().SetSelectedGameObject(nullptr);
    }
    // Cleared here as well, so the flag is down even when the EventSystem no longer pointed at
    // this object.
    _hasSelection = false;
    // Forgetting the shown state makes the next refresh apply its tint even if the state comes out
    // the same.
    _stateKnown = false;
}

void Selectable::Update() {
    RefreshState(false);
}

void Selectable::RefreshState(bool instant) {
    SelectionState state = currentSelectionState();
    if (_stateKnown && state == _shownState && !instant) return;
    _shownState = state;
    _stateKnown = true;
    DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition != Transition::ColorTint) return;
    Graphic* graphic = targetGraphic.get();
    if (!graphic) return;
    Color tint = colors.normalColor;
    switch (state) {
        case SelectionState::Highlighted:
            tint = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = colors.pressedColor;
            break;
        case SelectionState::Selected:
            tint = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            tint = colors.disabledColor;
            break;
        case SelectionState::Normal:
            break;
    }
    graphic->CrossFadeColor(tint * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true, true);
}

void Selectable::FlashPressed() {
    // With a fade of 0.1 started at time 5.0 the state reads Pressed until 5.1; the next Update
    // after that fades back. Unscaled time lets the flash end while the game's time is stopped.
    _flashUntil = Time::unscaledTime() + colors.fadeDuration;
    RefreshState(false);
}

void Selectable::Select() {
    if (!Engine::Exists()) return;
    // A request made while the focus is changing follows once that change is done.
    EventSystem::current().SetSelectedGameObject(&gameObject());
}

Selectable* Selectable::FindSelectable(Vector2 direction) const {
    // A zero direction has no length to normalise by and would turn the comparisons below into
    // NaN.
    if (glm::dot(direction, direction) <= 0) return nullptr;
    const Vector2 dir = glm::normalize(direction);
    const UiRect from = rectTransform().ScreenRect();
    // Across the move: x for Up and Down, y for Left and Right.
    const bool sideways = std::abs(dir.x) >= std::abs(dir.y);
    Selectable* best = nullptr;
    float bestCost = 0;
    // Inside a panel that holds the focus the arrows stay within it.
    const FocusScope* scope = Engine::Exists() ? EventSystem::current().ScopeOf(&gameObject()) : nullptr;
    for (Selectable* other : FindObjectsOfType<Selectable>()) {
        if (other == this || !other->IsInteractable() || other->navigation == Navigation::None) continue;
        if (scope && !scope->Contains(&other->gameObject())) continue;
        const UiRect to = other->rectTransform().ScreenRect();
        // Distance between the centres measured along the move. Zero or less means the widget lies
        // level with this one or behind it.
        const float along = glm::dot(dir, to.center() - from.center());
        if (along <= 0) continue;
        // The nearest row (or column) first, and in it what lies straight ahead: how far the two are apart
        // across the move counts double, and widgets that overlap across it are not apart at all.
        const float gap = sideways ? std::max({0.0f, to.yMin() - from.yMax(), from.yMin() - to.yMax()})
                                   : std::max({0.0f, to.xMin() - from.xMax(), from.xMin() - to.xMax()});
        // Moving right, a widget 100 ahead with a vertical gap of 30 costs 160 and loses to one
        // 150 ahead that overlaps this one in height.
        const float cost = along + 2 * gap;
        if (!best || cost < bestCost) {
            bestCost = cost;
            best = other;
        }
    }
    return best;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    RefreshState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    RefreshState(false);
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable() && navigation != Navigation::None) Select();
    // Set even when the widget is not interactable; the look stays Disabled because that state is
    // tested first.
    _pointerDown = true;
    RefreshState(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    _pointerDown = false;
    RefreshState(false);
}

void Selectable::OnSelect(BaseEventData&) {
    _hasSelection = true;
    RefreshState(false);
}

void Selectable::OnDeselect(BaseEventData&) {
    _hasSelection = false;
    RefreshState(false);
}

void Selectable::OnMove(AxisEventData& eventData) {
    if (navigation == Navigation::None) return;
    // The event is used up only when a neighbour was found; otherwise it stays unused for whoever
    // called.
    if (Selectable* next = FindSelectable(eventData.moveVector)) {
        eventData.Use();
        next->Select();
    }
}

}  // namespace engine
