/*
 * Drives a slider from keys, an axis or the pointer, snaps it to zones and keeps coupled sliders
 * equal. Each frame Update turns held keys into a smoothed input value, moves the slider by it,
 * then snaps, clicks and places the handle, and last lets Couple copy the leader's value. The
 * leader is the static firstActiveSlider, shared by all instances, so there is one coupled group
 * at a time.
 */
#include "game/ui/course/SnapzoneSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/SoundtrackManager.h"

void SnapzoneSlider::Awake() {
    _slider = GetComponent<engine::Slider>();
    if (_slider) {
        // The listeners hold a Ref and test it, so a pointer event arriving after this component
        // is gone does nothing.
        engine::Ref<SnapzoneSlider> self = this;
        _slider->onPointerDown.AddListener([self] {
            if (self) self->OnPointerDown();
        });
        _slider->onPointerUp.AddListener([self] {
            if (self) self->OnPointerUp();
        });
    }
    _audio = GetComponent<engine::AudioSource>();
    if (!_audio) _audio = &gameObject().AddComponent<engine::AudioSource>();
}

void SnapzoneSlider::Start() {
    // The starting value is snapped without a click.
    ApplySnapZones(false);
}

void SnapzoneSlider::SetSync(bool value) {
    _sync = value;
    // The lead must be given up here: Couple returns early without sync, so it would not be
    // released there and no other lever could take it.
    if (!value && firstActiveSlider.get() == this) firstActiveSlider = nullptr;
}

void SnapzoneSlider::OnDestroy() {
    if (firstActiveSlider.get() == this) firstActiveSlider = nullptr;
}

void SnapzoneSlider::ReadKeys() {
    // A paused game takes no keys: the levers stay where they were.
    if (engine::Time::timeScale() == 0) return;
    auto held = [](const std::vector<engine::KeyCode>& keys) {
        return std::any_of(keys.begin(), keys.end(),
                           [](engine::KeyCode k) { return engine::Input::GetKey(k); });
    };
    _axisValue = inputAxis.empty() ? 0.0f : engine::Input::GetAxis(inputAxis);
    _hasPositiveKeyboardInput = held(positiveKeys) || _axisValue > 0;
    _hasNegativeKeyboardInput = held(negativeKeys) || _axisValue < 0;
}

// One direction held moves the input value towards maxInput or minInput at the sensitivity rate;
// neither or both lets it fall to 0 at the graivty rate. An axis at 0.5 aims for half of the
// limit. At the default 1000 per second a frame of 0.02 s allows a step of 20, so the target is
// reached at once.
void SnapzoneSlider::MoveInput(float dt) {
    if (maxInput < minInput) std::swap(maxInput, minInput);
    float target = 0;
    float rate = graivty;
    if (_hasPositiveKeyboardInput != _hasNegativeKeyboardInput) {
        // A stick pushed part way moves the lever part as fast as a key.
        const float share = _axisValue != 0 ? std::fabs(_axisValue) : 1.0f;
        target = (_hasPositiveKeyboardInput ? maxInput : minInput) * share;
        rate = sensitivity;
    }
    _inputValue = engine::Mathf::MoveTowards(_inputValue, target, rate * dt);
}

// The sign of the input value picks the end to move to, its size is the speed in slider units per
// second: 0.5 over 0.02 s moves the slider by 0.01.
void SnapzoneSlider::MoveSlider(float dt) {
    engine::Slider* s = _slider.get();
    if (!s || !s->isActiveAndEnabled() || !s->IsInteractable() || _inputValue == 0) return;
    const float goal = _inputValue > 0 ? s->maxValue() : s->minValue();
    s->SetValue(engine::Mathf::MoveTowards(s->value(), goal, std::fabs(_inputValue) * dt));
}

void SnapzoneSlider::ShowHandle(bool active) {
    if (activeGraphic) activeGraphic->SetEnabled(active);
    if (idleGraphic) idleGraphic->SetEnabled(!active);
}

// Finds the zone that holds the value, or -1 for none. Where zones overlap, a lever coming from
// outside takes the last match, one already in a zone the nearest centre. With zones 0 ± 0.3 and
// 0.5 ± 0.3, a value of 0.22 first gives the second zone; if input holds it there, the next pass
// gives the first (0.22 against 0.28).
void SnapzoneSlider::ApplySnapZones(bool allowClick) {
    engine::Slider* s = _slider.get();
    if (!s) return;
    const float value = s->value();
    int chosen = -1;
    float nearest = 0;
    for (int i = 0; i < static_cast<int>(snapZones.size()); ++i) {
        const SnapZone& zone = snapZones[static_cast<std::size_t>(i)];
        if (value < zone.center - zone.range || value > zone.center + zone.range) continue;
        if (_currentSnapZone < 0) {
            chosen = i;  // the last candidate in order
        } else {
            const float distance = std::fabs(value - zone.center);
            if (chosen < 0 || distance < nearest) {
                chosen = i;
                nearest = distance;
            }
        }
    }
    // In a coupled group only the leader clicks, so one move makes one sound. This runs before
    // Couple drops the lead, so the click on release is still heard.
    const bool clicksAllowed = !_sync || firstActiveSlider.get() == this;
    // Leaving a zone counts as a change too and clicks.
    if (allowClick && clicksAllowed && snapAudioClip && _audio && chosen != _currentSnapZone) {
        const float effects =
            SoundtrackManager::existingInstance() ? SoundtrackManager::instance().SFXVolume() : 1;
        _audio->PlayOneShot(snapAudioClip, snapVolume * effects);
    }
    _currentSnapZone = chosen;
    // Snapping waits for the input to end; otherwise the zone would pull the lever back every
    // frame.
    if (chosen >= 0 && !hasInput()) s->SetValue(snapZones[static_cast<std::size_t>(chosen)].center);
    PlaceVisibleHandle();
}

void SnapzoneSlider::PlaceVisibleHandle() {
    engine::Slider* s = _slider.get();
    if (!s || !visibleHandle) return;
    const float span = s->maxValue() - s->minValue();
    // On a slider from -1 to 1 a value of 0.5 gives 1.5 / 2 = 0.75, or 0.25 when the direction is
    // reversed. An empty range gives 0 instead of a division by zero.
    float f = span != 0 ? (s->value() - s->minValue()) / span : 0.0f;
    using D = engine::Slider::Direction;
    // A slider running right to left or top to bottom puts its minimum at the far end.
    if (s->direction() == D::RightToLeft || s->direction() == D::TopToBottom) f = 1 - f;
    const bool horizontal = s->direction() == D::LeftToRight || s->direction() == D::RightToLeft;
    const engine::Vector2 anchor = horizontal ? engine::Vector2(f, 0.5f) : engine::Vector2(0.5f, f);
    visibleHandle->SetAnchors(anchor, anchor);
}

// The first synced lever with input takes the lead while nobody has it, and gives it up when its
// input ends. The others copy its value.
void SnapzoneSlider::Couple() {
    if (!_sync) return;
    if (hasInput() && !firstActiveSlider) firstActiveSlider = this;
    if (firstActiveSlider.get() == this && !hasInput()) firstActiveSlider = nullptr;
    SnapzoneSlider* first = firstActiveSlider.get();
    if (!first || first == this || !first->_sync || !first->_slider || !_slider) return;
    _slider->SetValue(first->_slider->value());
    ShowHandle(true);
    // When the leader is dragged by pointer, the follower's handle is placed by its own next
    // ApplySnapZones.
    if (first->_hasPositiveKeyboardInput || first->_hasNegativeKeyboardInput) PlaceVisibleHandle();
    // A follower's own input is dropped, so it does not build up against the copied value.
    _inputValue = 0;
}

void SnapzoneSlider::Update() {
    const float dt = engine::Time::deltaTime();
    // Cleared before ReadKeys, which returns early in a paused game and would otherwise leave old
    // keys held.
    _hasPositiveKeyboardInput = false;
    _hasNegativeKeyboardInput = false;
    _axisValue = 0;
    ReadKeys();
    MoveInput(dt);
    MoveSlider(dt);
    ShowHandle(hasInput());
    ApplySnapZones(true);
    Couple();
    if (resetKey != engine::KeyCode::None && engine::Input::GetKeyDown(resetKey)) _inputValue = 0;
}

void SnapzoneSlider::Inspect(engine::Inspector& inspector) const {
    inspector.Field("inputValue", _inputValue);
    inspector.Field("currentSnapZone", _currentSnapZone);
    inspector.Field("hasInput", hasInput());
    inspector.Field("sync", _sync);
    inspector.Field("firstActive", firstActiveSlider.get() == this);
}
