/*
 * Places a rectangle within its parent from anchors, pivot, position and size, and converts
 * between its local space and the screen. Setters first absorb any move made through the plain
 * transform, then change their field and call Sync, which writes the resulting local position and
 * remembers it in _written. That remembered value is how a later outside move is recognised. Sizes
 * are computed on demand up the parent chain, so they follow a resized parent at once, whereas
 * positions need a Sync. World and screen queries therefore run SyncChain first.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void RectTransform::SetAnchorMin(Vector2 v) {
    AbsorbExternalMove();
    _anchorMin = v;
    Sync();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    AbsorbExternalMove();
    _anchorMax = v;
    Sync();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    AbsorbExternalMove();
    _anchorMin = min;
    _anchorMax = max;
    Sync();
}
void RectTransform::SetPivot(Vector2 v) {
    AbsorbExternalMove();
    _pivot = v;
    Sync();
}
// Includes an outside move that hasn't been absorbed yet, without storing it: a stored x of 10,
// written at 30 and now found at 35, reads as 15.
Vector2 RectTransform::anchoredPosition() const {
    Vector3 local = localPosition();
    return _anchoredPosition + Vector2(local.x - _written.x, local.y - _written.y);
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    // The order matters: a pending outside move absorbed after the assignment would be added on
    // top of the requested position.
    AbsorbExternalMove();
    _anchoredPosition = v;
    Sync();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    AbsorbExternalMove();
    _sizeDelta = v;
    Sync();
}
Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - _sizeDelta * _pivot;
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + _sizeDelta * (Vector2(1) - _pivot);
}
// Moves the lower-left corner and keeps the upper-right one. For width 100, pivot 0.5 and position
// 0, changing offsetMin.x from -50 to -30 gives width 80 and position 10, so offsetMax.x is still
// 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    AbsorbExternalMove();
    Vector2 offset = v - offsetMin();
    _sizeDelta -= offset;
    _anchoredPosition += offset * (Vector2(1) - _pivot);
    Sync();
}
void RectTransform::SetOffsetMax(Vector2 v) {
    AbsorbExternalMove();
    Vector2 offset = v - offsetMax();
    _sizeDelta += offset;
    _anchoredPosition += offset * _pivot;
    Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    AbsorbExternalMove();
    int a = static_cast<int>(axis);
    RectTransform* parent = parentRect();
    float parentSize = parent ? parent->ComputeSize()[a] : 0.0f;
    // Solves the ComputeSize formula for sizeDelta: a size of 300 under a parent of 400 with
    // anchors 0 and 1 stores -100. Without a rect parent the span counts as zero and sizeDelta is
    // the size.
    _sizeDelta[a] = size - parentSize * (_anchorMax[a] - _anchorMin[a]);
    Sync();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    AbsorbExternalMove();
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool farEdge = edge == Edge::Top || edge == Edge::Right;
    float anchor = farEdge ? 1.0f : 0.0f;
    _anchorMin[axis] = anchor;
    _anchorMax[axis] = anchor;
    _sizeDelta[axis] = size;
    // Places the pivot, not the edge. Right edge, inset 10, size 50 and pivot 0.5 give -10 - 25 =
    // -35 from the right anchor.
    _anchoredPosition[axis] = farEdge ? -inset - size * (1 - _pivot[axis]) : inset + size * _pivot[axis];
    Sync();
}

void RectTransform::Stretch() {
    AbsorbExternalMove();
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _sizeDelta = {0, 0};
    _anchoredPosition = {0, 0};
    Sync();
}

RectTransform* RectTransform::parentRect() const {
    return dynamic_cast<RectTransform*>(parent());
}

Vector2 RectTransform::ComputeSize() const {
    // A root canvas takes its size from the screen, so the recursion ends here and anchors and
    // sizeDelta are ignored.
    if (Canvas* canvas = _drivingCanvas.get(); canvas && canvas->isRootCanvas()) {
        return UiSystem::screenSize() / canvas->scaleFactor();
    }
    RectTransform* parent = parentRect();
    Vector2 parentSize = parent ? parent->ComputeSize() : Vector2(0);
    return parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
}

UiRect RectTransform::rect() const {
    Vector2 s = ComputeSize();
    return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
}

void RectTransform::AbsorbExternalMove() {
    Vector3 local = localPosition();
    // An exact comparison is enough because _written holds the very value that was set. A change
    // in z alone updates _written but leaves the anchored position as it is.
    if (local != _written) {
        _anchoredPosition += Vector2(local.x - _written.x, local.y - _written.y);
        _written = local;
    }
}

void RectTransform::Sync() {
    AbsorbExternalMove();
    if (Canvas* canvas = _drivingCanvas.get(); canvas && canvas->isRootCanvas()) {
        // A root canvas covers the screen: its centre sits on the screen's centre and one canvas unit is
        // scaleFactor pixels.
        Vector2 screen = UiSystem::screenSize();
        float scale = canvas->scaleFactor();
        _anchorMin = _anchorMax = Vector2(0);
        _pivot = Vector2(0.5f);
        _sizeDelta = screen / scale;
        SetPosition(Vector3(screen * 0.5f, 0));
        SetRotation(Quat::identity);
        Vector3 parentScale = parent() ? parent()->lossyScale() : Vector3(1);
        // Dividing by the parent's scale cancels it out; a scale of almost zero is replaced by 1
        // to avoid an infinite result.
        auto safe = [](float v) { return std::abs(v) > 1e-12f ? v : 1.0f; };
        SetLocalScale(
            Vector3(scale / safe(parentScale.x), scale / safe(parentScale.y), 1 / safe(parentScale.z)));
        // Recording the position keeps the next AbsorbExternalMove from taking this placement for
        // an outside move.
        _written = localPosition();
        _anchoredPosition = Vector2(_written);
        return;
    }
    Vector2 anchorReference{0, 0};
    if (RectTransform* parent = parentRect()) {
        UiRect p = parent->rect();
        // The parent's rect is relative to its pivot, which is the origin of the child's local
        // space. The reference lies between the anchors at the pivot's fraction: a centred parent
        // 400 wide starts at -200, so anchors 0 and 1 with pivot 0.5 give 0.
        anchorReference = p.position() + p.size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
    }
    Vector3 local = localPosition();
    Vector3 placed(anchorReference + _anchoredPosition, local.z);
    SetLocalPosition(placed);
    _written = placed;
}

void RectTransform::SyncChain() {
    std::vector<RectTransform*> chain;
    for (RectTransform* r = this; r; r = r->parentRect()) chain.push_back(r);
    // Parents go first because a root canvas may reset its pivot in Sync, and its children's
    // placement reads that pivot.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    UiRect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const_cast<RectTransform*>(this)->SyncChain();
    Matrix4 m = localToWorldMatrix();
    auto corners = GetLocalCorners();
    for (auto& c : corners) c = Vector3(m * Vector4(c, 1));
    return corners;
}

// The axis-aligned bounds of the four projected corners, so a rotated rectangle yields a larger
// box than itself.
UiRect RectTransform::ScreenRect() const {
    auto corners = GetWorldCorners();
    Vector2 lo(Mathf::Infinity), hi(-Mathf::Infinity);
    for (auto& c : corners) {
        Vector2 s = UiSystem::WorldToScreen(c);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return UiRect::MinMax(lo, hi);
}

Vector2 RectTransform::ScreenCenter() const {
    const_cast<RectTransform*>(this)->SyncChain();
    Vector2 c = rect().center();
    return UiSystem::WorldToScreen(Vector3(localToWorldMatrix() * Vector4(c, 0, 1)));
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const {
    const_cast<RectTransform*>(this)->SyncChain();
    // The point is a ray along the screen's normal; intersect it with the rectangle's plane.
    Matrix4 toLocal = worldToLocalMatrix();
    Vector3 world = UiSystem::ScreenToWorld(screenPoint);
    Vector3 origin = Vector3(toLocal * Vector4(world, 1));
    // The zero w leaves translation out, as this is a direction rather than a point.
    Vector3 dir = Vector3(toLocal * Vector4(0, 0, 1, 0));
    if (std::abs(dir.z) < 1e-6f) return false;
    // Solves origin.z + t * dir.z = 0. The check above rules out a ray parallel to the plane, and
    // in that case localPoint is left unwritten.
    float t = -origin.z / dir.z;
    Vector3 hit = origin + dir * t;
    localPoint = Vector2(hit);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    return ScreenPointToLocalPoint(screenPoint, local) && rect().Contains(local);
}

}  // namespace engine
