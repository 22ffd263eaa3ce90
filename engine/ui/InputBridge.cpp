// Feeds the engine's input (engine/input) to the event system once a frame.

#include <set>

#include "engine/input/InputState.h"
#include "engine/ui/EventSystem.h"

namespace engine {

struct EventSystem::BridgeState {
    bool mouseKnown = false;
    Vector2 lastMouse{0, 0};
    bool mouseHeld = false;
    std::set<int> fingers;
};

namespace {
// The selected widget when it is a text field being edited.
ITextInputHandler* EditedTextField(GameObject* selected) {
    if (!selected || EventSystem::GetEventHandler<ITextInputHandler>(selected) != selected) return nullptr;
    for (ITextInputHandler* handler : selected->GetComponents<ITextInputHandler>()) {
        if (handler->editing()) return handler;
    }
    return nullptr;
}
}  // namespace

void EventSystem::ConnectInput() {
    // The input phase comes before the interface events, so the input module has taken this frame's
    // events before the event system reads them.
    _inputConnected = true;
    InputState& input = InputState::Current();
    input.SetPointerOverUIQuery([](int id) {
        if (!Engine::Exists()) return false;
        auto* events = Engine::Get().FindModule<EventSystem>();
        return events && events->IsPointerOverGameObject(id);
    });
}

void EventSystem::PollInput() {
    if (!_bridge) _bridge = std::make_shared<BridgeState>();
    BridgeState& b = *_bridge;
    InputState& input = InputState::Current();

    // Touches, when there are any, stand for the pointer; the mouse a finger also drives is ignored then.
    const auto& touches = input.touches();
    if (!touches.empty() || !b.fingers.empty()) {
        std::set<int> seen;
        for (const Touch& t : touches) {
            if (t.fingerId < 0) continue;
            seen.insert(t.fingerId);
            PointerInput p{t.fingerId, PointerInput::Phase::Move, t.position, {}};
            bool tracked = b.fingers.count(t.fingerId) > 0;
            switch (t.phase) {
                case TouchPhase::Began:
                    p.phase = PointerInput::Phase::Down;
                    b.fingers.insert(t.fingerId);
                    break;
                case TouchPhase::Moved:
                case TouchPhase::Stationary:
                    if (!tracked) {
                        p.phase = PointerInput::Phase::Down;
                        b.fingers.insert(t.fingerId);
                    }
                    break;
                case TouchPhase::Ended:
                    p.phase = PointerInput::Phase::Up;
                    b.fingers.erase(t.fingerId);
                    break;
                case TouchPhase::Canceled:
                    p.phase = PointerInput::Phase::Cancel;
                    b.fingers.erase(t.fingerId);
                    break;
            }
            if (!tracked && (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)) {
                // A tap that began and ended unseen still presses and releases.
                Feed({t.fingerId, PointerInput::Phase::Down, t.position, {}});
            }
            Feed(p);
        }
        for (auto it = b.fingers.begin(); it != b.fingers.end();) {
            if (!seen.count(*it)) {
                Feed({*it,
                      PointerInput::Phase::Cancel,
                      _pointers.count(*it) ? _pointers[*it].data.position : Vector2(0),
                      {}});
                it = b.fingers.erase(it);
            } else {
                ++it;
            }
        }
        b.mouseHeld = false;
    } else {
        Vector2 mouse = input.mousePosition();
        bool moved = !b.mouseKnown || mouse != b.lastMouse;
        bool down = input.KeyDown(KeyCode::Mouse0);
        bool isHeld = input.Key(KeyCode::Mouse0);
        bool up = input.KeyUp(KeyCode::Mouse0);
        if (down && !b.mouseHeld) {
            Feed({kMousePointerId, PointerInput::Phase::Down, mouse, {}});
            b.mouseHeld = true;
        } else if (moved || isHeld) {
            Feed({kMousePointerId, PointerInput::Phase::Move, mouse, {}});
        }
        if ((up || !isHeld) && b.mouseHeld) {
            Feed({kMousePointerId, PointerInput::Phase::Up, mouse, {}});
            b.mouseHeld = false;
        }
        Vector2 scroll = input.mouseScrollDelta();
        if (scroll != Vector2(0)) Feed({kMousePointerId, PointerInput::Phase::Scroll, mouse, scroll});
        b.mouseKnown = true;
        b.lastMouse = mouse;
    }

    PollNavigationKeys();
}

void EventSystem::PollNavigationKeys() {
    InputState& input = InputState::Current();
    auto down = [&](std::initializer_list<KeyCode> codes) {
        for (KeyCode code : codes) {
            if (input.KeyDown(code)) return true;
        }
        return false;
    };
    const bool submit = down({KeyCode::Return, KeyCode::KeypadEnter, KeyCode::JoystickA});
    const bool cancel = down({KeyCode::Escape, KeyCode::JoystickB});
    const bool left = down({KeyCode::LeftArrow, KeyCode::JoystickDPadLeft});
    const bool right = down({KeyCode::RightArrow, KeyCode::JoystickDPadRight});
    const bool up = down({KeyCode::UpArrow, KeyCode::JoystickDPadUp});
    const bool downKey = down({KeyCode::DownArrow, KeyCode::JoystickDPadDown});
    const bool tab = down({KeyCode::Tab});
    const bool pageLeft = down({KeyCode::JoystickLeftShoulder});
    const bool pageRight = down({KeyCode::JoystickRightShoulder});
    if (submit || left || right || up || downKey || tab || pageLeft || pageRight) {
        // A key reaching for the interface brings the focus ring back, on the panel's first widget.
        _keyboardMode = true;
        KeepFocusInScope();
    }

    // Keyboard: typed text and editing keys to a text field being edited, except Tab, which moves on to the
    // next widget as it does everywhere; Enter, Escape and the arrows otherwise submit, cancel and move the
    // focus (Enter on a field that is no longer being edited starts editing it again).
    GameObject* selected = _selected.get();
    if (EditedTextField(selected)) {
        if (!input.inputString().empty()) TypeText(input.inputString());
        const std::pair<KeyCode, UiKey> keys[] = {
            {KeyCode::Backspace, UiKey::Backspace}, {KeyCode::Delete, UiKey::Delete},
            {KeyCode::LeftArrow, UiKey::Left},      {KeyCode::RightArrow, UiKey::Right},
            {KeyCode::Home, UiKey::Home},           {KeyCode::End, UiKey::End},
            {KeyCode::UpArrow, UiKey::Up},          {KeyCode::DownArrow, UiKey::Down},
            {KeyCode::Return, UiKey::Enter},        {KeyCode::KeypadEnter, UiKey::Enter},
            {KeyCode::Escape, UiKey::Escape},
        };
        for (auto& [code, key] : keys) {
            if (input.KeyDown(code)) PressKey(key);
        }
        if (tab) StepFocus(input.Key(KeyCode::LeftShift) || input.Key(KeyCode::RightShift) ? -1 : +1);
        return;
    }
    // Paging comes before moving: on cards and slides Left and Right turn the page.
    if (pageLeft) Page(-1);
    if (pageRight) Page(+1);
    const bool paged = (left && Page(-1)) || (right && Page(+1));
    if (!selected) return;
    if (tab) StepFocus(input.Key(KeyCode::LeftShift) || input.Key(KeyCode::RightShift) ? -1 : +1);
    if (submit) Submit();
    if (cancel) Cancel();
    if (!paged && left) Move(AxisEventData::MoveDirection::Left);
    if (!paged && right) Move(AxisEventData::MoveDirection::Right);
    if (up) Move(AxisEventData::MoveDirection::Up);
    if (downKey) Move(AxisEventData::MoveDirection::Down);
}

}  // namespace engine
