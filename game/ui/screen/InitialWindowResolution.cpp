/*
 * Works out a window size as a share of the display and applies it once per installation, with a
 * stored preference as the mark that it was done. The size calculation is static and needs no
 * instance, so the full-screen switch uses it too as its last resort.
 */
#include "game/ui/screen/InitialWindowResolution.h"

#include <cmath>

#include "engine/core/Inspector.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/platform/WindowFit.h"
#include "game/save/PrefKeys.h"

engine::WindowSize InitialWindowResolution::WindowSizeFor(float scale) {
    const engine::Resolution native = engine::Screen::currentResolution();
    // Rounded down to whole pixels: at 0.75 a 1366 x 768 display gives 1024 x 576, the width
    // coming from 1024.5.
    const engine::WindowSize wanted{static_cast<int>(std::floor(scale * static_cast<float>(native.width))),
                                    static_cast<int>(std::floor(scale * static_cast<float>(native.height)))};
    // Never larger than the part of the display that the desktop's panels leave free.
    const engine::DisplayArea fitted = engine::CentredWindow(wanted, engine::Screen::usableArea(), {});
    return {fitted.width, fitted.height};
}

void InitialWindowResolution::Start() {
    if (engine::Application::deviceKind() != engine::DeviceKind::Desktop || engine::Screen::fullScreen())
        return;
    // The checks above return without setting the key, so a first run in full screen leaves the
    // sizing to a later start in a window.
    if (engine::Preferences::HasKey(PrefKeys::initialWindowResolutionSet)) return;
    const engine::WindowSize size = WindowSizeFor(scale);
    engine::Screen::SetResolution(size.width, size.height, false,
                                  engine::Screen::currentResolution().refreshRate);
    engine::Preferences::SetInt(PrefKeys::initialWindowResolutionSet, 1);
}

void InitialWindowResolution::Inspect(engine::Inspector& out) const {
    out.Field("scale", scale);
}
