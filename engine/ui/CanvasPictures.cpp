/*
 * Queues picture requests and answers them in the order they were made. Serve() lays each canvas
 * out at the requested size, has the renderer draw it and passes on the picture or an error, while
 * FailAll() passes on only a reason. Both take the whole queue before the first callback, so a
 * request made inside a callback waits for the next call.
 */
#include "engine/ui/CanvasPictures.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

CanvasPictures& CanvasPictures::Get() {
    return Engine::Get().Module<CanvasPictures>();
}

void CanvasPictures::Request(Camera* camera, Canvas& canvas, int width, int height, Done done) {
    Get()._pending.push_back({camera, &canvas, width, height, std::move(done)});
}

int CanvasPictures::pendingCount() {
    return static_cast<int>(Get()._pending.size());
}

void CanvasPictures::Serve(Renderer& renderer) {
    std::vector<Pending> waiting = std::move(Get()._pending);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    Get()._pending.clear();
    if (waiting.empty()) return;
    const Vector2 screen = UiSystem::screenSize();
    for (Pending& p : waiting) {
        std::optional<Texture2D> picture;
        std::string error;
        if (!p.canvas) {
            error = "the canvas of the picture is gone";
        } else if (p.width <= 0 || p.height <= 0 || p.width > 8192 || p.height > 8192) {
            error = "a picture of " + std::to_string(p.width) + " x " + std::to_string(p.height) +
                    " cannot be drawn";
        } else {
            const DrawList2D& list = UiSystem::BuildDrawListFor(*p.canvas, p.width, p.height);
            const Overlay2D overlay{
                &list, &UiSystem::fontAtlas(), {static_cast<float>(p.width), static_cast<float>(p.height)}};
            // A camera that has gone since the request tests the same as none, so the picture then
            // shows the whole frame.
            Texture2D image = p.camera ? renderer.RenderCamera(*p.camera, p.width, p.height, overlay)
                                       : renderer.CaptureImage(p.width, p.height, overlay);
            if (image.empty()) {
                error = "the renderer could not draw the picture";
            } else {
                picture = std::move(image);
            }
        }
        // The error is empty exactly when there is a picture.
        if (p.done) p.done(std::move(picture), error);
    }
    // The screen's own layout comes back with the next frame's list; hit tests before it use this size.
    UiSystem::SetScreenSize(screen);
}

void CanvasPictures::FailAll(const std::string& why) {
    std::vector<Pending> waiting = std::move(Get()._pending);
    Get()._pending.clear();
    for (Pending& p : waiting) {
        if (p.done) p.done(std::nullopt, why);
    }
}

}  // namespace engine
