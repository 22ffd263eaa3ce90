/*
 * Works out how much room interface elements ask for and places children inside their parent's
 * padding as a row, a column or a grid. Requests flow upward: a row or column queries the layout
 * elements on each child's object, and a nested group answers as one of them. Placement flows
 * downward: SetChildren splits the rectangle's current size and writes each child through
 * SetChildAlongAxis. Axis 0 is horizontal and axis 1 vertical throughout. Nothing is cached
 * between passes, so the horizontal pass must come first wherever a height depends on a width, as
 * in the flexible grid.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace LayoutUtility {

namespace {
// Merges one size property over the active layout elements of an object. The highest
// layoutPriority wins, and equal priorities settle on the larger value. With 40 at priority 0, 25
// at priority 1 and 30 at priority 1 the result is 30. The fallback is returned only when no
// element gives a value.
template <class Getter>
float Property(const RectTransform& rect, Getter get, float fallback) {
    float best = fallback;
    int bestPriority = -1000000;
    bool any = false;
    for (auto& c : rect.gameObject().components()) {
        auto* element = dynamic_cast<ILayoutElement*>(c.get());
        if (!element || !c->isActiveAndEnabled()) continue;
        float v = get(*element);
        // A negative value means the element has no opinion. It is skipped before its priority is
        // looked at, so it can't hide a lower-priority element that does have one.
        if (v < 0) continue;
        int priority = element->layoutPriority();
        if (!any || priority > bestPriority) {
            best = v;
            bestPriority = priority;
            any = true;
        } else if (priority == bestPriority && v > best) {
            best = v;
        }
    }
    return best;
}
}  // namespace

float GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                     : Property(
                           rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float GetPreferredSize(const RectTransform& rect, int axis) {
    float preferred = axis == 0 ? Property(
                                      rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                                : Property(
                                      rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
    // An element may state a minimum above its preferred size. Raising the result here keeps
    // preferred >= min, which the interpolation between the two in SetChildren relies on.
    return std::max(GetMinSize(rect, axis), preferred);
}

float GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : Property(
                           rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

bool TakesPartInLayout(const RectTransform& rect) {
    if (!rect.gameObject().activeInHierarchy()) return false;
    auto* element = rect.gameObject().GetComponent<LayoutElement>();
    // Only an enabled LayoutElement can opt its object out; disabling the component puts the
    // object back into the layout even with ignoreLayout set.
    return !(element && element->enabled() && element->ignoreLayout);
}

}  // namespace LayoutUtility

RectTransform& LayoutGroup::rectTransform() const {
    return static_cast<RectTransform&>(transform());
}

// Collects the participating children in hierarchy order, which is also their placement order. The
// list is rebuilt on each call, so activating or reordering children takes effect on the next
// pass.
std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform().children()) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (rt && LayoutUtility::TakesPartInLayout(*rt)) out.push_back(rt);
    }
    return out;
}

// Reads the anchor value as row * 3 + column and turns it into a fraction of the free space: 0 for
// left or top, 0.5 for the middle, 1 for right or bottom. Value 5 is column 2 of row 1, so it
// gives 1 across and 0.5 down.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
    float required = requiredSpace + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = rectTransform().size()[axis];
    // Negative when the block doesn't fit, in which case a centred block spills over both sides
    // equally. For a width of 200, padding of 10 on each side and a block of 100, the surplus is
    // 80 and a centred block starts at 10 + 40 = 50.
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    // Positions count from the parent's upper-left corner: rightward along x, downward along y.
    Vector2 anchorMin = child.anchorMin(), anchorMax = child.anchorMax();
    // Both anchors collapse onto one point of this axis, so the sizeDelta written below is the
    // child's full size whatever the parent's size. The other axis keeps its anchors, size and
    // position, which lets the two passes run separately.
    anchorMin[axis] = anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
    child.SetAnchors(anchorMin, anchorMax);
    Vector2 sizeDelta = child.sizeDelta();
    sizeDelta[axis] = size;
    child.SetSizeDelta(sizeDelta);
    Vector2 pos = child.anchoredPosition();
    // Converts the near edge into a pivot position. The y term is negated because canvas units
    // grow upward: position 10, size 40 and pivot 0.5 give 30 on x and -30 on y.
    pos[axis] =
        axis == 0 ? position + size * child.pivot()[axis] : -position - size * (1 - child.pivot()[axis]);
    child.SetAnchoredPosition(pos);
}

void LayoutGroup::SetChildPositionAlongAxis(RectTransform& child, int axis, float position) {
    SetChildAlongAxis(child, axis, position, child.sizeDelta()[axis]);
}

// Sizes of one child as the group sees them. A child the group doesn't control counts with its
// current size as both minimum and preferred, so it neither shrinks nor grows.
LayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    Sizes s;
    if (control) {
        s.min = LayoutUtility::GetMinSize(child, axis);
        s.preferred = LayoutUtility::GetPreferredSize(child, axis);
        s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        s.min = s.preferred = child.sizeDelta()[axis];
        s.flexible = 0;
    }
    // Forced expansion also applies to uncontrolled children: their cell then takes a share of the
    // surplus, while SetChildren leaves the child's own size alone and only aligns it inside the
    // cell.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

LayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Totals(int axis) const {
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    bool alongOtherAxis = _vertical != (axis == 1);
    // Starting from the padding makes an empty group report its padding alone.
    Sizes total{pad, pad, 0};
    auto children = Children();
    for (size_t i = 0; i < children.size(); ++i) {
        Sizes c = ChildSizes(*children[i], axis);
        // Across the group's direction the largest child decides; along it the children add up
        // with spacing between them. Preferred sizes 50 and 30 with spacing 10 and padding 20 give
        // 110 along the group and 70 across it.
        if (alongOtherAxis) {
            total.min = std::max(c.min + pad, total.min);
            total.preferred = std::max(c.preferred + pad, total.preferred);
            total.flexible = std::max(c.flexible, total.flexible);
        } else {
            total.min += c.min + (i > 0 ? spacing : 0);
            total.preferred += c.preferred + (i > 0 ? spacing : 0);
            total.flexible += c.flexible;
        }
    }
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetChildren(int axis) {
    auto children = Children();
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    const float size = rectTransform().size()[axis];
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOtherAxis = _vertical != (axis == 1);
    if (alongOtherAxis) {
        float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (RectTransform* child : children) {
            Sizes c = ChildSizes(*child, axis);
            // The child fills the inner space between its own limits. With 180 inside, a minimum
            // of 50 and a preferred size of 120 it gets 120, or the full 180 if it is flexible. A
            // minimum above the inner space wins, so the child then overflows.
            float required = Mathf::Clamp(inner, c.min, c.flexible > 0 ? size : c.preferred);
            float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildPositionAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }
    Sizes totals = Totals(axis);
    float pos = axis == 0 ? padding.left : padding.top;
    float flexibleMultiplier = 0;
    float surplus = size - totals.preferred;
    if (surplus > 0) {
        // With no flexible child to absorb the surplus, the whole block is shifted by the
        // alignment instead. StartOffset adds the padding itself, hence the subtraction.
        if (totals.flexible == 0) {
            pos =
                StartOffset(axis, totals.preferred - (axis == 0 ? padding.horizontal() : padding.vertical()));
        } else {
            // Surplus per unit of flexibility: 100 left over and a flexible total of 2 add 50 to a
            // child of weight 1.
            flexibleMultiplier = surplus / totals.flexible;
        }
    }
    // How far the children get from minimum towards preferred. With totals of 100 and 200 in a
    // size of 150 it is 0.5; below the total minimum it stays 0 and the children overflow. The
    // test avoids dividing by zero, and when both totals agree 0 is as good as 1.
    float minMaxLerp = 0;
    if (totals.min != totals.preferred)
        minMaxLerp = Mathf::Clamp01((size - totals.min) / (totals.preferred - totals.min));
    for (RectTransform* child : children) {
        Sizes c = ChildSizes(*child, axis);
        float childSize =
            Mathf::LerpUnclamped(c.min, c.preferred, minMaxLerp) + c.flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildPositionAlongAxis(*child, axis, pos + offsetInCell);
        }
        // Advances by the cell, not by the child's own size, so uncontrolled children keep evenly
        // computed slots.
        pos += childSize + spacing;
    }
}

namespace {
constexpr int kMostCells = 1 << 20;

// Whole cells of `step` that fit into `length`, at least one. A cell far smaller than the grid (or a NaN
// size) would give a count no int holds, so the count stops at kMostCells.
int CellsThatFit(float length, float step) {
    const float cells = std::floor((length + 0.001f) / step);
    // Negated so that NaN, which fails every comparison, also ends up as one cell and never
    // reaches the integer cast.
    if (!(cells >= 1)) return 1;
    return cells >= static_cast<float>(kMostCells) ? kMostCells : static_cast<int>(cells);
}
}  // namespace

void GridLayoutGroup::CellCounts(int childCount, int& columns, int& rows) const {
    Vector2 size = rectTransform().size();
    const int count = std::max(1, constraintCount);
    columns = rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = count;
        rows = childCount > columns ? (childCount + columns - 1) / columns : 1;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
        columns = childCount > rows ? (childCount + rows - 1) / rows : 1;
    } else {
        float stepX = cellSize.x + spacing.x;
        float stepY = cellSize.y + spacing.y;
        // n cells need only n - 1 gaps, so one spacing is added to the length before dividing by
        // cell plus gap: width 320, cells of 100 and gaps of 10 give 330 / 110 = 3. A step of zero
        // or less puts no limit on the count; SetChildren clamps it to the children present.
        columns = stepX <= 0 ? kMostCells : CellsThatFit(size.x - padding.horizontal() + spacing.x, stepX);
        rows = stepY <= 0 ? kMostCells : CellsThatFit(size.y - padding.vertical() + spacing.y, stepY);
    }
}

LayoutGroup::Sizes GridLayoutGroup::Totals(int axis) const {
    const int n = static_cast<int>(Children().size());
    const int count = std::max(1, constraintCount);
    Sizes s;
    if (axis == 0) {
        int minColumns = 1, preferredColumns = 1;
        if (constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = count;
        } else if (constraint == Constraint::FixedRowCount) {
            minColumns = preferredColumns = std::max(1, (n + count - 1) / count);
        } else {
            minColumns = 1;
            // Without a constraint the grid asks for a roughly square shape: 10 children prefer 4
            // columns, though the minimum stays at one.
            preferredColumns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
        }
        s.min = padding.horizontal() + (cellSize.x + spacing.x) * minColumns - spacing.x;
        s.preferred = padding.horizontal() + (cellSize.x + spacing.x) * preferredColumns - spacing.x;
    } else {
        int rows = 1;
        if (constraint == Constraint::FixedColumnCount) {
            rows = std::max(1, (n + count - 1) / count);
        } else if (constraint == Constraint::FixedRowCount) {
            rows = count;
        } else {
            // The row count follows from the current width, so the height reported here is right
            // only once the width has been set.
            float width = rectTransform().size().x;
            float stepX = cellSize.x + spacing.x;
            int columns = stepX <= 0 ? 1 : CellsThatFit(width - padding.horizontal() + spacing.x, stepX);
            rows = std::max(1, (n + columns - 1) / columns);
        }
        s.min = s.preferred = padding.vertical() + (cellSize.y + spacing.y) * rows - spacing.y;
    }
    s.preferred = std::max(s.min, s.preferred);
    return s;
}

void GridLayoutGroup::SetChildren(int) {
    // Cells depend on both axes at once, so both steps place them whole.
    auto children = Children();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    int columns = 1, rows = 1;
    CellCounts(n, columns, rows);
    const int cornerX = static_cast<int>(startCorner) % 2;
    // Corner values encode right as the low bit and lower as the next one, so LowerRight (3) sets
    // both flags.
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMainAxis = columns;
        // The block is measured by the cells in use, so 2 children in a 5-column grid are aligned
        // as 2 columns. The wrap length perMainAxis stays unclamped.
        actualX = Mathf::Clamp(columns, 1, n);
        actualY = Mathf::Clamp(rows, 1, (n + perMainAxis - 1) / perMainAxis);
    } else {
        perMainAxis = rows;
        actualY = Mathf::Clamp(rows, 1, n);
        actualX = Mathf::Clamp(columns, 1, (n + perMainAxis - 1) / perMainAxis);
    }
    Vector2 required(actualX * cellSize.x + (actualX - 1) * spacing.x,
                     actualY * cellSize.y + (actualY - 1) * spacing.y);
    Vector2 start(StartOffset(0, required.x), StartOffset(1, required.y));
    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis == Axis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Starting from the right mirrors the column within the used block: with 3 columns in use,
        // column 0 becomes 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(*children[i], 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChildAlongAxis(*children[i], 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

// Reads the request of the layout elements on its own object, which may include a group there, and
// leaves the rectangle untouched on an unconstrained axis.
void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    auto& rt = static_cast<RectTransform&>(transform());
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                          : LayoutUtility::GetPreferredSize(rt, axis);
    rt.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                 size);
}

}  // namespace engine
