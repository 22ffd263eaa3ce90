#pragma once

#include <array>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/input/InputAxes.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// The input of one engine run: what the backends (SdlInput, ScriptedInput) report and what `Input` reads.
//
// Timing. A backend's report does not change what the game sees at once: it waits in a queue, and the
// queue is applied at the start of the next frame (the Input phase), before interface events, Start, the
// physics steps and Update. So a key pressed between two frames is "down" for the whole next frame, in
// FixedUpdate, Update, the sequences and LateUpdate alike. The frame's edges (down, up, scroll, typed text)
// are cleared when the following frame begins, just before its own reports are applied: no other frame sees
// them, and between two frames Input still answers as the last frame saw it (what tests and the scenario dump
// read after a step). A press and release that arrive in the same batch are spread over two frames: the
// release (and everything after it for the same key, pointer or finger) waits for the next frame, so a
// quick click or tap is still seen held for one frame. The same holds for a finger that comes down and
// lifts before a frame: it is Began in one frame and Ended in the next.
//
// Touches and the mouse. With `simulateMouseWithTouches` (on by default, as on phones) the first finger to
// touch an empty screen also drives mouse button 0 and the mouse position, so code that reads only the
// pointer works with a finger too.
class InputState : public EngineModule {
public:
    InputState();

    // The running engine's input (created on first use).
    static InputState& Current();

    // --- Reports from backends (applied at the start of the next frame) ---
    void QueueKey(KeyCode key, bool down);
    // Buttons 0 (left), 1 (right), 2 (middle); other numbers are ignored (false). With a position the
    // pointer moves there as the button changes (a release held back to the next frame keeps the pointer
    // where it was pressed until then).
    bool QueueMouseButton(int button, bool down);
    bool QueueMouseButton(int button, bool down, Vector2 position);
    void QueueMouseMove(Vector2 position);
    void QueueScroll(Vector2 delta);
    // False (and nothing queued) for a negative finger id or a position that is not a number.
    bool QueueTouch(int fingerId, PointerAction action, Vector2 position);
    void QueueControllerAxis(ControllerAxis axis, float value);
    void QueueText(std::string utf8);
    // The window lost focus: every held key and button is released, every finger cancelled and the
    // controller's sticks centred, so nothing stays stuck down.
    void QueueReleaseAll();
    // A value held on the named axis until changed, like a stick held still (not smoothed; GetAxis and
    // GetAxisRaw both read it, clamped to -1..1). A positive value also holds the axis's button. False for an
    // axis that is not set up or a value that is not a number.
    bool SetScriptedAxis(std::string_view name, float value);

    // --- What the current frame sees ---
    bool HasAxis(std::string_view name) const;
    float Axis(std::string_view name) const;
    float AxisRaw(std::string_view name) const;
    bool Button(std::string_view name) const;
    bool ButtonDown(std::string_view name) const;
    bool ButtonUp(std::string_view name) const;
    bool Key(KeyCode key) const { return _held[Index(key)]; }
    bool KeyDown(KeyCode key) const { return _down[Index(key)]; }
    bool KeyUp(KeyCode key) const { return _up[Index(key)]; }
    bool anyKey() const;
    bool anyKeyDown() const;
    Vector2 mousePosition() const { return _mousePosition; }
    Vector2 mouseScrollDelta() const { return _scrollDelta; }
    const std::string& inputString() const { return _inputString; }
    float controllerAxis(ControllerAxis axis) const { return _controller[static_cast<size_t>(axis)]; }
    const std::vector<Touch>& touches() const { return _touchList; }

    // The UI layer answers "is this pointer (-1: the mouse) or finger over an interface element?".
    void SetPointerOverUIQuery(std::function<bool(int pointerOrFingerId)> query) {
        _overUI = std::move(query);
    }
    bool IsPointerOverUI(int pointerOrFingerId) const { return _overUI && _overUI(pointerOrFingerId); }

    // --- Settings ---
    // Replaces every axis (the defaults are DefaultAxisBindings()); smoothed values start again from 0.
    void SetAxisBindings(std::vector<AxisBinding> bindings);
    const std::vector<AxisBinding>& axisBindings() const { return _bindings; }
    // A finger that comes down within `seconds` of a short tap ending, and within `pixels` of it, counts one
    // tap more. A tap is a touch shorter than `seconds` that moved less than `pixels`. Defaults 0.5 s, 50 px.
    void SetMultiTapLimits(float seconds, float pixels);
    bool simulateMouseWithTouches() const { return _simulateMouse; }
    void SetSimulateMouseWithTouches(bool on) { _simulateMouse = on; }
    // Every smoothed axis back to 0 at once (after a pause, for example); held keys stay held.
    void ResetAxes();

    FramePhase phase() const override { return FramePhase::Input; }
    void Run(float deltaTime) override;

private:
    enum class EventKind { Key, MouseMove, Scroll, Touch, ControllerAxis, Text, ReleaseAll, ScriptedAxis };
    struct Event {
        explicit Event(EventKind k) : kind(k) {}
        EventKind kind;
        KeyCode key = KeyCode::None;
        bool down = false;
        bool positioned = false;  // a mouse button that also moves the pointer
        Vector2 position{0, 0};
        int fingerId = -1;
        PointerAction action = PointerAction::Move;
        ControllerAxis axis = ControllerAxis::LeftX;
        float value = 0;
        std::string text;  // typed text, or the name of a scripted axis
    };
    struct TouchRecord {
        Touch touch;
        Vector2 startPosition{0, 0};
        Vector2 previousPosition{0, 0};
        double beganTime = 0;
    };
    struct NamedAxis {
        std::string name;
        float scripted = 0;
        bool scriptedChanged = false;
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct Batch;  // the bookkeeping of one frame's pass over the queue

    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
    void RebuildNamedAxes();
    const NamedAxis* FindAxis(std::string_view name) const;
    void ReportUnknownAxis(std::string_view name) const;
    float BindingRaw(size_t index) const;
    float BindingAnalog(size_t index) const;

    bool ApplyKey(KeyCode key, bool down);
    bool ApplyTouch(const Event& event, Batch& batch);
    void ApplyReleaseAll(Batch& batch);
    void Apply(const Event& event, Batch& batch);
    void BeginTouch(int fingerId, Vector2 position);
    void EndTouch(TouchRecord& record, TouchPhase phase, Vector2 position);
    void UpdateButtons();
    void UpdateSmoothing(float deltaTime);
    void RebuildTouchList();
    void ClearEdges();

    std::vector<Event> _queue;
    std::array<bool, kKeyCodeCount> _held{};
    std::array<bool, kKeyCodeCount> _down{};
    std::array<bool, kKeyCodeCount> _up{};
    std::array<float, kControllerAxisCount> _controller{};
    Vector2 _mousePosition{0, 0};
    Vector2 _scrollDelta{0, 0};
    std::string _inputString;

    std::vector<TouchRecord> _touches;
    std::vector<Touch> _touchList;
    struct LastTap {
        bool valid = false;
        Vector2 position{0, 0};
        double time = 0;
        int count = 0;
    } _lastTap;
    int _mouseFinger = -1;
    bool _simulateMouse = true;
    float _multiTapSeconds = 0.5f;
    float _multiTapPixels = 50.0f;
    double _now = 0;

    std::vector<AxisBinding> _bindings;
    std::vector<float> _smoothed;      // per binding
    std::vector<NamedAxis> _axes;      // one per distinct name
    std::vector<size_t> _bindingAxis;  // binding -> index into _axes
    mutable std::set<std::string, std::less<>> _reportedUnknown;
    std::function<bool(int)> _overUI;
};

}  // namespace engine
