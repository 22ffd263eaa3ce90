/*
 * Answers the game's input questions by passing them to the running engine's InputState, and gives
 * a neutral value when no engine exists. Calls fetch the state anew instead of keeping a pointer,
 * so they follow the engine as it comes and goes. The values change when InputState runs its
 * frame; nothing is stored here.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/input/InputState.h"

namespace engine {
namespace {

// Asks whether an engine exists first, because InputState::Current goes through Engine::Get.
// Callers must handle the null.
InputState* State() {
    return Engine::Exists() ? &InputState::Current() : nullptr;
}

// Takes the reader as a member pointer so that held, down and up share the same checks: a button
// number without a key reads false, as does a missing engine.
bool MouseKey(int button, bool (InputState::*read)(KeyCode) const) {
    auto key = MouseButtonKey(button);
    InputState* state = State();
    return key && state && (state->*read)(*key);
}

}  // namespace

float Input::GetAxis(std::string_view name) {
    InputState* state = State();
    return state ? state->Axis(name) : 0.0f;
}

float Input::GetAxisRaw(std::string_view name) {
    InputState* state = State();
    return state ? state->AxisRaw(name) : 0.0f;
}

bool Input::GetButton(std::string_view name) {
    InputState* state = State();
    return state && state->Button(name);
}

bool Input::GetButtonDown(std::string_view name) {
    InputState* state = State();
    return state && state->ButtonDown(name);
}

bool Input::GetButtonUp(std::string_view name) {
    InputState* state = State();
    return state && state->ButtonUp(name);
}

// KeyCode::Count marks the end of the codes and is not a key, so it is turned away before it
// reaches the state.
bool Input::GetKey(KeyCode key) {
    InputState* state = State();
    return state && key != KeyCode::Count && state->Key(key);
}

bool Input::GetKeyDown(KeyCode key) {
    InputState* state = State();
    return state && key != KeyCode::Count && state->KeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    InputState* state = State();
    return state && key != KeyCode::Count && state->KeyUp(key);
}

bool Input::GetMouseButton(int button) {
    return MouseKey(button, &InputState::Key);
}
bool Input::GetMouseButtonDown(int button) {
    return MouseKey(button, &InputState::KeyDown);
}
bool Input::GetMouseButtonUp(int button) {
    return MouseKey(button, &InputState::KeyUp);
}

bool Input::anyKey() {
    InputState* state = State();
    return state && state->anyKey();
}

bool Input::anyKeyDown() {
    InputState* state = State();
    return state && state->anyKeyDown();
}

Vector2 Input::mousePosition() {
    InputState* state = State();
    return state ? state->mousePosition() : Vector2{0, 0};
}

Vector2 Input::mouseScrollDelta() {
    InputState* state = State();
    return state ? state->mouseScrollDelta() : Vector2{0, 0};
}

// The result is a view and owns no text, so copy it to keep it beyond the frame.
std::string_view Input::inputString() {
    InputState* state = State();
    return state ? std::string_view(state->inputString()) : std::string_view();
}

int Input::touchCount() {
    InputState* state = State();
    return state ? static_cast<int>(state->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    InputState* state = State();
    // The null test comes first so that touches() is asked of an existing state. With 2 touches
    // the valid indices are 0 and 1; index 2 is logged and gives a default Touch.
    if (!state || index < 0 || index >= static_cast<int>(state->touches().size())) {
        Log::Error("Input.GetTouch(" + std::to_string(index) +
                   ") is out of range: " + std::to_string(touchCount()) + " touches this frame");
        return Touch{};
    }
    return state->touches()[static_cast<size_t>(index)];
}

std::vector<Touch> Input::touches() {
    InputState* state = State();
    return state ? state->touches() : std::vector<Touch>{};
}

// Without an engine the query is dropped, so it has to be installed after the engine exists.
void Input::SetPointerOverUIQuery(std::function<bool(int)> query) {
    if (InputState* state = State()) state->SetPointerOverUIQuery(std::move(query));
}

bool Input::IsPointerOverUI(int pointerOrFingerId) {
    InputState* state = State();
    return state && state->IsPointerOverUI(pointerOrFingerId);
}

void Input::ResetInputAxes() {
    if (InputState* state = State()) state->ResetAxes();
}

}  // namespace engine
