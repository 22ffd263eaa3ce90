/*
 * Places a name by projecting its world point through the main camera and turning the screen
 * pixels into canvas units. A label is switched off while there is no main camera or its part of
 * the ring is inactive, and comes back by the same test.
 */
#include "game/lessons/pos/RingLabel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

void RingLabel::LateUpdate() {
    engine::Camera* camera = engine::Camera::main();
    for (Entry& entry : labels) {
        if (!entry.label) continue;
        const bool shown = camera && entry.follows && entry.follows->gameObject().activeInHierarchy();
        engine::GameObject& label = entry.label->gameObject();
        if (label.activeSelf() != shown) label.SetActive(shown);
        if (!shown) continue;
        const engine::Canvas* canvas = label.GetComponentInParent<engine::Canvas>();
        const float scale = canvas ? canvas->scaleFactor() : 1.0f;
        const engine::Vector3 onScreen = camera->WorldToScreenPoint(entry.worldPoint);
        // Where the water runs out before the ring does (a narrow screen), the name keeps on the screen.
        const float canvasWidth = static_cast<float>(engine::Screen::width()) / scale;
        const float width = entry.label->rect().width, pivot = entry.label->pivot().x;
        const float left = keepRightOf ? keepRightOf->ScreenRect().xMax() / scale : 0.0f;
        // The limits apply to the pivot, so that the label's whole width fits: with left 200,
        // canvas width 1000, width 100 and pivot 0.5, x may run from 250 to 950.
        const float low = left + pivot * width, high = canvasWidth - (1 - pivot) * width;
        // std::clamp is undefined when low exceeds high, so a label wider than the free strip
        // keeps its projected x.
        const float x = low <= high ? std::clamp(onScreen.x / scale, low, high) : onScreen.x / scale;
        entry.label->SetAnchoredPosition({x, onScreen.y / scale});
    }
}

void RingLabel::Inspect(engine::Inspector& inspector) const {
    int shown = 0;
    for (const Entry& entry : labels) shown += entry.label && entry.label->gameObject().activeSelf() ? 1 : 0;
    inspector.Field("shownLabels", shown);
}
