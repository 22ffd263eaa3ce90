/*
 * Maps pointer drags and arrow keys to a value in a range and shows that value by moving anchors.
 * Input arrives as a position along the slide area or as a key step, goes through SetValue to Set,
 * and there is clamped, stored, drawn and reported, in that order. Drawing works from the
 * normalised value, 0 at _minValue and 1 at _maxValue, with the direction reduced to an axis index
 * and a flag for running backwards. A press stores _grabOffset, which the drags that follow
 * subtract.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The result indexes a Vector2: 0 picks x, 1 picks y.
int Slider::axis() const {
    return (_direction == Direction::LeftToRight || _direction == Direction::RightToLeft) ? 0 : 1;
}
bool Slider::reversed() const {
    return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
}

float Slider::ClampValue(float v) const {
    // NaN would pass through comparisons unnoticed, so a value that is not finite becomes the
    // minimum before the clamp.
    if (!std::isfinite(v)) v = _minValue;
    // Sorted so that the clamp also works when the minimum is set above the maximum.
    float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (_wholeNumbers) v = std::round(v);
    return v;
}

float Slider::value() const {
    return ClampValue(_value);
}

void Slider::Set(float v, bool notify) {
    float next = ClampValue(v);
    if (next == _value) {
        // The picture can be out of date though the value is not: raising the maximum from 10 to
        // 20 leaves a value of 5 alone but moves the handle from 0.5 to 0.25.
        UpdateVisuals();
        return;
    }
    _value = next;
    UpdateVisuals();
    // Raised last, so a listener sees the new value already stored and drawn.
    if (notify) onValueChanged.Invoke(_value);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetDirection(Direction d) {
    _direction = d;
    UpdateVisuals();
}
void Slider::SetMinValue(float v) {
    _minValue = v;
    Set(_value, true);
}
void Slider::SetMaxValue(float v) {
    _maxValue = v;
    Set(_value, true);
}
void Slider::SetWholeNumbers(bool v) {
    _wholeNumbers = v;
    Set(_value, true);
}

float Slider::normalizedValue() const {
    // An empty range has no length to divide by; the slider then shows its start.
    if (Mathf::Approximately(_minValue, _maxValue)) return 0;
    return Mathf::InverseLerp(_minValue, _maxValue, value());
}

void Slider::SetNormalizedValue(float v) {
    SetValue(Mathf::Lerp(_minValue, _maxValue, v));
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 anchorMin(0, 0), anchorMax(1, 1);
        auto* image = fill->gameObject().GetComponent<Image>();
        if (image && image->type == Image::Type::Filled) {
            // A filled image cuts itself to the value, so its rectangle keeps the full area.
            image->SetFillAmount(n);
        } else if (reversed()) {
            // Running backwards, the fill grows from the far edge: a value of 0.25 spans 0.75 to
            // 1.
            anchorMin[a] = 1 - n;
        } else {
            anchorMax[a] = n;
        }
        fill->SetAnchors(anchorMin, anchorMax);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 anchorMin(0, 0), anchorMax(1, 1);
        float at = reversed() ? 1 - n : n;
        anchorMin[a] = anchorMax[a] = at;
        handle->SetAnchors(anchorMin, anchorMax);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the stored value into range without raising onValueChanged.
    _value = ClampValue(_value);
    UpdateVisuals();
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
    return isActiveAndEnabled() && IsInteractable() &&
           eventData.button == PointerEventData::InputButton::Left;
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    Selectable::OnPointerDown(eventData);
    // Cleared first, so that a press away from the handle puts the handle's centre under the
    // pointer.
    _grabOffset = Vector2(0);
    RectTransform* handle = handleRect.get();
    if (handle && handle->ContainsScreenPoint(eventData.position)) {
        Vector2 local;
        if (handle->ScreenPointToLocalPoint(eventData.position, local))
            _grabOffset = local - handle->rect().center();
    } else {
        UpdateDrag(eventData);
    }
    onPointerDown.Invoke();
}

void Slider::OnPointerUp(PointerEventData& eventData) {
    // Read before the base class clears it. A press that OnPointerDown refused never set it, so
    // pressing and releasing a disabled slider raises neither event.
    bool wasDown = isPointerDown();
    Selectable::OnPointerUp(eventData);
    if (wasDown) onPointerUp.Invoke();
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    UpdateDrag(eventData);
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The value follows the pointer across the handle's slide area, or the fill's area without a handle.
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.get()) area = h->parentRect();
    if (!area) {
        if (RectTransform* f = fillRect.get()) area = f->parentRect();
    }
    if (!area) area = &rectTransform();
    UiRect r = area->rect();
    const int a = axis();
    if (r.size()[a] <= 0) return;
    Vector2 local;
    if (!area->ScreenPointToLocalPoint(eventData.position, local)) return;
    // In an area 200 wide, a pointer 150 from the start that holds the handle 10 past its centre
    // gives (150 - 10) / 200 = 0.7, or 0.3 when reversed.
    float t = Mathf::Clamp01((local - r.position() - _grabOffset)[a] / r.size()[a]);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnMove(AxisEventData& eventData) {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        Selectable::OnMove(eventData);
        return;
    }
    float along = eventData.moveVector[axis()];
    // A move across the slider's axis is not a value change, so the base class uses it to pass the
    // focus on.
    if (along == 0) {
        Selectable::OnMove(eventData);
        return;
    }
    // One unit for whole numbers, otherwise a tenth of the range: from 0 to 1, a move of +1 along
    // the axis adds 0.1, or takes it away when reversed.
    float step = _wholeNumbers ? 1.0f : (_maxValue - _minValue) * 0.1f;
    float sign = reversed() ? -1.0f : 1.0f;
    SetValue(value() + along * sign * step);
    eventData.Use();
}

void Slider::Inspect(Inspector& inspector) const {
    inspector.Field("value", value());
    inspector.Field("interactable", IsInteractable());
}

}  // namespace engine
