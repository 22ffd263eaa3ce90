#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/platform/Screen.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
}  // namespace engine

// Keeps panels clear of a phone's notch and rounded corners: each panel in `safeAreaTransforms` is anchored
// to the screen's safe area (its left and right edges only, with `ignoreVertical`, so a landscape phone keeps
// the full height). The first live instance also watches the screen and tells the game when the phone turns
// or the window changes size; the safe area is fitted again whenever it changes.
//
// The registry and the watch belong to the running engine, not to the program, so one run never sees
// another's panels.
class MobileSafeArea : public engine::Behaviour {
public:
    bool ignoreVertical = true;
    engine::Ref<engine::Canvas> canvas;                // the enclosing canvas, taken when created
    engine::Ref<engine::RectTransform> rectTransform;  // its own panel
    std::vector<engine::Ref<engine::RectTransform>> safeAreaTransforms;

    // Every live instance, the first to be created first.
    static std::vector<MobileSafeArea*> helpers();
    static engine::Event<>& onOrientationChange();
    static engine::Event<>& onResolutionChange();
    static bool isLandscape();
    static bool screenChangeVarsInitialized();
    static engine::ScreenOrientation lastOrientation();
    static engine::Vector2 lastResolution();
    static engine::Vector2 lastSafeArea();

    // The game's canvases are drawn over the screen and need no camera; the wanted one is kept for a canvas
    // that would.
    static void SetAllCanvasCamera(engine::Camera* cam);
    // The first instance's own panel size (canvas units), or 0 with none.
    static engine::Vector2 CanvasSize();
    // The first safe-area panel's size, or CanvasSize() when no instance has one.
    static engine::Vector2 SafeAreaSize();

    // Anchors every panel to the safe area now.
    void ApplySafeArea();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void CheckScreen();
};
