/*
 * Turns pointer records and key actions into calls on the handlers of interface objects, and keeps
 * track of which object is selected. Each record passes through Feed, which finds the topmost
 * object under the pointer, updates that pointer's stored state, and then sends enter and exit
 * before press, drag or release, since the later steps work on the same PointerEventData. Key
 * actions skip the raycast and go to the selected object. Once a frame, Run reads input, pulls the
 * selection back into the active panel, and then places the focus ring, so the ring follows
 * whatever the input has just changed.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/InputState.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
constexpr float kDoubleClickTime = 0.3f;

// Finds the nearest transform that holds both objects, which may be one of the two themselves.
// Null when either is missing or they share no ancestor; callers then walk all the way up to the
// root.
Transform* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* t = &a->transform(); t; t = t->parent()) {
        if (&b->transform() == t || b->transform().IsChildOf(*t)) return t;
    }
    return nullptr;
}
}  // namespace

EventSystem::EventSystem() {
    // The interface module comes first, so that layout is in place before the first event.
    Engine::Get().Module<UiSystem>();
    // The input module may not exist yet; it is found at the first frame. Its phase comes before this
    // one whichever was made first.
    if (Engine::Get().FindModule<InputState>()) ConnectInput();
    // A desktop learner has a keyboard at hand: the focus shows from the start.
    _keyboardMode = Application::deviceKind() == DeviceKind::Desktop;
}

EventSystem& EventSystem::current() {
    return Engine::Get().Module<EventSystem>();
}

void EventSystem::Run(float /*deltaTime*/) {
    if (!_inputConnected) ConnectInput();
    if (pollInput) PollInput();
    KeepFocusInScope();
    UpdateFocusRing();
}

// The order of _scopes is the order of showing, with the last entry on top. Opening a panel that
// is already listed moves it to the end instead of adding it twice, and entries whose panel is
// gone are dropped on the way.
void EventSystem::OpenScope(FocusScope& scope) {
    std::erase_if(_scopes, [&](const Ref<FocusScope>& s) { return !s || s.get() == &scope; });
    _scopes.emplace_back(&scope);
    // A panel shown over the focused one takes the focus at once.
    if (Selectable* first = scope.FirstSelectable()) SetSelectedGameObject(&first->gameObject());
}

void EventSystem::CloseScope(FocusScope& scope) {
    // Asked before the erase, because afterwards this panel can no longer be the active one.
    const bool wasActive = activeScope() == &scope;
    std::erase_if(_scopes, [&](const Ref<FocusScope>& s) { return !s || s.get() == &scope; });
    // Only a selection inside the closing panel is cleared; the next KeepFocusInScope then picks a
    // widget of the panel that has become active.
    if (wasActive && scope.Contains(_selected.get())) SetSelectedGameObject(nullptr);
}

// Searches from the panel shown last. One that is disabled or has no widgets is passed over but
// stays listed, so the panel beneath holds the focus until that changes.
FocusScope* EventSystem::activeScope() const {
    for (auto it = _scopes.rbegin(); it != _scopes.rend(); ++it) {
        if (FocusScope* s = it->get(); s && s->isActiveAndEnabled() && s->HasWidgets()) return s;
    }
    return nullptr;
}

// Unlike activeScope, this doesn't ask for HasWidgets, and it can return a panel that lies below
// the active one.
FocusScope* EventSystem::ScopeOf(const GameObject* object) const {
    for (auto it = _scopes.rbegin(); it != _scopes.rend(); ++it) {
        if (FocusScope* s = it->get(); s && s->isActiveAndEnabled() && s->Contains(object)) return s;
    }
    return nullptr;
}

void EventSystem::KeepFocusInScope() {
    FocusScope* scope = activeScope();
    // While a selection change is running, a call from here would only be queued and could replace
    // the request of a handler, so the check waits for a later frame.
    if (!scope || _selecting) return;
    // A widget of the panel keeps the focus while it is shown, also while a page turn has it greyed.
    GameObject* selected = _selected.get();
    if (selected && selected->activeInHierarchy() && scope->Contains(selected)) return;
    // A field being typed in keeps the focus even outside a panel (a name asked for over a menu).
    if (selected && selected->activeInHierarchy() && !ScopeOf(selected) &&
        GetEventHandler<ITextInputHandler>(selected) == selected) {
        return;
    }
    // With no widget to offer, the selection is cleared rather than left outside the panel.
    Selectable* first = scope->FirstSelectable();
    SetSelectedGameObject(first ? &first->gameObject() : nullptr);
}

void EventSystem::StepFocus(int step) {
    FocusScope* scope = activeScope();
    if (!scope) return;
    const std::vector<Selectable*> all = scope->Selectables();
    if (all.empty()) return;
    const auto at = std::find_if(all.begin(), all.end(),
                                 [&](const Selectable* s) { return &s->gameObject() == _selected.get(); });
    const int count = static_cast<int>(all.size());
    // When the selection isn't in the list, the start is chosen so that one step lands on an end:
    // forward from -1 gives 0, and back from 0 gives -1, which wraps to the last.
    int index = at == all.end() ? (step > 0 ? -1 : 0) : static_cast<int>(at - all.begin());
    // The remainder of a negative number is negative in C++, hence the added count. With 4
    // widgets, stepping -1 from 0 gives -1 % 4 = -1, then (-1 + 4) % 4 = 3.
    index = ((index + step) % count + count) % count;
    SetSelectedGameObject(&all[static_cast<size_t>(index)]->gameObject());
}

bool EventSystem::Page(int direction) {
    FocusScope* scope = activeScope();
    if (!scope || !scope->pages()) return false;
    const auto& turn = direction < 0 ? scope->pageLeft : scope->pageRight;
    if (turn) turn();
    // The focus follows onto the new page (the centred card, the slide's button).
    if (Selectable* next = scope->FirstSelectable(); next && scope == activeScope()) {
        SetSelectedGameObject(&next->gameObject());
    }
    return true;
}

void EventSystem::UpdateFocusRing() {
    GameObject* selected = _selected.get();
    const bool show = focusVisible() && selected && selected->activeInHierarchy() && ScopeOf(selected);
    if (!show) {
        // The ring is hidden, not destroyed, so that it can be reused the next time it shows.
        if (GameObject* ring = _ring.get()) ring->SetActive(false);
        return;
    }
    if (!_ring) {
        // A canvas of its own over every other, in screen pixels, kept across scene loads.
        GameObject& root = GameObject::CreateWith<RectTransform>("FocusRing");
        root.AddComponent<Canvas>().sortingOrder = 30000;
        GameObject& frame = GameObject::CreateWith<RectTransform>("Frame", &root.transform());
        // The ring lies over the focused widget, so it must not be a raycast target or it would
        // catch the presses meant for that widget.
        frame.AddComponent<FocusRing>().raycastTarget = false;
        DontDestroyOnLoad(root);
        _ring = &root;
    }
    GameObject& ring = *_ring;
    ring.SetActive(true);
    auto* frame = dynamic_cast<RectTransform*>(ring.transform().children().front());
    auto* target = dynamic_cast<RectTransform*>(&selected->transform());
    if (!frame || !target) {
        ring.SetActive(false);
        return;
    }
    const UiRect r = target->ScreenRect();
    // Anchors and pivot in the bottom-left corner make the anchored position equal to the screen
    // position, so the widget's screen rectangle can be copied unchanged: one at (40, 20) sized
    // 200 by 50 gives exactly those values.
    frame->SetAnchors({0, 0}, {0, 0});
    frame->SetPivot({0, 0});
    frame->SetAnchoredPosition(r.position());
    frame->SetSizeDelta(r.size());
}

void EventSystem::Feed(const PointerInput& input) {
    PointerState& state = _pointers[input.pointerId];
    PointerEventData& data = state.data;
    data.Reset();
    data.pointerId = input.pointerId;
    // Must come before the position is overwritten. A pointer seen for the first time has no
    // earlier position, so its delta is zero; one going from (100, 50) to (108, 50) gets (8, 0).
    data.delta = state.known ? input.position - data.position : Vector2(0);
    data.position = input.position;
    data.scrollDelta = input.phase == PointerInput::Phase::Scroll ? input.scrollDelta : Vector2(0);
    state.known = true;

    GameObject* over = UiSystem::RaycastTop(input.position);
    data.pointerCurrentRaycast = over;

    switch (input.phase) {
        case PointerInput::Phase::Down:
            // The learner reached for the mouse or the screen: the focus ring steps back.
            _keyboardMode = false;
            HandleEnterExit(state, over);
            // A second Down while the pointer is already pressed counts as movement, so the
            // running press keeps its start position and its target.
            if (state.pressed) {
                ProcessDrag(state);
            } else {
                ProcessPress(state, over);
            }
            break;
        case PointerInput::Phase::Move:
            HandleEnterExit(state, over);
            ProcessDrag(state);
            break;
        case PointerInput::Phase::Scroll:
            HandleEnterExit(state, over);
            ExecuteHierarchy<IScrollHandler>(over, [&](IScrollHandler& h) { h.OnScroll(data); });
            break;
        case PointerInput::Phase::Up:
        case PointerInput::Phase::Cancel: {
            bool cancelled = input.phase == PointerInput::Phase::Cancel;
            if (state.pressed) {
                // The release may come at a new position without a Move before it, so that last
                // movement is delivered as a drag first.
                if (!cancelled) ProcessDrag(state);
                ProcessRelease(state, over, cancelled);
            }
            if (input.pointerId != kMousePointerId) {
                // A lifted finger is over nothing.
                HandleEnterExit(state, nullptr);
                // This destroys the entry that state and data refer to, so neither may be used
                // after it.
                _pointers.erase(input.pointerId);
            } else {
                HandleEnterExit(state, over);
            }
            break;
        }
    }
}

// Sends exits from the old object upward, then enters from the new one upward, both stopping below
// their common ancestor. Going from A/B/C to A/B/D exits C and enters D, while A and B hear
// nothing. If the old object is gone, everything still in hovered gets an exit and the whole new
// chain is entered afresh.
void EventSystem::HandleEnterExit(PointerState& state, GameObject* newEnter) {
    PointerEventData& data = state.data;
    GameObject* oldEnter = data.pointerEnter.get();
    if (!newEnter || !oldEnter) {
        // The loop runs over a copy, so a handler that causes the list to change cannot upset the
        // iteration.
        auto hovered = state.hovered;
        for (auto& h : hovered) {
            Execute<IPointerExitHandler>(h.get(), [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
        }
        state.hovered.clear();
        data.pointerEnter = nullptr;
        if (!newEnter) return;
        oldEnter = nullptr;
    }
    if (oldEnter == newEnter) return;
    Transform* root = CommonRoot(oldEnter, newEnter);
    if (oldEnter) {
        for (Transform* t = &oldEnter->transform(); t && t != root; t = t->parent()) {
            GameObject* go = &t->gameObject();
            Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
            std::erase_if(state.hovered, [&](const Ref<GameObject>& r) { return r.get() == go || !r; });
        }
    }
    data.pointerEnter = newEnter;
    for (Transform* t = &newEnter->transform(); t && t != root; t = t->parent()) {
        GameObject* go = &t->gameObject();
        Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
        state.hovered.emplace_back(go);
    }
}

void EventSystem::ProcessPress(PointerState& state, GameObject* over) {
    PointerEventData& data = state.data;
    data.eligibleForClick = true;
    data.delta = Vector2(0);
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = over;

    // Pressing anywhere that is not the selected widget drops the keyboard focus.
    GameObject* selectable = GetEventHandler<ISelectHandler>(over);
    // Comes before the down event, so that a down handler which selects its own widget isn't
    // undone here.
    if (selectable != _selected.get()) SetSelectedGameObject(nullptr);

    GameObject* pressed =
        ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An object that handles clicks but not downs still has to be recorded as pressed, or the
    // release would find nothing to click.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over);

    float now = Time::unscaledTime();
    if (pressed && pressed == data.pointerPress.get() && now - data.clickTime < kDoubleClickTime) {
        data.clickCount++;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = over;
    data.pointerDrag = GetEventHandler<IDragHandler>(over);
    // Set even when nothing was hit, so that the matching Up still goes through ProcessRelease.
    state.pressed = true;
    if (GameObject* drag = data.pointerDrag.get()) {
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    }
}

void EventSystem::ProcessDrag(PointerState& state) {
    PointerEventData& data = state.data;
    GameObject* drag = data.pointerDrag.get();
    if (!state.pressed || !drag || !data.IsPointerMoving()) return;
    if (!data.dragging) {
        Vector2 travel = data.position - data.pressPosition;
        float threshold = static_cast<float>(pixelDragThreshold);
        // Compares squared lengths to avoid a square root. With a threshold of 10, a travel of (6,
        // 8) gives 36 + 64 = 100 and starts the drag, while (6, 7) gives 85 and does not.
        if (!data.useDragThreshold || glm::dot(travel, travel) >= threshold * threshold) {
            Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
            data.dragging = true;
        }
    }
    if (!data.dragging) return;
    // A drag taken by another object (a scroll view under a button) ends the press without a click.
    if (GameObject* press = data.pointerPress.get(); press && press != drag) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        // Clearing the press keeps ProcessRelease from sending this object a second up event.
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // Read again because the begin and up handlers above may have destroyed the dragged object.
    if (GameObject* d = data.pointerDrag.get()) {
        Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

// Ends the press in a fixed order: up, click, drop, end of drag. A cancelled press still sends up
// and end of drag, so that widgets can leave their pressed or dragging state, but no click and no
// drop. The fields are cleared last, as the handlers read them.
void EventSystem::ProcessRelease(PointerState& state, GameObject* over, bool cancelled) {
    PointerEventData& data = state.data;
    GameObject* press = data.pointerPress.get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
    press = data.pointerPress.get();
    // The object that took the press must also be the nearest click handler under the release. If
    // a child took the down event and only its parent handles clicks, the two differ and no click
    // is sent.
    if (!cancelled && press && press == clickHandler && data.eligibleForClick) {
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging) {
        if (!cancelled) ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(data); });
        if (GameObject* drag = data.pointerDrag.get()) {
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        }
    }
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.dragging = false;
    state.pressed = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end() || !it->second.known) return false;
    // Casts again at the last known position instead of using the stored hit, so elements shown or
    // hidden since the last event count.
    return UiSystem::RaycastTop(it->second.data.position) != nullptr;
}

const PointerEventData* EventSystem::GetPointerEventData(int pointerId) const {
    auto it = _pointers.find(pointerId);
    // The pointer leads into the map entry: other pointers coming and going don't move it, but for
    // a touch it is gone once the finger lifts.
    return it == _pointers.end() ? nullptr : &it->second.data;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (_selecting) {
        // A handler of the change asked for another one (a field that hands the focus on when its edit
        // ends): it follows once this one is done.
        _pendingSelection = object;
        _hasPendingSelection = true;
        return;
    }
    // Each round makes one change and then takes up the request queued meanwhile, of which only
    // the latest is kept. The limit stops handlers that keep passing the selection back and forth;
    // a request still waiting after the eighth round is dropped.
    for (int guard = 0; guard < 8; ++guard) {
        if (object == _selected.get()) break;
        _selecting = true;
        BaseEventData data;
        if (GameObject* old = _selected.get()) {
            Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
        }
        // Set between the two events, so deselect handlers still see the old object as selected
        // and select handlers see the new one.
        _selected = object;
        if (object) Execute<ISelectHandler>(object, [&](ISelectHandler& h) { h.OnSelect(data); });
        _selecting = false;
        if (!_hasPendingSelection) break;
        _hasPendingSelection = false;
        object = _pendingSelection.get();
    }
}

// Goes to the selected object alone, not up to its parents, and does nothing without a selection.
// The same holds for the key actions below.
void EventSystem::Submit() {
    BaseEventData data;
    Execute<ISubmitHandler>(_selected.get(), [&](ISubmitHandler& h) { h.OnSubmit(data); });
}

void EventSystem::Cancel() {
    BaseEventData data;
    Execute<ICancelHandler>(_selected.get(), [&](ICancelHandler& h) { h.OnCancel(data); });
}

void EventSystem::Move(AxisEventData::MoveDirection direction) {
    AxisEventData data;
    data.moveDir = direction;
    switch (direction) {
        case AxisEventData::MoveDirection::Left:
            data.moveVector = {-1, 0};
            break;
        case AxisEventData::MoveDirection::Right:
            data.moveVector = {1, 0};
            break;
        case AxisEventData::MoveDirection::Up:
            data.moveVector = {0, 1};
            break;
        case AxisEventData::MoveDirection::Down:
            data.moveVector = {0, -1};
            break;
        // Leaves the vector at zero, but the handlers are still called.
        case AxisEventData::MoveDirection::None:
            break;
    }
    Execute<IMoveHandler>(_selected.get(), [&](IMoveHandler& h) { h.OnMove(data); });
}

void EventSystem::TypeText(const std::string& utf8) {
    Execute<ITextInputHandler>(_selected.get(), [&](ITextInputHandler& h) { h.OnTextInput(utf8); });
}

void EventSystem::PressKey(UiKey key) {
    Execute<ITextInputHandler>(_selected.get(), [&](ITextInputHandler& h) { h.OnKey(key); });
}

}  // namespace engine
