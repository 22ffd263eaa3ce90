/*
 * Keeps a desktop window's shape within two aspect ratios. LateUpdate notices a resize that leaves
 * the range and starts Correction, which waits for the size to settle, computes a fitting size
 * with Corrected and applies it. isReseting stops a second correction from starting meanwhile, and
 * lastWidth and lastHeight hold the size that counts as unchanged.
 */
#include "game/ui/screen/ForceAspectRatio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

namespace {

constexpr float kSettleSeconds = 0.5f;

float Aspect() {
    if (const engine::Camera* camera = engine::Camera::main()) return camera->aspect();
    const int height = engine::Screen::height();
    return height > 0 ? static_cast<float>(engine::Screen::width()) / static_cast<float>(height) : 0.0f;
}

// Whole pixels, cut down, except that a size a hair below a whole number (1200 / (4/3) in floats lands
// at 899.99997) counts as that number.
int WholePixels(double size) {
    return static_cast<int>(std::floor(size + 1e-3));
}

}  // namespace

// Cuts the side that is too long and keeps the other. With limits of 4/3 and 2, 2100x1000 becomes
// 2000x1000 and 1200x1000 becomes 1200x900. The limits may come in either order, and a size with a
// zero or negative side is left alone.
void ForceAspectRatio::Corrected(int& width, int& height, float minAspectRatio, float maxAspectRatio) {
    const float lower = std::min(minAspectRatio, maxAspectRatio);
    const float upper = std::max(minAspectRatio, maxAspectRatio);
    if (height <= 0 || width <= 0) return;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    if (aspect > upper) {
        width = WholePixels(static_cast<double>(upper) * height);
    } else if (aspect < lower) {
        height = WholePixels(static_cast<double>(width) / lower);
    }
}

void ForceAspectRatio::Awake() {
    lastWidth = engine::Screen::width();
    lastHeight = engine::Screen::height();
}

void ForceAspectRatio::LateUpdate() {
    if (engine::Application::deviceKind() != engine::DeviceKind::Desktop) return;
    if (!_firstFrameDone) {
        _firstFrameDone = true;
        return;
    }
    if (engine::Screen::fullScreen() || isReseting) return;
    const float aspect = Aspect();
    const float lower = std::min(minAspectRatio, maxAspectRatio);
    const float upper = std::max(minAspectRatio, maxAspectRatio);
    if (aspect >= lower && aspect <= upper) return;
    const bool widthChanged = engine::Screen::width() != lastWidth;
    const bool heightChanged = engine::Screen::height() != lastHeight;
    // Only a change from the recorded size counts, so a window that already started outside the
    // range stays so until it is resized.
    if (!widthChanged && !heightChanged) return;
    if (widthChanged) engine::Log::Info("user changed width");
    if (heightChanged) engine::Log::Info("user changed height");
    StartCoroutine(Correction());
}

engine::Coroutine ForceAspectRatio::Correction() {
    isReseting = true;
    // Wait for the learner to let go of the window's edge: until its size stops changing.
    int width = 0, height = 0;
    do {
        width = engine::Screen::width();
        height = engine::Screen::height();
        co_await engine::WaitForSecondsRealtime{kSettleSeconds};
    } while (engine::Screen::width() != width || engine::Screen::height() != height);
    // Checked again because the learner may have gone to full screen during the wait.
    if (!engine::Screen::fullScreen()) {
        Corrected(width, height, minAspectRatio, maxAspectRatio);
        engine::Screen::SetResolution(width, height, false);
        // Recording the corrected size keeps LateUpdate from taking it for another resize. The
        // wait below holds isReseting while the window takes on its new size.
        lastWidth = width;
        lastHeight = height;
        co_await engine::WaitForSecondsRealtime{kSettleSeconds};
    }
    isReseting = false;
}

void ForceAspectRatio::Inspect(engine::Inspector& out) const {
    out.Field("lastWidth", lastWidth);
    out.Field("lastHeight", lastHeight);
    out.Field("isReseting", isReseting);
}
