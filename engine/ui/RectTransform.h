#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;

// The transform of an interface object: a rectangle placed inside its parent's rectangle by anchors
// (fractions of the parent, lower-left 0,0 to upper-right 1,1), a pivot (a fraction of its own size), a
// position of the pivot relative to the anchors and a size added to the anchors' span. Canvas units grow
// rightward and upward; a root canvas maps them onto screen pixels (see UiSystem.h). Rotation about the
// screen axis (localRotation about z, positive counter-clockwise) and local scale apply around the pivot, as
// for any transform.
//
// The placement is written into the transform's local position whenever it is read, so world queries and
// children stay right after the parent resizes. Code that moves the object through the plain transform
// (SetLocalPosition, SetPosition, SetParent) moves its anchored position by the same amount.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 v);
    // Both anchors at once (a stretched panel: SetAnchors({0,0}, {1,1})).
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return _pivot; }
    void SetPivot(Vector2 v);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 v);
    // The lower-left corner relative to the lower-left anchor, and the upper-right corner relative to the
    // upper-right anchor.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);

    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one edge of the parent, `inset` from it, with the given size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Stretches over the whole parent with no margins.
    void Stretch();

    // The rectangle in its own canvas units, relative to the pivot.
    UiRect rect() const;
    Vector2 size() const { return ComputeSize(); }
    // Corners in local space and in canvas world space (which, under a root canvas, is screen pixels from
    // the bottom-left corner): lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // The bounds of the rectangle in screen pixels (origin bottom-left, as Input reports positions).
    UiRect ScreenRect() const;
    // The centre of the rectangle in screen pixels (origin bottom-left).
    Vector2 ScreenCenter() const;
    // Whether a screen pixel (origin bottom-left) falls inside the rectangle, rotation and scale included.
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // The local point (relative to the pivot) under a screen pixel; false when the rectangle is seen edge-on.
    bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const;
    // The parent's rect transform, or none when the parent is a plain transform.
    RectTransform* parentRect() const;

    // Writes the placement into the local position now (the interface does this for every object each frame).
    void Sync();
    // Syncs every rect ancestor from the top down, then this one.
    void SyncChain();

private:
    friend class Canvas;
    Vector2 ComputeSize() const;
    void AbsorbExternalMove();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0, 0};
    Vector2 _sizeDelta{100, 100};
    Vector3 _written{0, 0, 0};   // the local position last written by Sync
    Ref<Canvas> _drivingCanvas;  // a root canvas that sizes this rectangle to the screen
};

}  // namespace engine
