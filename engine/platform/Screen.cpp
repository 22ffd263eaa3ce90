/*
 * Answers questions about the screen from the ScreenValues in the current PlatformState, and lets
 * the window layer and the game change them. Getters work on a copy from Read, which falls back to
 * default values when there is no state; setters go through Values and then do nothing. Optional
 * values that are not set are derived at each read, so they follow later size changes.
 * SetResolution passes a request to the installed handler, or writes it straight into the values
 * when there is none.
 */
#include "engine/platform/Screen.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/PlatformState.h"

namespace engine {
namespace {

ScreenValues Defaults() {
    return ScreenValues{};
}

// Null when there is no current state, so each caller checks. The pointer reaches into that state
// and is fetched anew for each call, not kept.
ScreenValues* Values() {
    PlatformState* state = PlatformState::Current();
    return state ? &state->screen : nullptr;
}

ScreenValues Read() {
    ScreenValues* values = Values();
    return values ? *values : Defaults();
}

}  // namespace

int Screen::width() {
    return Read().width;
}
int Screen::height() {
    return Read().height;
}
float Screen::dpi() {
    return Read().dpi;
}

ScreenRect Screen::safeArea() {
    ScreenValues v = Read();
    return v.safeArea.value_or(ScreenRect{0, 0, float(v.width), float(v.height)});
}

ScreenOrientation Screen::orientation() {
    ScreenValues v = Read();
    if (v.orientation) return *v.orientation;
    // A square screen counts as landscape: 800 x 800 gives LandscapeLeft.
    return v.width >= v.height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

bool Screen::fullScreen() {
    return Read().fullScreen;
}
Resolution Screen::currentResolution() {
    ScreenValues v = Read();
    return v.currentResolution.value_or(Resolution{v.width, v.height, 60});
}
std::vector<Resolution> Screen::resolutions() {
    ScreenValues v = Read();
    // Keeps the result from being empty, so a caller may take its first or last entry without
    // checking.
    if (v.resolutions.empty()) return {currentResolution()};
    return v.resolutions;
}
WindowSize Screen::windowedSize() {
    ScreenValues v = Read();
    if (v.windowedSize) return *v.windowedSize;
    // In full screen, width and height describe the full screen, not the window to return to, so 0
    // x 0 is given as "not known".
    return v.fullScreen ? WindowSize{} : WindowSize{v.width, v.height};
}
DisplayArea Screen::usableArea() {
    ScreenValues v = Read();
    if (v.usableArea) return *v.usableArea;
    const Resolution display = currentResolution();
    return {0, 0, display.width, display.height};
}
float Screen::displayScale() {
    return Read().displayScale;
}

void Screen::SetResolution(int width, int height, bool fullScreen, int refreshRate) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Screen resolution refused: " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    // Looked up after the size check, so a bad size is warned about even when no engine runs.
    ScreenValues* values = Values();
    if (!values) return;
    if (values->resolutionHandler) {
        // The window layer may call back into the setters; it gets a copy so that it may also replace itself.
        auto handler = values->resolutionHandler;
        handler(width, height, fullScreen, refreshRate);
        // Nothing is stored on this path: the getters keep the old values until the handler, or
        // whoever it asks, calls the setters.
        return;
    }
    // The refresh rate has no effect here; only the size and the full-screen state change.
    values->width = width;
    values->height = height;
    values->fullScreen = fullScreen;
}

// Asks again for the present size with the other state, so it takes the same path through the
// handler as any request.
void Screen::SetFullScreen(bool fullScreen) {
    ScreenValues v = Read();
    SetResolution(v.width, v.height, fullScreen, 0);
}

// An empty handler removes the present one, and SetResolution writes the values directly again.
void Screen::SetResolutionHandler(ResolutionHandler handler) {
    if (ScreenValues* values = Values()) values->resolutionHandler = std::move(handler);
}

// Records a size without calling the handler, so the handler itself can report through it without
// starting another request.
void Screen::SetSize(int width, int height) {
    ScreenValues* values = Values();
    if (!values || width <= 0 || height <= 0) return;
    values->width = width;
    values->height = height;
}

void Screen::SetDpi(float dpi) {
    ScreenValues* values = Values();
    // NaN already fails dpi > 0, but infinity would pass, hence isfinite.
    if (values && std::isfinite(dpi) && dpi > 0) values->dpi = dpi;
}

// Stays as given when the size changes, until it is set again or ClearSafeArea brings back the
// whole screen.
void Screen::SetSafeArea(ScreenRect area) {
    if (ScreenValues* values = Values()) values->safeArea = area;
}

void Screen::ClearSafeArea() {
    if (ScreenValues* values = Values()) values->safeArea.reset();
}

// Any value given here switches off the guess from width and height, Unknown included.
void Screen::SetOrientation(ScreenOrientation orientation) {
    if (ScreenValues* values = Values()) values->orientation = orientation;
}

void Screen::SetFullScreenState(bool fullScreen) {
    if (ScreenValues* values = Values()) values->fullScreen = fullScreen;
}

void Screen::SetCurrentResolution(Resolution resolution) {
    if (ScreenValues* values = Values()) values->currentResolution = resolution;
}

// The list is kept in the order given, not sorted here; an empty one brings back the single
// current resolution.
void Screen::SetResolutions(std::vector<Resolution> resolutions) {
    if (ScreenValues* values = Values()) values->resolutions = std::move(resolutions);
}

void Screen::SetWindowedSize(WindowSize size) {
    ScreenValues* values = Values();
    if (values && size.width > 0 && size.height > 0) values->windowedSize = size;
}

void Screen::SetUsableArea(DisplayArea area) {
    ScreenValues* values = Values();
    if (values && area.width > 0 && area.height > 0) values->usableArea = area;
}

void Screen::SetDisplayScale(float pixelsPerUnit) {
    ScreenValues* values = Values();
    if (values && std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0) values->displayScale = pixelsPerUnit;
}

}  // namespace engine
