/*
 * Fits panels to the screen's safe area by turning its pixel rectangle into anchors, and tracks
 * the screen's orientation and size for the rest of the game. All instances share one state module
 * held by the engine: each registers there in Awake and leaves in OnDestroy. Each frame only the
 * first live instance compares the screen with the stored values, raises the events and has every
 * instance fit its panels again. The static getters read the same module, and fall back to fresh
 * values when there is none.
 */
#include "game/ui/screen/MobileSafeArea.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

// The last seen screen values live here beside the events, so the watch carries on from the same
// values when the first instance is destroyed and another takes over.
struct SafeAreaState : engine::EngineModule {
    std::vector<engine::Ref<MobileSafeArea>> helpers;
    engine::Event<> onOrientationChange;
    engine::Event<> onResolutionChange;
    bool isLandscape = false;
    bool screenChangeVarsInitialized = false;
    engine::ScreenOrientation lastOrientation = engine::ScreenOrientation::Unknown;
    engine::Vector2 lastResolution{0, 0};
    engine::Vector2 lastSafeArea{0, 0};
    engine::Ref<engine::Camera> wantedCanvasCamera;
};

SafeAreaState& SharedSafeAreaState() {
    return engine::Engine::Get().Module<SafeAreaState>();
}

// Read-only questions asked with no engine running get the values of a fresh run.
const SafeAreaState* Existing() {
    // Unlike `SharedSafeAreaState`, this may return null, so each reader needs its own fallback,
    // and those must match the initial values in `SafeAreaState`.
    return engine::Engine::Exists() ? engine::Engine::Get().FindModule<SafeAreaState>() : nullptr;
}

engine::Vector2 ScreenSize() {
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

engine::Vector2 SafeSize() {
    const engine::ScreenRect area = engine::Screen::safeArea();
    return {area.width, area.height};
}

bool Landscape(engine::ScreenOrientation orientation) {
    return orientation == engine::ScreenOrientation::LandscapeLeft ||
           orientation == engine::ScreenOrientation::LandscapeRight;
}

}  // namespace

std::vector<MobileSafeArea*> MobileSafeArea::helpers() {
    std::vector<MobileSafeArea*> live;
    if (const SafeAreaState* state = Existing()) {
        for (const auto& helper : state->helpers) {
            // A reference whose instance is gone tests false and is skipped, so callers can use
            // the pointers without a null check.
            if (helper) live.push_back(helper.get());
        }
    }
    return live;
}

engine::Event<>& MobileSafeArea::onOrientationChange() {
    return SharedSafeAreaState().onOrientationChange;
}
engine::Event<>& MobileSafeArea::onResolutionChange() {
    return SharedSafeAreaState().onResolutionChange;
}
bool MobileSafeArea::isLandscape() {
    return Existing() && Existing()->isLandscape;
}
bool MobileSafeArea::screenChangeVarsInitialized() {
    return Existing() && Existing()->screenChangeVarsInitialized;
}
engine::ScreenOrientation MobileSafeArea::lastOrientation() {
    return Existing() ? Existing()->lastOrientation : engine::ScreenOrientation::Unknown;
}
engine::Vector2 MobileSafeArea::lastResolution() {
    return Existing() ? Existing()->lastResolution : engine::Vector2(0);
}
engine::Vector2 MobileSafeArea::lastSafeArea() {
    return Existing() ? Existing()->lastSafeArea : engine::Vector2(0);
}

void MobileSafeArea::SetAllCanvasCamera(engine::Camera* cam) {
    SharedSafeAreaState().wantedCanvasCamera = cam;
}

engine::Vector2 MobileSafeArea::CanvasSize() {
    const std::vector<MobileSafeArea*> live = helpers();
    if (live.empty() || !live.front()->rectTransform) return engine::Vector2(0);
    return live.front()->rectTransform->size();
}

engine::Vector2 MobileSafeArea::SafeAreaSize() {
    for (MobileSafeArea* helper : helpers()) {
        for (const auto& panel : helper->safeAreaTransforms) {
            if (panel) return panel->size();
        }
    }
    return CanvasSize();
}

void MobileSafeArea::Awake() {
    SafeAreaState& state = SharedSafeAreaState();
    // Registration order decides which instance is first, and with it which one watches the screen
    // and answers `CanvasSize`.
    state.helpers.emplace_back(this);
    if (!canvas) canvas = GetComponentInParent<engine::Canvas>();
    if (!rectTransform) rectTransform = dynamic_cast<engine::RectTransform*>(&transform());
    ApplySafeArea();
    // Only the first instance to wake records the starting values. Later ones must not overwrite
    // them, or a change not yet noticed by `CheckScreen` would be lost without its event.
    if (!state.screenChangeVarsInitialized) {
        state.screenChangeVarsInitialized = true;
        state.lastOrientation = engine::Screen::orientation();
        state.lastResolution = ScreenSize();
        state.lastSafeArea = SafeSize();
        // Known from the start, not only after the first turn of the phone.
        state.isLandscape = engine::Application::deviceKind() == engine::DeviceKind::Handheld
                                ? Landscape(state.lastOrientation)
                                : state.lastResolution.x > state.lastResolution.y;
    }
}

void MobileSafeArea::Start() {
    // Fitted a second time because the call in Awake does nothing while the canvas still has no
    // pixel size.
    ApplySafeArea();
}

void MobileSafeArea::ApplySafeArea() {
    if (safeAreaTransforms.empty()) return;
    const engine::Canvas* root = canvas ? &canvas->rootCanvas() : nullptr;
    if (!root) return;
    const engine::UiRect pixels = root->pixelRect();
    const engine::Vector2 canvasPixels{pixels.width, pixels.height};
    // An empty canvas would make the divisions below divide by zero; the panels keep their present
    // anchors instead.
    if (canvasPixels.x <= 0 || canvasPixels.y <= 0) return;
    engine::ScreenRect area = engine::Screen::safeArea();
    // Taking the full screen height here leaves only the left and right insets to act on the
    // anchors.
    if (ignoreVertical) {
        area.y = 0;
        area.height = static_cast<float>(engine::Screen::height());
    }
    // Anchors are fractions of the canvas. On a 2400 x 1080 canvas and screen, a safe area from x
    // = 100 with width 2200 gives 100 / 2400 = 0.042 and 2300 / 2400 = 0.958 across; with
    // `ignoreVertical` the anchors run from 0 to 1 upwards.
    const engine::Vector2 lower = engine::Vector2{area.x, area.y} / canvasPixels;
    const engine::Vector2 upper = engine::Vector2{area.x + area.width, area.y + area.height} / canvasPixels;
    for (const auto& panel : safeAreaTransforms) {
        if (panel) panel->SetAnchors(lower, upper);
    }
}

void MobileSafeArea::Update() {
    const std::vector<MobileSafeArea*> live = helpers();
    // With several instances in a scene, one check per frame is enough, and it keeps the watch to
    // a single owner.
    if (!live.empty() && live.front() == this) CheckScreen();
}

void MobileSafeArea::CheckScreen() {
    SafeAreaState& state = SharedSafeAreaState();
    if (engine::Application::deviceKind() == engine::DeviceKind::Handheld) {
        const engine::ScreenOrientation orientation = engine::Screen::orientation();
        if (orientation != state.lastOrientation) {
            // The stored values are updated before the event is raised, so a listener that asks
            // for `isLandscape` or `lastResolution` already gets the new ones. The same order is
            // kept for the window size below.
            state.lastOrientation = orientation;
            state.lastResolution = ScreenSize();
            state.isLandscape = Landscape(orientation);
            state.onOrientationChange.Invoke();
        }
        // Checked apart from the orientation, since the safe area can also change size without a
        // turn.
        const engine::Vector2 safe = SafeSize();
        if (safe != state.lastSafeArea) {
            state.lastSafeArea = safe;
            for (MobileSafeArea* helper : helpers()) helper->ApplySafeArea();
        }
        return;
    }
    const engine::Vector2 size = ScreenSize();
    if (size != state.lastResolution) {
        state.lastResolution = size;
        // A computer's window has no orientation to go by, so its shape decides: 1280 x 720 is
        // landscape, while a square window is not.
        state.isLandscape = size.x > size.y;
        state.onResolutionChange.Invoke();
    }
}

void MobileSafeArea::OnDestroy() {
    // During shutdown the engine may be gone before this object, and the registry with it; asking
    // for the shared state then would be wrong, so it is only looked up.
    if (!engine::Engine::Exists()) return;
    if (auto* state = engine::Engine::Get().FindModule<SafeAreaState>()) {
        // Entries whose instance has already gone are cleared out along with this one.
        std::erase_if(state->helpers, [this](const engine::Ref<MobileSafeArea>& helper) {
            return !helper || helper.get() == this;
        });
    }
}

void MobileSafeArea::Inspect(engine::Inspector& out) const {
    out.Field("ignoreVertical", ignoreVertical);
    out.Field("isLandscape", isLandscape());
    // Four numbers per live panel, in the order min x, min y, max x, max y, joined into one flat
    // list.
    std::vector<float> anchors;
    for (const auto& panel : safeAreaTransforms) {
        if (!panel) continue;
        anchors.insert(anchors.end(), {panel->anchorMin().x, panel->anchorMin().y, panel->anchorMax().x,
                                       panel->anchorMax().y});
    }
    out.Field("safeAreaAnchors", anchors);
}
