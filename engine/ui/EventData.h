#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

// Pointer ids: the mouse's primary button, the scripted taps of the scenario runner, and touches by
// their finger id (0 and up).
inline constexpr int kMousePointerId = -1;
inline constexpr int kScriptedPointerId = -100;

// A pointer event as plain data: what the input layer, a test or the scenario runner feeds the event system.
struct PointerInput {
    enum class Phase { Down, Move, Up, Cancel, Scroll };
    int pointerId = kMousePointerId;
    Phase phase = Phase::Move;
    Vector2 position{0, 0};     // screen pixels from the bottom-left corner, as Input reports them
    Vector2 scrollDelta{0, 0};  // for Scroll
};

// Keys the focused widget can take (a text field's editing keys; Submit and Cancel go through their own
// events).
enum class UiKey { Backspace, Delete, Left, Right, Home, End, Up, Down, Tab, Enter, Escape };

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    // A handler that marks the event used tells later handlers of the same event that it was taken.
    void Use() { _used = true; }
    bool used() const { return _used; }
    void Reset() { _used = false; }

private:
    bool _used = false;
};

// What a pointer is doing, handed to every pointer handler. Positions are screen pixels from the bottom-left
// corner, y up (the convention of Input::mousePosition).
class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left, Right, Middle };

    int pointerId = kMousePointerId;
    InputButton button = InputButton::Left;
    Vector2 position{0, 0};
    Vector2 delta{0, 0};          // movement since the previous event of this pointer
    Vector2 pressPosition{0, 0};  // where the press began
    Vector2 scrollDelta{0, 0};
    float clickTime = 0;  // real time of the last click
    int clickCount = 0;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    bool dragging = false;

    Ref<GameObject> pointerEnter;           // the object the pointer is over (the topmost hit)
    Ref<GameObject> pointerPress;           // the object that took the press
    Ref<GameObject> rawPointerPress;        // the topmost object at the press, handler or not
    Ref<GameObject> pointerDrag;            // the object being dragged
    Ref<GameObject> pointerCurrentRaycast;  // the topmost hit now
    Ref<GameObject> pointerPressRaycast;    // the topmost hit at the press

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

class AxisEventData : public BaseEventData {
public:
    enum class MoveDirection { Left, Up, Right, Down, None };
    MoveDirection moveDir = MoveDirection::None;
    Vector2 moveVector{0, 0};
};

// Handlers a component implements to hear the pointer and the keyboard. A pointer event goes to the first
// object, from the topmost hit upward through its parents, that has an enabled component implementing the
// handler; every such component on that object receives it. Enter and exit go to each object the pointer
// starts or stops being over, parents included.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    // Sent to the object that took the press, wherever the pointer is released.
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    // Press and release on the same object without a drag in between.
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    // At the press, before any movement: a handler may clear useDragThreshold to drag at once.
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& eventData) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData& eventData) = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit(BaseEventData& eventData) = 0;
};
class ICancelHandler {
public:
    virtual ~ICancelHandler() = default;
    virtual void OnCancel(BaseEventData& eventData) = 0;
};
class IMoveHandler {
public:
    virtual ~IMoveHandler() = default;
    virtual void OnMove(AxisEventData& eventData) = 0;
};
// Typed text and editing keys, sent to the selected object.
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(const std::string& utf8) = 0;
    virtual void OnKey(UiKey key) = 0;
    // Whether typing goes into it now; a selected field that is not being edited lets the keys move the
    // focus and press buttons like any other widget.
    virtual bool editing() const = 0;
};

}  // namespace engine
