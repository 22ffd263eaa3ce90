#include "game/lessons/pos/PickerCameraFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

void PickerCameraFit::LateUpdate() {
    Fit();
}

void PickerCameraFit::Fit() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    if (width <= 0 || height <= 0) return;
    float left = 0;
    if (engine::RectTransform* panel = sidePanel.get(); panel && panel->gameObject().activeInHierarchy()) {
        const engine::UiRect rect = panel->ScreenRect();
        left = std::clamp((rect.x + rect.width) / width, 0.0f, 0.6f);
    }
    camera->rect = {left, 0, 1 - left, 1};
    const float aspect = (1 - left) * width / height;
    camera->orthographic = true;
    camera->orthographicSize = fitRadius / std::min(1.0f, aspect);
}

void PickerCameraFit::Inspect(engine::Inspector& out) const {
    if (const auto* camera = GetComponent<engine::Camera>()) {
        out.Field("viewportLeft", camera->rect.x);
        out.Field("orthographicSize", camera->orthographicSize);
    }
}
