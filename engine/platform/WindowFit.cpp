/*
 * Works out where a desktop window's inside goes on a display, with its frame taken into account.
 * The two placing functions share one path: shrink the inside to the room left by the frame, add
 * the frame back, place that outer box, then step past the left and top frame to return to the
 * inside. When the display is not known, they skip the fitting.
 */
#include "engine/platform/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool Known(const DisplayArea& usable) {
    return usable.width > 0 && usable.height > 0;
}

// The size scaled down, shape kept, until it fits the room; whole units, at least one.
WindowSize Shrunk(WindowSize size, WindowSize room) {
    if (size.width <= room.width && size.height <= room.height) return size;
    // The tighter side sets the scale for both: 1600 x 900 in a room of 1200 x 700 gives min(0.75,
    // 0.78), so 1200 x 675.
    const double scale = std::min(static_cast<double>(room.width) / size.width,
                                  static_cast<double>(room.height) / size.height);
    // The small addition keeps a product that lands a hair under a whole number from losing a unit
    // to floor; the clamp then holds the result within the room.
    return {std::clamp(static_cast<int>(std::floor(size.width * scale + 1e-6)), 1, room.width),
            std::clamp(static_cast<int>(std::floor(size.height * scale + 1e-6)), 1, room.height)};
}

// The start of a span of `length` (frame included) moved inside [low, low + room) the least distance.
int Inside(int start, int length, int low, int room) {
    // A span of 400 starting at 1800 in a room of 1920 from 0 moves to 1520. One longer than the
    // room starts at `low`; the max keeps the upper bound from falling below the lower, which
    // std::clamp requires.
    return std::clamp(start, low, low + std::max(0, room - length));
}

}  // namespace

WindowSize RoomFor(const DisplayArea& usable, const WindowFrame& frame) {
    return {std::max(1, usable.width - frame.left - frame.right),
            std::max(1, usable.height - frame.top - frame.bottom)};
}

WindowSize MinimumWindowSize(const DisplayArea& usable, const WindowFrame& frame) {
    if (!Known(usable)) return kMinimumWindowSize;
    const WindowSize room = RoomFor(usable, frame);
    return {std::min(kMinimumWindowSize.width, room.width), std::min(kMinimumWindowSize.height, room.height)};
}

DisplayArea CentredWindow(WindowSize size, const DisplayArea& usable, const WindowFrame& frame) {
    size.width = std::max(1, size.width);
    size.height = std::max(1, size.height);
    if (!Known(usable)) return {0, 0, size.width, size.height};
    size = Shrunk(size, RoomFor(usable, frame));
    const int outerWidth = size.width + frame.left + frame.right;
    const int outerHeight = size.height + frame.top + frame.bottom;
    // For 1280 x 720 under a title bar of 30 on a 1920 x 1040 area at the origin, the outer height
    // is 750, so the inside starts at (320, 145 + 30).
    return {usable.x + (usable.width - outerWidth) / 2 + frame.left,
            usable.y + (usable.height - outerHeight) / 2 + frame.top, size.width, size.height};
}

DisplayArea KeptInside(const DisplayArea& window, const DisplayArea& usable, const WindowFrame& frame) {
    if (!Known(usable)) return window;
    const WindowSize size =
        Shrunk({std::max(1, window.width), std::max(1, window.height)}, RoomFor(usable, frame));
    const int outerWidth = size.width + frame.left + frame.right;
    const int outerHeight = size.height + frame.top + frame.bottom;
    return {Inside(window.x - frame.left, outerWidth, usable.x, usable.width) + frame.left,
            Inside(window.y - frame.top, outerHeight, usable.y, usable.height) + frame.top, size.width,
            size.height};
}

}  // namespace engine
