#include "game/ui/screen/FullScreenToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "game/ui/screen/DisplayScale.h"

void FullScreenToggle::OnEnable() {
    if (engine::Application::deviceKind() != engine::DeviceKind::Desktop) {
        gameObject().SetActive(false);
        return;
    }
    RefreshIcons();
}

void FullScreenToggle::RefreshIcons() {
    wasFullScreen = engine::Screen::fullScreen();
    if (engine::GameObject* icon = windowedIcon.get()) icon->SetActive(!wasFullScreen);
    if (engine::GameObject* icon = fullscreenIcon.get()) icon->SetActive(wasFullScreen);
}

void FullScreenToggle::LateUpdate() {
    if (engine::Screen::fullScreen() != wasFullScreen) RefreshIcons();
}

void FullScreenToggle::ToggleFullScreen() {
    if (engine::Screen::fullScreen()) {
        SwitchToWindowed();
    } else {
        SwitchToFullScreen();
    }
}

void FullScreenToggle::SwitchToWindowed() {
    const engine::Resolution native = engine::Screen::currentResolution();
    const float scale = static_cast<float>(DisplayScale::Factor()) * 0.75f;
    engine::Screen::SetResolution(static_cast<int>(scale * static_cast<float>(native.width)),
                                  static_cast<int>(scale * static_cast<float>(native.height)), false, 60);
    lastWidth = engine::Screen::width();
    lastHeight = engine::Screen::height();
}

void FullScreenToggle::SwitchToFullScreen() {
    lastWidth = engine::Screen::width();
    lastHeight = engine::Screen::height();
    const engine::Resolution native = engine::Screen::currentResolution();
    const int scale = DisplayScale::Factor();
    engine::Screen::SetResolution(scale * native.width, scale * native.height, true, 60);
}

void FullScreenToggle::Inspect(engine::Inspector& out) const {
    out.Field("wasFullScreen", wasFullScreen);
    out.Field("lastWidth", lastWidth);
    out.Field("lastHeight", lastHeight);
}
