#include "game/ui/screen/InitialWindowResolution.h"

#include "engine/core/Inspector.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "game/save/PrefKeys.h"
#include "game/ui/screen/DisplayScale.h"

void InitialWindowResolution::Start() {
    if (engine::Application::deviceKind() != engine::DeviceKind::Desktop || engine::Screen::fullScreen())
        return;
    if (engine::Preferences::HasKey(PrefKeys::initialWindowResolutionSet)) return;
    const float windowScale = scale * static_cast<float>(DisplayScale::Factor());
    const engine::Resolution native = engine::Screen::currentResolution();
    engine::Screen::SetResolution(static_cast<int>(windowScale * static_cast<float>(native.width)),
                                  static_cast<int>(windowScale * static_cast<float>(native.height)), false,
                                  60);
    engine::Preferences::SetInt(PrefKeys::initialWindowResolutionSet, 1);
}

void InitialWindowResolution::Inspect(engine::Inspector& out) const {
    out.Field("scale", scale);
}
