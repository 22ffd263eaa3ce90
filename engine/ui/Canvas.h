#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform;
class GameObject;
class CanvasGroupRegistry;

// The root of an interface tree, drawn over the 3D view. A root canvas covers the screen: its rectangle is
// the screen size divided by the scale factor, so one canvas unit is `scaleFactor` pixels. Canvases draw in
// order of `sortingOrder` (higher on top), ties in the order they were found; a nested canvas draws in
// place with its parent unless it sets `overrideSorting`, in which case it sorts as its own root.
class Canvas : public Behaviour {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;
    // Drawn only into pictures asked of CanvasPictures (a certificate), never on the screen, and never
    // hit by the pointer.
    bool offscreenOnly = false;

    RectTransform& rectTransform() const;
    // No enabled canvas above it.
    bool isRootCanvas() const;
    // The topmost enabled canvas at or above this one.
    Canvas& rootCanvas() const;
    // Pixels per canvas unit, from the root's CanvasScaler (1 without one).
    float scaleFactor() const;
    // The screen rectangle the root covers, in pixels.
    UiRect pixelRect() const;

    void Awake() override;
    void OnDestroy() override;
};

// Chooses a root canvas's scale factor. With ScaleWithScreenSize the canvas keeps the reference resolution's
// layout on any screen: MatchWidthOrHeight blends between fitting the width (0) and the height (1) in
// logarithmic space, Expand keeps the whole reference area visible, Shrink fills the screen with it.
class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;  // for ConstantPixelSize
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;
    // With ScaleWithScreenSize, the canvas never gets narrower or lower than this (canvas units; 0 for no
    // limit): on a screen of another shape, an upright tablet say, the scale drops until the layout fits.
    Vector2 minimumCanvasSize{0, 0};

    float ComputeScaleFactor(Vector2 screenSize) const;
};

// Switches a whole subtree: its alpha multiplies every graphic below, `interactable` false makes every
// widget below ignore the learner (while still catching the pointer, so nothing behind reacts), and
// `blocksRaycasts` false lets the pointer pass through the subtree.
class CanvasGroup : public Behaviour {
public:
    CanvasGroup();
    ~CanvasGroup() override;

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Whether the groups above `object` (itself included) let its widgets react.
    static bool AllowsInteraction(const GameObject& object);
    // The product of the alphas of the groups above `object` (itself included).
    static float EffectiveAlpha(const GameObject& object);
    // The nearest enabled group at or above `object`, or none.
    static CanvasGroup* Nearest(const GameObject& object);

    void OnDestroy() override;
    void Inspect(Inspector& inspector) const override;

private:
    // Shared with the interface, so a group outliving it (at the engine's end) still leaves cleanly.
    std::shared_ptr<CanvasGroupRegistry> _registry;
};

}  // namespace engine
