#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform;

// A view onto content larger than itself, dragged with the pointer or scrolled with the wheel. Released
// content keeps moving and slows down (inertia); content dragged past its edge stretches with growing
// resistance and springs back (Elastic), stops at the edge (Clamped) or goes anywhere (Unrestricted). Put a
// RectMask2D on the viewport to hide what lies outside it.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // its own rectangle unless set
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // the share of the speed left after one second
    float scrollSensitivity = 1;
    EventList<Vector2> onValueChanged;  // the normalised position

    Vector2 velocity() const { return _velocity; }
    void SetVelocity(Vector2 v) { _velocity = v; }
    void StopMovement() { _velocity = Vector2(0); }
    bool dragging() const { return _dragging; }

    // 0 shows the content's left (bottom) end, 1 its right (top) end.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v);

    void Inspect(Inspector& inspector) const override;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform& view() const;
    // Content and view bounds in the view's local space.
    void Bounds(UiRect& viewBounds, UiRect& contentBounds) const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    static float RubberDelta(float overStretching, float viewSize);

    Vector2 _velocity{0, 0};
    bool _dragging = false;
    Vector2 _pointerStartLocal{0, 0};
    Vector2 _contentStartPosition{0, 0};
    Vector2 _previousPosition{0, 0};
    Vector2 _lastReported{-1, -1};
};

}  // namespace engine
