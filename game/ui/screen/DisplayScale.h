#pragma once

#include "engine/platform/Screen.h"

namespace DisplayScale {

// How many window pixels one unit of the display's own mode stands for. A high-density display may report
// its mode in points (1440 wide) while offering modes twice as wide in pixels (2880); there the factor is 2.
// A display that reports pixels, even a wide one (3840), gets 1: doubling its size would make a window
// larger than the display.
inline int Factor() {
    const engine::Resolution native = engine::Screen::currentResolution();
    int largest = native.width;
    for (const engine::Resolution& mode : engine::Screen::resolutions())
        largest = mode.width > largest ? mode.width : largest;
    return largest > 2048 && native.width > 0 && largest >= 2 * native.width ? 2 : 1;
}

}  // namespace DisplayScale
