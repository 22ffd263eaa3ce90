#pragma once

// Where the game's desktop window goes on a display. All sizes are screen units, positions desktop
// coordinates (see DisplayArea); a window's area is its inside, the part the game draws in.

#include "engine/platform/Screen.h"

namespace engine {

// What the window manager draws around a window: title bar and borders. All zero where there is none (or
// before the window manager has told).
struct WindowFrame {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    bool operator==(const WindowFrame&) const = default;
};

// The largest inside a framed window can have within the usable area.
WindowSize RoomFor(const DisplayArea& usable, const WindowFrame& frame);

// kMinimumWindowSize, or the room the usable area has where that is less.
WindowSize MinimumWindowSize(const DisplayArea& usable, const WindowFrame& frame);

// A window of `size`, shrunk to the room the usable area has (keeping its shape), with its frame centred on
// the usable area. An empty usable area (the display not known) leaves the size as asked, at the origin.
DisplayArea CentredWindow(WindowSize size, const DisplayArea& usable, const WindowFrame& frame);

// The window brought back inside the usable area: shrunk (keeping its shape) where it has grown larger than
// the room there, then moved the least distance that puts its frame inside. A window that is inside comes
// back unchanged.
DisplayArea KeptInside(const DisplayArea& window, const DisplayArea& usable, const WindowFrame& frame);

}  // namespace engine
