#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class RectTransform;

// Something that tells layout groups how big it wants to be along each axis. A value below 0 means "no
// opinion"; among components on one object the highest layoutPriority with an opinion wins, ties take the
// largest value.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

// Something that places and sizes rectangles: itself (a size fitter) or its children (a layout group). The
// layout pass calls every controller's horizontal step, top-down, then every vertical step, so heights
// may depend on the widths just given (wrapped text).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller that sizes its own rectangle (a size fitter); it runs before the groups on the same object.
class ILayoutSelfController : public ILayoutController {};

// Overrides the sizes a layout group would use for this object, or takes it out of the layout.
class LayoutElement : public Behaviour, public ILayoutElement {
public:
    bool ignoreLayout = false;

    float minWidth() const override { return _minWidth; }
    void SetMinWidth(float v) { _minWidth = v; }
    float preferredWidth() const override { return _preferredWidth; }
    void SetPreferredWidth(float v) { _preferredWidth = v; }
    float flexibleWidth() const override { return _flexibleWidth; }
    void SetFlexibleWidth(float v) { _flexibleWidth = v; }
    float minHeight() const override { return _minHeight; }
    void SetMinHeight(float v) { _minHeight = v; }
    float preferredHeight() const override { return _preferredHeight; }
    void SetPreferredHeight(float v) { _preferredHeight = v; }
    float flexibleHeight() const override { return _flexibleHeight; }
    void SetFlexibleHeight(float v) { _flexibleHeight = v; }
    int layoutPriority() const override { return _layoutPriority; }
    void SetLayoutPriority(int v) { _layoutPriority = v; }

private:
    float _minWidth = -1;
    float _preferredWidth = -1;
    float _flexibleWidth = -1;
    float _minHeight = -1;
    float _preferredHeight = -1;
    float _flexibleHeight = -1;
    int _layoutPriority = 1;
};

namespace LayoutUtility {
// axis 0 = horizontal, 1 = vertical.
float GetMinSize(const RectTransform& rect, int axis);
// Never below the minimum.
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
// Children a layout group arranges: active, with a rect transform, not ignoring layout.
bool TakesPartInLayout(const RectTransform& rect);
}  // namespace LayoutUtility

}  // namespace engine
