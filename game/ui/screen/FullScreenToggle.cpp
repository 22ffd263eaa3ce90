/*
 * Compares the screen's live full-screen flag with the cached `wasFullScreen` after every update
 * and redraws the icons only when the two differ, so a change made by other means than this button
 * shows up too. A press decides by the live flag, not the cached one. The two switches share
 * `lastWidth` and `lastHeight`: leaving the window stores its size there, and coming back reads
 * it.
 */
#include "game/ui/screen/FullScreenToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "game/ui/screen/InitialWindowResolution.h"

void FullScreenToggle::OnEnable() {
    if (engine::Application::deviceKind() != engine::DeviceKind::Desktop) {
        gameObject().SetActive(false);
        return;
    }
    RefreshIcons();
}

void FullScreenToggle::RefreshIcons() {
    wasFullScreen = engine::Screen::fullScreen();
    // Either icon may be left unset; the other still follows the state.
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
    // Both are 0 until a window size has been stored, which is what lets the fallbacks below take
    // over.
    engine::WindowSize size{lastWidth, lastHeight};
    // A run that started in full screen goes back to the window the system kept from the last run, or
    // without one to three quarters of the display.
    if (size.width <= 0 || size.height <= 0) size = engine::Screen::windowedSize();
    if (size.width <= 0 || size.height <= 0) size = InitialWindowResolution::WindowSizeFor(0.75f);
    engine::Screen::SetResolution(size.width, size.height, false, native.refreshRate);
    lastWidth = engine::Screen::width();
    lastHeight = engine::Screen::height();
}

void FullScreenToggle::SwitchToFullScreen() {
    // When full screen is already on, the current size is the display's, and storing it would lose
    // the window to come back to.
    if (!engine::Screen::fullScreen()) {
        lastWidth = engine::Screen::width();
        lastHeight = engine::Screen::height();
    }
    const engine::Resolution native = engine::Screen::currentResolution();
    engine::Screen::SetResolution(native.width, native.height, true, native.refreshRate);
}

void FullScreenToggle::Inspect(engine::Inspector& out) const {
    out.Field("wasFullScreen", wasFullScreen);
    out.Field("lastWidth", lastWidth);
    out.Field("lastHeight", lastHeight);
}
