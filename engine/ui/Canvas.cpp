/*
 * Works out how canvases scale and how groups fade or lock the interface below them. The answers
 * come from walking up the parents at the time of the question. A canvas finds its topmost enabled
 * ancestor and asks the scaler there for the factor. The group queries look each ancestor up in a
 * shared registry, which groups join when constructed and leave when destroyed.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroupRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Needs an object made with a RectTransform: the cast itself does not check.
RectTransform& Canvas::rectTransform() const {
    return static_cast<RectTransform&>(transform());
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) return false;
    }
    return true;
}

Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    // The walk goes on after a match, so the last one found is the topmost. Disabled canvases are
    // passed over.
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) root = c;
    }
    return const_cast<Canvas&>(*root);
}

float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    if (auto* scaler = root.gameObject().GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
        return scaler->ComputeScaleFactor(UiSystem::screenSize());
    }
    return 1.0f;
}

UiRect Canvas::pixelRect() const {
    Vector2 s = UiSystem::screenSize();
    return {0, 0, s.x, s.y};
}

void Canvas::Awake() {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) {
        Log::Error("Canvas on '" + gameObject().name + "' needs an object made with a RectTransform");
        return;
    }
    rt->_drivingCanvas = this;
    rt->Sync();
    // A canvas needs someone to hand it the pointer.
    EventSystem::current();
}

void Canvas::OnDestroy() {
    // Clears the link set in Awake(), which would otherwise point at a destroyed canvas.
    if (auto* rt = dynamic_cast<RectTransform*>(&transform())) rt->_drivingCanvas = nullptr;
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    // A factor of zero or less counts as 1, because the canvas size is the screen size divided by
    // it.
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.0f;
    // For a 1600 x 900 screen and an 800 x 600 reference the ratios are 2 and 1.5: Expand gives
    // 1.5, Shrink 2, and a match of 0.5 gives about 1.73.
    Vector2 ratio = screen / referenceResolution;
    float scale = 1;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            scale = std::min(ratio.x, ratio.y);
            break;
        case ScreenMatchMode::Shrink:
            scale = std::max(ratio.x, ratio.y);
            break;
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            // Blending in log space makes a half-way match treat doubling the width and halving the height
            // alike.
            float logWidth = std::log2(ratio.x);
            float logHeight = std::log2(ratio.y);
            float match = Mathf::Clamp01(matchWidthOrHeight);
            scale = std::exp2(logWidth + (logHeight - logWidth) * match);
            break;
        }
    }
    // Lowering the scale makes the canvas larger in its own units: 600 pixels with a minimum width
    // of 800 cap the scale at 0.75, and 600 / 0.75 is 800 again.
    if (minimumCanvasSize.x > 0) scale = std::min(scale, screen.x / minimumCanvasSize.x);
    if (minimumCanvasSize.y > 0) scale = std::min(scale, screen.y / minimumCanvasSize.y);
    return scale;
}

CanvasGroup::CanvasGroup() : _registry(UiSystem::canvasGroups()) {
    _registry->Add(*this);
}

CanvasGroup::~CanvasGroup() {
    _registry->Remove(*this);
}

void CanvasGroup::OnDestroy() {
    // The destructor calls Remove() a second time, which does nothing once the group is off the
    // list.
    _registry->Remove(*this);
}

CanvasGroup* CanvasGroup::Nearest(const GameObject& object) {
    CanvasGroupRegistry& registry = *UiSystem::canvasGroups();
    if (registry.empty()) return nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (const auto* groups = registry.On(t->gameObject())) {
            for (CanvasGroup* g : *groups)
                if (g->enabled()) return g;
        }
    }
    return nullptr;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    CanvasGroupRegistry& registry = *UiSystem::canvasGroups();
    if (registry.empty()) return true;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const auto* groups = registry.On(t->gameObject());
        if (!groups) continue;
        for (const CanvasGroup* g : *groups) {
            if (!g->enabled()) continue;
            // Tested before ignoreParentGroups, so a group that is not interactable still blocks
            // when it ignores its parents.
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    CanvasGroupRegistry& registry = *UiSystem::canvasGroups();
    if (registry.empty()) return 1;
    float alpha = 1;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const auto* groups = registry.On(t->gameObject());
        if (!groups) continue;
        for (const CanvasGroup* g : *groups) {
            if (!g->enabled()) continue;
            // The group's own alpha counts before the walk may stop: 0.5 below another 0.5 gives
            // 0.25, or 0.5 when the lower one ignores its parents.
            alpha *= g->alpha;
            if (g->ignoreParentGroups) return alpha;
        }
    }
    return alpha;
}

void CanvasGroup::Inspect(Inspector& inspector) const {
    inspector.Field("alpha", alpha);
    inspector.Field("interactable", interactable);
    inspector.Field("blocksRaycasts", blocksRaycasts);
}

}  // namespace engine
