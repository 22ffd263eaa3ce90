#pragma once

// Who calls the game's frames. On the desktop a loop calls `frame` until it returns false, then `finished`,
// and RunFrames returns what `finished` returns. In the browser the page calls `frame` from its animation
// callback, once per displayed frame: RunFrames returns 0 at once, and `finished` runs when `frame` first
// returns false. Whatever the two functions use must outlive the call (the browser keeps calling them after
// main has returned), so hold it in them.

#include <functional>

namespace engine {

int RunFrames(std::function<bool()> frame, std::function<int()> finished);

}  // namespace engine
