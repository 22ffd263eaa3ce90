#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventData.h"

namespace engine {

// Turns pointer and keyboard input into the interface's events: enter, exit, down, up, click, drag, drop
// and scroll for each pointer (the mouse, every touch, the scenario runner's taps), delivered to the
// topmost element first; and the selected object, which takes submit, cancel, move and typed text.
//
// Input arrives as plain PointerInput records through Feed, which handles each at once; once a frame
// the system also reads the engine's mouse and touches (see InputBridge.cpp) unless `pollInput` is off.
class FocusScope;

class EventSystem : public EngineModule {
public:
    EventSystem();
    static EventSystem& current();

    int pixelDragThreshold = 10;
    bool pollInput = true;

    void Feed(const PointerInput& input);
    void Submit();
    void Cancel();
    void Move(AxisEventData::MoveDirection direction);
    void TypeText(const std::string& utf8);
    void PressKey(UiKey key);

    // Whether that pointer is over an interface element that catches it (the camera ignores such fingers).
    bool IsPointerOverGameObject(int pointerId = kMousePointerId) const;
    // The pointer's current data, or none when the pointer is unknown (a touch that lifted).
    const PointerEventData* GetPointerEventData(int pointerId) const;

    GameObject* currentSelectedGameObject() const { return _selected.get(); }
    void SetSelectedGameObject(GameObject* object);
    bool alreadySelecting() const { return _selecting; }

    FramePhase phase() const override { return FramePhase::InterfaceEvents; }
    void Run(float deltaTime) override;

    // Keyboard focus by panel (see FocusScope): the panel shown last holds the focus.
    void OpenScope(FocusScope& scope);
    void CloseScope(FocusScope& scope);
    // The panel that holds the focus now, or none.
    FocusScope* activeScope() const;
    // The panel shown last among those holding `object`, or none.
    FocusScope* ScopeOf(const GameObject* object) const;
    // Gives the focus to the active panel's first widget when the focus is outside it (or gone).
    void KeepFocusInScope();
    // Tab and Shift+Tab: the next or previous widget of the active panel, in reading order, wrapping.
    void StepFocus(int step);
    // Left and Right on a panel that pages; false when it does not.
    bool Page(int direction);
    // The focus ring shows while the learner works the interface with keys or a controller; a press of the
    // mouse or a finger hides it until the next key. A desktop starts with it shown.
    bool focusVisible() const { return _keyboardMode && _selected.get(); }
    void SetKeyboardMode(bool on) { _keyboardMode = on; }
    // The ring around the focused widget, or none while nothing shows it.
    GameObject* focusRing() const { return _ring.get(); }

    // Sends an event to every enabled handler of type H on `target`; true when there was one.
    template <class H, class F>
    static bool Execute(GameObject* target, F&& call);
    // The first object from `start` upward with a handler of type H, or none.
    template <class H>
    static GameObject* GetEventHandler(GameObject* start);
    // Execute on GetEventHandler<H>(start); returns the object that handled it.
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* start, F&& call);

private:
    struct PointerState {
        PointerEventData data;
        std::vector<Ref<GameObject>> hovered;
        bool pressed = false;
        bool known = false;
    };
    void HandleEnterExit(PointerState& state, GameObject* newEnter);
    void ProcessPress(PointerState& state, GameObject* over);
    void ProcessDrag(PointerState& state);
    void ProcessRelease(PointerState& state, GameObject* over, bool cancelled);
    void PollInput();
    void PollNavigationKeys();
    void ConnectInput();
    void UpdateFocusRing();

    std::map<int, PointerState> _pointers;
    Ref<GameObject> _selected;
    bool _selecting = false;
    Ref<GameObject> _pendingSelection;
    bool _hasPendingSelection = false;
    std::vector<Ref<FocusScope>> _scopes;
    bool _keyboardMode = false;
    Ref<GameObject> _ring;
    struct BridgeState;
    std::shared_ptr<BridgeState> _bridge;
    bool _inputConnected = false;
};

template <class H, class F>
bool EventSystem::Execute(GameObject* target, F&& call) {
    if (!target || target->isDestroyed()) return false;
    std::vector<std::pair<Ref<Component>, H*>> handlers;
    for (auto& c : target->components()) {
        if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled())
            handlers.emplace_back(c.get(), h);
    }
    for (auto& [alive, handler] : handlers) {
        if (alive && alive->isActiveAndEnabled()) call(*handler);
    }
    return !handlers.empty();
}

template <class H>
GameObject* EventSystem::GetEventHandler(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
        GameObject& go = t->gameObject();
        for (auto& c : go.components()) {
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return &go;
        }
    }
    return nullptr;
}

template <class H, class F>
GameObject* EventSystem::ExecuteHierarchy(GameObject* start, F&& call) {
    GameObject* handler = GetEventHandler<H>(start);
    if (handler) Execute<H>(handler, std::forward<F>(call));
    return handler;
}

}  // namespace engine
