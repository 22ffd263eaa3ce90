#include "engine/platform/FrameLoop.h"

#include <memory>
#include <utility>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#if defined(__EMSCRIPTEN__)
// What the page and its tests read: frames run, the time they took and when the first one ended.
EM_JS(void, BowlineFrameDone, (double started), {
    var ended = performance.now();
    Module.bowlineFrames = (Module.bowlineFrames || 0) + 1;
    Module.bowlineFrameMs = (Module.bowlineFrameMs || 0) + (ended - started);
    if (Module.bowlineFrames == 1) Module.bowlineFirstFrameAt = ended;
});
#endif

namespace engine {

#if defined(__EMSCRIPTEN__)

namespace {

struct BrowserFrames {
    std::function<bool()> frame;
    std::function<int()> finished;
    bool done = false;
};

void BrowserFrame(void* argument) {
    auto* frames = static_cast<BrowserFrames*>(argument);
    if (frames->done) return;
    const double started = emscripten_get_now();
    const bool more = frames->frame();
    BowlineFrameDone(started);
    if (!more) {
        frames->done = true;
        emscripten_cancel_main_loop();
        frames->finished();
    }
}

}  // namespace

int RunFrames(std::function<bool()> frame, std::function<int()> finished) {
    // Lives as long as the page: the browser goes on calling frames after main has returned.
    auto* frames = new BrowserFrames{std::move(frame), std::move(finished)};
    // The browser's own frame rate (0), and back to main at once (the last 0) so it can return.
    emscripten_set_main_loop_arg(BrowserFrame, frames, 0, 0);
    return 0;
}

#else

int RunFrames(std::function<bool()> frame, std::function<int()> finished) {
    while (frame()) {
    }
    return finished();
}

#endif

}  // namespace engine
