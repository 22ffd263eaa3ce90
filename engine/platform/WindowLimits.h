#pragma once

namespace engine {

struct WindowSize {
    int width = 0;
    int height = 0;
};

// The smallest desktop window the game draws for. Its interface is laid out for 1280 x 720 and scaled to
// the window; at three quarters of that its smallest texts are still about 12 pixels high, where a
// 640 x 360 window had them at 7 or 8. The window layer does not let a learner make the window smaller,
// and a run asked for a smaller one is refused with a message.
inline constexpr WindowSize kMinimumWindowSize{960, 540};

}  // namespace engine
