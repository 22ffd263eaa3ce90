#pragma once

// Pictures of one canvas drawn over one camera's view, at a size of their own (a course certificate is
// 1000 x 1000 whatever the window): asked for during a frame, drawn by the app once the frame is on the
// screen, and handed back through the request's callback. Where nothing can draw (a headless run without
// a renderer) every request is answered with the reason instead.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Camera;
class Canvas;
class Renderer;

class CanvasPictures : public EngineModule {
public:
    // The picture, or none with the reason.
    using Done = std::function<void(std::optional<Texture2D> picture, const std::string& error)>;

    // With a camera of none the canvas is drawn over the whole frame as the screen shows it.
    static void Request(Camera* camera, Canvas& canvas, int width, int height, Done done);
    static int pendingCount();

    // The app, after each frame: draws every waiting picture and answers its request.
    static void Serve(Renderer& renderer);
    // Answers every waiting request with `why`.
    static void FailAll(const std::string& why);

private:
    struct Pending {
        Ref<Camera> camera;
        Ref<Canvas> canvas;
        int width = 0;
        int height = 0;
        Done done;
    };
    static CanvasPictures& Get();
    std::vector<Pending> _pending;
};

}  // namespace engine
