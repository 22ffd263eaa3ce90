/*
 * Collects input reports in a queue and turns them, once a frame, into the state the game reads.
 * The queueing methods append reports and drop unusable ones; Run clears last frame's edges,
 * applies the queue in order and then derives touches, buttons and smoothed axes. A change that
 * would hide an earlier one of the same key, finger or scripted axis in the same frame goes back
 * to the head of the queue, so a quick press and release are seen in two frames.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// What one run of the queue puts off to the next frame. Once an event of a key, finger or scripted
// axis waits, its later events must wait too, or they would overtake it.
struct InputState::Batch {
    std::vector<Event> deferred;
    std::set<KeyCode> keysHeldBack;
    bool mouseHeldBack = false;
    std::set<int> fingersHeldBack;
    std::set<std::string, std::less<>> axesHeldBack;
};

namespace {

bool IsMouseKey(KeyCode key) {
    return key == KeyCode::Mouse0 || key == KeyCode::Mouse1 || key == KeyCode::Mouse2;
}

bool IsLive(const Touch& touch) {
    return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
}

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The value of larger magnitude; the first on a tie.
float Stronger(float a, float b) {
    return std::fabs(b) > std::fabs(a) ? b : a;
}

}  // namespace

std::string_view TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "Canceled";
}

std::optional<PointerAction> PointerActionFromName(std::string_view name) {
    if (name == "down") return PointerAction::Down;
    if (name == "move") return PointerAction::Move;
    if (name == "up") return PointerAction::Up;
    if (name == "cancel") return PointerAction::Cancel;
    return std::nullopt;
}

InputState::InputState() {
    SetAxisBindings(DefaultAxisBindings());
}

InputState& InputState::Current() {
    return Engine::Get().Module<InputState>();
}

// --- Reports ---

void InputState::QueueKey(KeyCode key, bool down) {
    if (key == KeyCode::None || key == KeyCode::Count) return;
    Event event{EventKind::Key};
    event.key = key;
    event.down = down;
    _queue.push_back(std::move(event));
}

bool InputState::QueueMouseButton(int button, bool down) {
    auto key = MouseButtonKey(button);
    if (!key) return false;
    QueueKey(*key, down);
    return true;
}

// The position travels inside the button event, so if the click is put off, the pointer moves with
// it and not before it.
bool InputState::QueueMouseButton(int button, bool down, Vector2 position) {
    auto key = MouseButtonKey(button);
    if (!key || !Finite(position)) return false;
    Event event{EventKind::Key};
    event.key = *key;
    event.down = down;
    event.positioned = true;
    event.position = position;
    _queue.push_back(std::move(event));
    return true;
}

void InputState::QueueMouseMove(Vector2 position) {
    if (!Finite(position)) return;
    Event event{EventKind::MouseMove};
    event.position = position;
    _queue.push_back(std::move(event));
}

void InputState::QueueScroll(Vector2 delta) {
    if (!Finite(delta)) return;
    Event event{EventKind::Scroll};
    event.position = delta;
    _queue.push_back(std::move(event));
}

bool InputState::QueueTouch(int fingerId, PointerAction action, Vector2 position) {
    // Negative ids are refused because -1 in _mouseFinger means that no finger drives the mouse.
    if (fingerId < 0 || !Finite(position)) return false;
    Event event{EventKind::Touch};
    event.fingerId = fingerId;
    event.action = action;
    event.position = position;
    _queue.push_back(std::move(event));
    return true;
}

void InputState::QueueControllerAxis(ControllerAxis axis, float value) {
    if (axis == ControllerAxis::Count) return;
    Event event{EventKind::ControllerAxis};
    event.axis = axis;
    // A reading that is infinite or not a number counts as a centred control instead of being
    // dropped, so an old value does not stick.
    event.value = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    _queue.push_back(std::move(event));
}

void InputState::QueueText(std::string utf8) {
    if (utf8.empty()) return;
    Event event{EventKind::Text};
    event.text = std::move(utf8);
    _queue.push_back(std::move(event));
}

void InputState::QueueReleaseAll() {
    _queue.push_back(Event{EventKind::ReleaseAll});
}

bool InputState::SetScriptedAxis(std::string_view name, float value) {
    // The name is checked now so the caller learns of a wrong one, and again when the event is
    // applied, since the bindings may have changed by then.
    if (!FindAxis(name) || !std::isfinite(value)) return false;
    Event event{EventKind::ScriptedAxis};
    event.text = std::string(name);
    event.value = std::clamp(value, -1.0f, 1.0f);
    _queue.push_back(std::move(event));
    return true;
}

// --- Reading ---

const InputState::NamedAxis* InputState::FindAxis(std::string_view name) const {
    for (const auto& axis : _axes) {
        if (axis.name == name) return &axis;
    }
    return nullptr;
}

bool InputState::HasAxis(std::string_view name) const {
    return FindAxis(name) != nullptr;
}

void InputState::ReportUnknownAxis(std::string_view name) const {
    // Reads can come every frame, so a name is logged once and then remembered until the bindings
    // are rebuilt.
    if (_reportedUnknown.contains(name)) return;
    _reportedUnknown.emplace(name);
    Log::Error("Input axis \"" + std::string(name) + "\" is not set up");
}

float InputState::BindingRaw(size_t index) const {
    const auto& binding = _bindings[index];
    auto anyHeld = [this](const std::vector<KeyCode>& keys) {
        return std::any_of(keys.begin(), keys.end(), [this](KeyCode k) { return _held[Index(k)]; });
    };
    // Opposite keys held together give 1 - 1 = 0.
    float keys =
        (anyHeld(binding.positiveKeys) ? 1.0f : 0.0f) - (anyHeld(binding.negativeKeys) ? 1.0f : 0.0f);
    return Stronger(keys, BindingAnalog(index));
}

float InputState::BindingAnalog(size_t index) const {
    const auto& binding = _bindings[index];
    float value = 0;
    if (binding.controllerAxis) {
        value = ApplyDeadZone(_controller[static_cast<size_t>(*binding.controllerAxis)], binding);
    }
    if (binding.mouseWheel) {
        // Three notches in one frame still count as 1.
        float wheel = std::clamp(_scrollDelta.y, -1.0f, 1.0f);
        value = Stronger(value, binding.invert ? -wheel : wheel);
    }
    return value;
}

float InputState::Axis(std::string_view name) const {
    const NamedAxis* axis = FindAxis(name);
    if (!axis) {
        ReportUnknownAxis(name);
        return 0;
    }
    size_t axisIndex = static_cast<size_t>(axis - _axes.data());
    // A scripted value competes like any other source and wins ties because it comes first:
    // scripted 0, smoothed key 0.3 and stick -0.6 give -0.6, while scripted 1 against stick -1
    // stays 1.
    float value = axis->scripted;
    for (size_t i = 0; i < _bindings.size(); ++i) {
        if (_bindingAxis[i] == axisIndex) value = Stronger(value, Stronger(_smoothed[i], BindingAnalog(i)));
    }
    return value;
}

float InputState::AxisRaw(std::string_view name) const {
    const NamedAxis* axis = FindAxis(name);
    if (!axis) {
        ReportUnknownAxis(name);
        return 0;
    }
    size_t axisIndex = static_cast<size_t>(axis - _axes.data());
    float value = axis->scripted;
    for (size_t i = 0; i < _bindings.size(); ++i) {
        if (_bindingAxis[i] == axisIndex) value = Stronger(value, BindingRaw(i));
    }
    return value;
}

bool InputState::Button(std::string_view name) const {
    const NamedAxis* axis = FindAxis(name);
    if (!axis) ReportUnknownAxis(name);
    return axis && axis->held;
}

bool InputState::ButtonDown(std::string_view name) const {
    const NamedAxis* axis = FindAxis(name);
    if (!axis) ReportUnknownAxis(name);
    return axis && axis->down;
}

bool InputState::ButtonUp(std::string_view name) const {
    const NamedAxis* axis = FindAxis(name);
    if (!axis) ReportUnknownAxis(name);
    return axis && axis->up;
}

bool InputState::anyKey() const {
    return std::any_of(_held.begin(), _held.end(), [](bool b) { return b; });
}
bool InputState::anyKeyDown() const {
    return std::any_of(_down.begin(), _down.end(), [](bool b) { return b; });
}

// --- Settings ---

void InputState::SetAxisBindings(std::vector<AxisBinding> bindings) {
    _bindings = std::move(bindings);
    // One smoothed value per binding, at the same index; assigning here also starts the ramps at
    // 0.
    _smoothed.assign(_bindings.size(), 0.0f);
    RebuildNamedAxes();
}

// Merges bindings of the same name into one axis and notes for each binding the index of its axis.
// In the default table bindings 0 and 1 are both "Horizontal" and map to axis 0, while bindings 2
// and 3 map to axis 1.
void InputState::RebuildNamedAxes() {
    std::vector<NamedAxis> previous = std::move(_axes);
    _axes.clear();
    _bindingAxis.clear();
    for (const auto& binding : _bindings) {
        auto found = std::find_if(_axes.begin(), _axes.end(),
                                  [&](const NamedAxis& a) { return a.name == binding.name; });
        if (found == _axes.end()) {
            NamedAxis axis;
            axis.name = binding.name;
            // A value a script holds stays held across a change of bindings.
            for (const auto& old : previous) {
                if (old.name == axis.name) axis.scripted = old.scripted;
            }
            _axes.push_back(std::move(axis));
            // push_back may move the elements, so the iterator is taken again.
            found = _axes.end() - 1;
        }
        _bindingAxis.push_back(static_cast<size_t>(found - _axes.begin()));
    }
    _reportedUnknown.clear();
}

void InputState::SetMultiTapLimits(float seconds, float pixels) {
    if (std::isfinite(seconds) && seconds >= 0) _multiTapSeconds = seconds;
    if (std::isfinite(pixels) && pixels >= 0) _multiTapPixels = pixels;
}

void InputState::ResetAxes() {
    std::fill(_smoothed.begin(), _smoothed.end(), 0.0f);
}

// --- The frame ---

bool InputState::ApplyKey(KeyCode key, bool down) {
    // Returning false means that the event has to wait and nothing was changed. For a press and
    // release in one batch, the press sets held and down, the release is refused, and the next
    // frame applies it as up.
    size_t k = Index(key);
    if (down) {
        // Repeated presses of a held key, such as a keyboard's auto-repeat, raise no new edge.
        if (!_held[k]) {
            _held[k] = true;
            _down[k] = true;
        }
        return true;
    }
    if (!_held[k]) return true;
    if (_down[k]) return false;  // pressed in this same batch: let it be held for this frame
    _held[k] = false;
    _up[k] = true;
    return true;
}

void InputState::BeginTouch(int fingerId, Vector2 position) {
    TouchRecord record;
    record.touch.fingerId = fingerId;
    record.touch.phase = TouchPhase::Began;
    record.touch.position = position;
    record.startPosition = position;
    record.previousPosition = position;
    record.beganTime = _now;
    // The count goes on from the last tap if this touch lands soon and near enough: after a tap
    // counted 1 it becomes 2. Otherwise it starts again at 1.
    bool again = _lastTap.valid && _now - _lastTap.time <= _multiTapSeconds &&
                 glm::distance(position, _lastTap.position) <= _multiTapPixels;
    record.touch.tapCount = again ? _lastTap.count + 1 : 1;

    // Must be worked out before the new record is added, since that record is live itself.
    bool firstFinger =
        std::none_of(_touches.begin(), _touches.end(), [](const TouchRecord& r) { return IsLive(r.touch); });
    _touches.push_back(record);
    // A finger that lands while another is down does not take the mouse, so the pointer does not
    // jump between fingers.
    if (_simulateMouse && firstFinger && _mouseFinger < 0) {
        _mouseFinger = fingerId;
        _mousePosition = position;
        ApplyKey(KeyCode::Mouse0, true);
    }
}

void InputState::EndTouch(TouchRecord& record, TouchPhase phase, Vector2 position) {
    record.touch.phase = phase;
    record.touch.position = position;
    bool shortTouch = _now - record.beganTime <= _multiTapSeconds &&
                      glm::distance(position, record.startPosition) <= _multiTapPixels;
    // A long press, a drag or a cancel breaks the chain of taps. A drag is judged by the distance
    // between start and end.
    if (phase == TouchPhase::Ended && shortTouch) {
        _lastTap = {true, position, _now, record.touch.tapCount};
    } else {
        _lastTap.valid = false;
    }
    if (record.touch.fingerId == _mouseFinger) {
        _mousePosition = position;
        ApplyKey(KeyCode::Mouse0, false);
        _mouseFinger = -1;
    }
}

// Returns false when the event must wait for the next frame, leaving the touch unchanged. A move
// or lift of an unknown finger counts as done, so it is not queued again and again.
bool InputState::ApplyTouch(const Event& event, Batch& /*batch*/) {
    auto found = std::find_if(_touches.begin(), _touches.end(),
                              [&](const TouchRecord& r) { return r.touch.fingerId == event.fingerId; });
    if (event.action == PointerAction::Down) {
        if (found == _touches.end()) {
            BeginTouch(event.fingerId, event.position);
            return true;
        }
        if (!IsLive(found->touch)) return false;  // lifted in this batch: comes down again next frame
        // Already down: a finger cannot land twice, so take it as a move.
    } else if (found == _touches.end()) {
        return true;  // a finger that is not down has nothing to move or lift
    }
    TouchRecord& record = *found;
    if (!IsLive(record.touch)) return true;  // already lifted in this batch: nothing left to move or lift
    if (event.action == PointerAction::Down || event.action == PointerAction::Move) {
        if (event.position != record.touch.position) {
            record.touch.position = event.position;
            // Began outranks Moved, so a finger that lands and slides in one batch is still seen
            // landing.
            if (record.touch.phase != TouchPhase::Began) record.touch.phase = TouchPhase::Moved;
            if (record.touch.fingerId == _mouseFinger) _mousePosition = event.position;
        }
        return true;
    }
    if (record.touch.phase == TouchPhase::Began) return false;  // seen down for one frame first
    EndTouch(record, event.action == PointerAction::Cancel ? TouchPhase::Canceled : TouchPhase::Ended,
             event.position);
    return true;
}

// Lets go of keys and fingers by the same rules as single events: what was pressed in this batch
// gets its release next frame. Controller axes go to 0, while values held by scripts stay.
void InputState::ApplyReleaseAll(Batch& batch) {
    for (int k = 0; k < kKeyCodeCount; ++k) {
        auto key = static_cast<KeyCode>(k);
        if (!_held[Index(key)] || batch.keysHeldBack.contains(key)) continue;
        if (key == KeyCode::Mouse0 && _mouseFinger >= 0) continue;  // the finger's cancel below lets it go
        if (!ApplyKey(key, false)) {
            Event up{EventKind::Key};
            up.key = key;
            batch.deferred.push_back(up);
            batch.keysHeldBack.insert(key);
        }
    }
    for (auto& record : _touches) {
        if (!IsLive(record.touch) || batch.fingersHeldBack.contains(record.touch.fingerId)) continue;
        Event cancel{EventKind::Touch};
        cancel.fingerId = record.touch.fingerId;
        cancel.action = PointerAction::Cancel;
        cancel.position = record.touch.position;
        // A finger that landed in this batch is cancelled a frame later, so the game sees it
        // begin.
        if (record.touch.phase == TouchPhase::Began) {
            batch.deferred.push_back(cancel);
            batch.fingersHeldBack.insert(record.touch.fingerId);
        } else {
            EndTouch(record, TouchPhase::Canceled, record.touch.position);
        }
    }
    _controller.fill(0.0f);
}

void InputState::Apply(const Event& event, Batch& batch) {
    switch (event.kind) {
        case EventKind::Key: {
            bool mouse = IsMouseKey(event.key);
            // The tests for waiting events come first, so ApplyKey does not run on an event that
            // must stay behind another. Mouse buttons and moves wait as a group: for down, up,
            // move to (50, 50), the up waits and the move with it, so the release is not seen at
            // the later position.
            if (batch.keysHeldBack.contains(event.key) || (mouse && batch.mouseHeldBack) ||
                !ApplyKey(event.key, event.down)) {
                batch.deferred.push_back(event);
                batch.keysHeldBack.insert(event.key);
                if (mouse) batch.mouseHeldBack = true;
            } else if (event.positioned) {
                _mousePosition = event.position;
            }
            break;
        }
        case EventKind::MouseMove:
            if (batch.mouseHeldBack) {
                batch.deferred.push_back(event);
            } else {
                _mousePosition = event.position;
            }
            break;
        case EventKind::Scroll:
            // Several turns in a frame add up; scrolling has no held state to protect, so it does
            // not wait.
            _scrollDelta += event.position;
            break;
        case EventKind::Touch:
            if (batch.fingersHeldBack.contains(event.fingerId) || !ApplyTouch(event, batch)) {
                batch.deferred.push_back(event);
                batch.fingersHeldBack.insert(event.fingerId);
            }
            break;
        case EventKind::ControllerAxis:
            _controller[static_cast<size_t>(event.axis)] = event.value;
            break;
        case EventKind::Text:
            _inputString += event.text;
            break;
        case EventKind::ReleaseAll:
            ApplyReleaseAll(batch);
            break;
        case EventKind::ScriptedAxis: {
            auto found = std::find_if(_axes.begin(), _axes.end(),
                                      [&](const NamedAxis& a) { return a.name == event.text; });
            // The axis may have gone from the bindings since the value was queued.
            if (found == _axes.end()) break;
            if (batch.axesHeldBack.contains(event.text) || found->scriptedChanged) {
                // A second change in one batch waits, so a press and release both reach the game.
                batch.deferred.push_back(event);
                batch.axesHeldBack.insert(event.text);
            } else {
                found->scripted = event.value;
                found->scriptedChanged = true;
            }
            break;
        }
    }
}

// Derives button edges by comparing this frame with the last for the axis as a whole, so pressing
// W while UpArrow is held raises no second down on "Vertical". Must run after the queue is
// applied.
void InputState::UpdateButtons() {
    std::vector<bool> held(_axes.size(), false);
    for (size_t i = 0; i < _bindings.size(); ++i) {
        for (KeyCode key : _bindings[i].positiveKeys) {
            if (_held[Index(key)]) held[_bindingAxis[i]] = true;
        }
    }
    for (size_t a = 0; a < _axes.size(); ++a) {
        auto& axis = _axes[a];
        // Negative keys, sticks and negative scripted values do not press the button.
        bool now = held[a] || axis.scripted > 0.0f;
        axis.down = now && !axis.held;
        axis.up = !now && axis.held;
        axis.held = now;
    }
}

void InputState::UpdateSmoothing(float deltaTime) {
    for (size_t i = 0; i < _bindings.size(); ++i) {
        const auto& binding = _bindings[i];
        // Sticks and the wheel have nothing to smooth; Axis reads them directly.
        if (binding.positiveKeys.empty() && binding.negativeKeys.empty()) continue;
        auto anyHeld = [this](const std::vector<KeyCode>& keys) {
            return std::any_of(keys.begin(), keys.end(), [this](KeyCode k) { return _held[Index(k)]; });
        };
        float raw =
            (anyHeld(binding.positiveKeys) ? 1.0f : 0.0f) - (anyHeld(binding.negativeKeys) ? 1.0f : 0.0f);
        _smoothed[i] = SmoothKeyAxis(_smoothed[i], raw, binding, deltaTime);
    }
}

void InputState::RebuildTouchList() {
    _touchList.clear();
    for (auto& record : _touches) {
        // For a touch going from (100, 50) to (110, 45) the delta is (10, -5); one that began this
        // frame reads zero even if it has slid since.
        record.touch.deltaPosition = record.touch.phase == TouchPhase::Began
                                         ? Vector2{0, 0}
                                         : record.touch.position - record.previousPosition;
        _touchList.push_back(record.touch);
    }
}

// Resets what lasts one frame. Held keys, controller values and scripted values carry over.
void InputState::ClearEdges() {
    _down.fill(false);
    _up.fill(false);
    for (auto& axis : _axes) {
        axis.down = false;
        axis.up = false;
    }
    _scrollDelta = {0, 0};
    _inputString.clear();
}

void InputState::Run(float /*deltaTime*/) {
    auto& clock = Engine::Get().time();
    // Set before the events are applied, because tap timing is measured with it.
    _now = clock.unscaledTime;
    ClearEdges();

    // Fingers that lifted last frame are gone; the others stand still until an event moves them.
    std::erase_if(_touches, [](const TouchRecord& r) { return !IsLive(r.touch); });
    for (auto& record : _touches) {
        // This is the base for deltaPosition, so it is saved before the queue can move the finger.
        record.previousPosition = record.touch.position;
        record.touch.phase = TouchPhase::Stationary;
    }
    for (auto& axis : _axes) axis.scriptedChanged = false;

    Batch batch;
    // The queue is moved out first, so the loop works on a fixed list and _queue is free for what
    // comes in meanwhile.
    std::vector<Event> queue = std::move(_queue);
    _queue.clear();
    for (const auto& event : queue) Apply(event, batch);
    // Reports that arrived while the batch was applied (none today) go after the held-back ones.
    batch.deferred.insert(batch.deferred.end(), std::make_move_iterator(_queue.begin()),
                          std::make_move_iterator(_queue.end()));
    // Held-back events come first next frame, ahead of newer reports. A tap queued whole shows
    // Began in this frame, Ended in the next, and is removed in the one after.
    _queue = std::move(batch.deferred);

    RebuildTouchList();
    UpdateButtons();
    // Unscaled time keeps the axes moving when the game's time is slowed or stopped.
    UpdateSmoothing(clock.unscaledDeltaTime);
}

}  // namespace engine
