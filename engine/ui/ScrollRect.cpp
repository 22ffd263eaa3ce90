/*
 * Scrolls a content rectangle behind a view by drag, wheel, inertia and elastic return. Pointer
 * handlers move the content directly, while LateUpdate handles motion after release, measures the
 * drag velocity and reports changes. Both rest on Bounds, which expresses view and content in the
 * view's local space, and on CalculateOffset, which tells how far a move would leave a gap.
 * _velocity links the phases: it is sampled during a drag and spent once the drag ends.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RectTransform& ScrollRect::view() const {
    if (RectTransform* v = viewport.get()) return *v;
    return static_cast<RectTransform&>(transform());
}

void ScrollRect::Bounds(UiRect& viewBounds, UiRect& contentBounds) const {
    RectTransform& v = view();
    viewBounds = v.rect();
    RectTransform* c = content.get();
    // Without content both bounds are equal, so there is no offset to correct and the normalized
    // position is zero.
    if (!c) {
        contentBounds = viewBounds;
        return;
    }
    Matrix4 toView = v.worldToLocalMatrix();
    Vector2 lo(Mathf::Infinity), hi(-Mathf::Infinity);
    for (const Vector3& corner : c->GetWorldCorners()) {
        Vector2 p(toView * Vector4(corner, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Content smaller than the view is treated as filling it, around the content's pivot.
    Vector2 size = hi - lo;
    // With a view of 300, content of 100 and pivot 1, the low edge drops by 200 and the high edge
    // stays, so short content with a top pivot rests at the top.
    Vector2 excess = viewBounds.size() - size;
    Vector2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        if (excess[a] > 0) {
            lo[a] -= excess[a] * pivot[a];
            hi[a] += excess[a] * (1 - pivot[a]);
        }
    }
    contentBounds = UiRect::MinMax(lo, hi);
}

// Returns the correction that would close the gap left after moving the content by delta, or zero
// on an axis that is covered or not scrollable. For a view of 0 to 100 and content of 0 to 300, a
// delta of 20 gives -20. Since Bounds makes the content at least as large as the view, at most one
// edge per axis can show a gap.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset(0);
    if (movementType == MovementType::Unrestricted) return offset;
    UiRect viewBounds, contentBounds;
    Bounds(viewBounds, contentBounds);
    Vector2 min = contentBounds.min() + delta;
    Vector2 max = contentBounds.max() + delta;
    if (horizontal) {
        if (min.x > viewBounds.xMin()) {
            offset.x = viewBounds.xMin() - min.x;
        } else if (max.x < viewBounds.xMax()) {
            offset.x = viewBounds.xMax() - max.x;
        }
    }
    if (vertical) {
        if (max.y < viewBounds.yMax()) {
            offset.y = viewBounds.yMax() - max.y;
        } else if (min.y > viewBounds.yMin()) {
            offset.y = viewBounds.yMin() - min.y;
        }
    }
    return offset;
}

// Damps an overshoot so that it grows ever more slowly and never reaches the view size, keeping
// its sign. Pulling 100 past the edge of a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           Mathf::Sign(overStretching);
}

// Keeps a locked axis at its current value, so callers can compute both axes freely.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) c->SetAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // Pressing stops content that is still coasting, even if no drag follows.
    _velocity = Vector2(0);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !content) return;
    // From where the press began, so the content stays under the finger once the drag threshold is passed.
    if (!view().ScreenPointToLocalPoint(eventData.pressPosition, _pointerStartLocal)) return;
    _contentStartPosition = content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!_dragging || eventData.button != PointerEventData::InputButton::Left || !content) return;
    Vector2 local;
    if (!view().ScreenPointToLocalPoint(eventData.position, local)) return;
    // Measured from the start of the drag rather than added up per event, so rounding and clamping
    // don't accumulate and the content meets the pointer again after an overshoot.
    Vector2 position = _contentStartPosition + (local - _pointerStartLocal);
    // Bounds sees the content where it is now, so the move is passed relative to the current
    // position.
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        Vector2 viewSize = view().rect().size();
        // The position has just been pulled back to the edge; subtracting the damped offset, which
        // has the opposite sign to the overshoot, lets it go past again by the smaller amount.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // The velocity is kept, since LateUpdate uses it for coasting.
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!content) return;
    Vector2 delta = eventData.scrollDelta;
    // A wheel over a view that only scrolls one way scrolls that way.
    if (vertical && !horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    // Wheel rolled away from the learner shows what lies above: the content moves down.
    Vector2 position = content->anchoredPosition() + Vector2(delta.x, -delta.y) * scrollSensitivity * 20.0f;
    // Only the clamped mode is corrected at once. Elastic content may pass the edge here and is
    // brought back by LateUpdate.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
    _velocity = Vector2(0);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2(0));
    if (!_dragging && dt > 0 && (offset != Vector2(0) || _velocity != Vector2(0))) {
        Vector2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                float speed = _velocity[a];
                // The target is the position with its gap closed. Speed is carried over between
                // frames through _velocity, so coasting runs smoothly into the spring, and speeds
                // below 1 are cut to zero so that the motion ends.
                position[a] = Mathf::SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
                if (std::abs(speed) < 1) speed = 0;
                _velocity[a] = speed;
            } else if (inertia) {
                // The rate is the share of velocity kept per second, which makes the slowdown
                // independent of frame rate: a rate of 0.25 leaves half after half a second.
                _velocity[a] *= std::pow(decelerationRate, dt);
                if (std::abs(_velocity[a]) < 1) _velocity[a] = 0;
                position[a] += _velocity[a] * dt;
            } else {
                _velocity[a] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Coasting may have carried the position past an edge within this frame, so the gap is
            // measured again for the new position.
            offset = CalculateOffset(position - c->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (_dragging && inertia && dt > 0) {
        Vector2 newVelocity = (c->anchoredPosition() - _previousPosition) / dt;
        // Blends in the latest speed, with a weight of 0.2 for a frame of 0.02 seconds. One uneven
        // frame then has little effect, and holding still before release lets the velocity fade.
        _velocity = glm::mix(_velocity, newVelocity, std::min(1.0f, dt * 10));
    }
    // Updated outside drags too, so the first sample of a drag covers one frame of movement and
    // not everything since the last drag.
    _previousPosition = c->anchoredPosition();
    Vector2 normalized = normalizedPosition();
    // Listeners hear of a change here, whatever caused it. The position setters don't notify by
    // themselves, so their effect is reported by the next LateUpdate.
    if (normalized != _lastReported) {
        _lastReported = normalized;
        onValueChanged.Invoke(normalized);
    }
}

// Ends the drag and drops the velocity, so enabling the component again doesn't resume old motion.
void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = Vector2(0);
}

// Gives 0 when the left or bottom edges meet and 1 when the right or top edges do. A view of 0 to
// 100 over content of -50 to 250 gives 50 / 200 = 0.25. Overshoot yields values outside 0 to 1.
Vector2 ScrollRect::normalizedPosition() const {
    UiRect viewBounds, contentBounds;
    Bounds(viewBounds, contentBounds);
    Vector2 out;
    for (int a = 0; a < 2; ++a) {
        float range = contentBounds.size()[a] - viewBounds.size()[a];
        // With practically nothing to scroll the division would blow up, so the result is just one
        // end or the other.
        if (range <= 0.001f) {
            out[a] = viewBounds.min()[a] > contentBounds.min()[a] + 0.001f ? 1.0f : 0.0f;
        } else {
            out[a] = (viewBounds.min()[a] - contentBounds.min()[a]) / range;
        }
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetHorizontalNormalizedPosition(position.x);
    SetVerticalNormalizedPosition(position.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    RectTransform* c = content.get();
    if (!c) return;
    UiRect viewBounds, contentBounds;
    Bounds(viewBounds, contentBounds);
    float range = contentBounds.width - viewBounds.width;
    // The inverse of normalizedPosition: 1 with a range of 200 puts the content's left edge 200
    // before the view's. The value isn't clamped, and the position is set even when horizontal
    // scrolling is off.
    float wantedMin = viewBounds.xMin() - v * range;
    Vector2 p = c->anchoredPosition();
    p.x += wantedMin - contentBounds.xMin();
    c->SetAnchoredPosition(p);
    _velocity = Vector2(0);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    RectTransform* c = content.get();
    if (!c) return;
    UiRect viewBounds, contentBounds;
    Bounds(viewBounds, contentBounds);
    float range = contentBounds.height - viewBounds.height;
    // Measured from the bottom, so 1 shows the top of the content and 0 its end.
    float wantedMin = viewBounds.yMin() - v * range;
    Vector2 p = c->anchoredPosition();
    p.y += wantedMin - contentBounds.yMin();
    c->SetAnchoredPosition(p);
    _velocity = Vector2(0);
}

void ScrollRect::Inspect(Inspector& inspector) const {
    inspector.Field("normalizedPosition", normalizedPosition());
    inspector.Field("velocity", _velocity);
    inspector.Field("dragging", _dragging);
}

}  // namespace engine
