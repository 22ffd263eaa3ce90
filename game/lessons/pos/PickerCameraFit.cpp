#include "game/lessons/pos/PickerCameraFit.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace {

// The screen rectangle of a panel that shows, or none.
std::optional<engine::UiRect> ShownRect(const engine::RectTransform* panel) {
    if (!panel || !panel->gameObject().activeInHierarchy()) return std::nullopt;
    return panel->ScreenRect();
}

}  // namespace

void PickerCameraFit::LateUpdate() {
    Fit();
}

void PickerCameraFit::Fit() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    if (width <= 0 || height <= 0) return;
    if (!_centreKnown) {
        _centre = transform().position();
        _centreKnown = true;
    }
    float left = 0;
    if (const auto side = ShownRect(sidePanel.get()))
        left = std::clamp((side->x + side->width) / width, 0.0f, 0.6f);
    // The share of the screen's height at its foot the ring keeps clear of.
    float below = 0;
    if (const auto foot = ShownRect(bottomPanel.get()))
        below = std::clamp((foot->y + foot->height) / height, 0.0f, 0.5f);
    camera->rect = {left, 0, 1 - left, 1};
    const float above = 1 - below;
    const float freeAspect = (1 - left) * width / (above * height);
    camera->orthographic = true;
    camera->orthographicSize = fitRadius / std::min(1.0f, freeAspect) / above;
    // Moving the camera down the screen lifts the ring to the middle of the part above the panel.
    _ringLift = below * camera->orthographicSize;
    const engine::Vector3 up = transform().rotation() * engine::Vec::up;
    transform().SetPosition(_centre - up * _ringLift);
}

void PickerCameraFit::Inspect(engine::Inspector& out) const {
    if (const auto* camera = GetComponent<engine::Camera>()) {
        out.Field("viewportLeft", camera->rect.x);
        out.Field("orthographicSize", camera->orthographicSize);
    }
    out.Field("ringLift", _ringLift);
}
