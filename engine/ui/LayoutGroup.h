#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// Arranges the children of its rectangle (active ones with a rect transform that do not ignore layout)
// inside its padding; it also reports the size its children need, so a size fitter or an enclosing group
// can size it. Children are placed from the upper-left: anchors at the parent's upper-left corner.
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    float minWidth() const override { return Totals(0).min; }
    float preferredWidth() const override { return Totals(0).preferred; }
    float flexibleWidth() const override { return Totals(0).flexible; }
    float minHeight() const override { return Totals(1).min; }
    float preferredHeight() const override { return Totals(1).preferred; }
    float flexibleHeight() const override { return Totals(1).flexible; }

    void SetLayoutHorizontal() override { SetChildren(0); }
    void SetLayoutVertical() override { SetChildren(1); }

protected:
    struct Sizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    virtual Sizes Totals(int axis) const = 0;
    virtual void SetChildren(int axis) = 0;

    std::vector<RectTransform*> Children() const;
    RectTransform& rectTransform() const;
    // Where a block of `requiredSpace` (without padding) starts along an axis for the child alignment.
    float StartOffset(int axis, float requiredSpace) const;
    float AlignmentOnAxis(int axis) const;
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    static void SetChildPositionAlongAxis(RectTransform& child, int axis, float position);
};

// A row or a column. Each child gets its preferred size (or its current size when the group does not control
// it); leftover space goes to flexible children (every child is flexible with childForceExpand).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool reverseArrangement = false;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}
    Sizes Totals(int axis) const override;
    void SetChildren(int axis) override;

private:
    Sizes ChildSizes(RectTransform& child, int axis) const;
    bool _vertical;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Cells of one size in rows and columns (the page dots, a grid of lessons).
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

protected:
    Sizes Totals(int axis) const override;
    void SetChildren(int axis) override;

private:
    void CellCounts(int childCount, int& columns, int& rows) const;
};

// Sizes its own rectangle to what its content asks (a scroll view's content growing with its rows).
class ContentSizeFitter : public Behaviour, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

private:
    void Fit(int axis);
};

}  // namespace engine
