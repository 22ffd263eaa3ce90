#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A value between minValue and maxValue set by dragging a handle. The fill rectangle grows from the start
// edge to the value (a filled Image under it is filled instead); the handle sits at the value inside its
// parent (the slide area). A press away from the handle jumps the value there; a press on the handle keeps
// the grip where the finger took it. `onPointerDown` and `onPointerUp` report the learner taking and
// letting go of the control (the rudder springs back once it is let go).
class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    EventList<float> onValueChanged;
    EventList<> onPointerDown;
    EventList<> onPointerUp;

    Direction direction() const { return _direction; }
    void SetDirection(Direction d);
    float minValue() const { return _minValue; }
    void SetMinValue(float v);
    float maxValue() const { return _maxValue; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool v);

    float value() const;
    // Clamps (and rounds for whole numbers); raises onValueChanged when the value changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    // Places the fill and the handle for the current value.
    void UpdateVisuals();

    void OnEnable() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnMove(AxisEventData& eventData) override;
    void Inspect(Inspector& inspector) const override;

private:
    int axis() const;
    bool reversed() const;
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateDrag(const PointerEventData& eventData);
    bool MayDrag(const PointerEventData& eventData) const;

    Direction _direction = Direction::LeftToRight;
    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
    float _value = 0;
    Vector2 _grabOffset{0, 0};
};

}  // namespace engine
