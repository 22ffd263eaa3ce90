#pragma once

// Draws the scene each frame: every enabled camera's view of the active objects, in camera depth order,
// then the interface's 2D draw list on top. Owned by the app next to the window, after the engine exists:
//
//     auto window = engine::Window::Open({.headless = true});
//     engine::Renderer renderer(*window);
//     ... each frame: engine.Step(dt); renderer.RenderFrame({&drawList, &fontAtlas}); window->Swap();
//     ... a screenshot: renderer.CaptureImage(1280, 720, overlay).SavePNG("shot.png");
//
// The renderer must be destroyed before the window (it owns GL objects of the window's context).

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Window;
class Camera;
struct DrawList2D;
struct FontAtlasImage;

struct Overlay2D {
    const DrawList2D* drawList = nullptr;
    const FontAtlasImage* fontAtlas = nullptr;
    // The pixel size the list was laid out for; (0, 0) means the screen's. It is stretched over the target.
    Vector2 layoutSize{0, 0};
};

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int triangles = 0;
};

class Renderer {
public:
    explicit Renderer(Window& window);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False when the driver refused a shader (logged); frames then show only clear colours.
    bool ready() const;

    // The frame into the window's back buffer; the app then calls window.Swap().
    void RenderFrame(const Overlay2D& overlay = {});
    // The same frame drawn into a picture of the given size (the cameras take its shape).
    Texture2D CaptureImage(int width, int height, const Overlay2D& overlay = {});
    // One camera's view alone (enabled or not), as a certificate camera takes its picture.
    Texture2D RenderCamera(Camera& camera, int width, int height, const Overlay2D& overlay = {});
    // Only clears the back buffer: the empty frame benchmarks measure against.
    void ClearFrame(Color color);
    // Waits until the GPU has finished everything asked of it (for measurements).
    void Finish();

    // Counts of the last frame or picture drawn.
    const RenderStats& stats() const;
    // Edge smoothing of captured pictures: samples per pixel, 0 for none, or kAutoSamples for what the
    // driver affords (multisampling on a graphics card; one smoothing pass on a software rasteriser, as
    // its frames get).
    static constexpr int kAutoSamples = -1;
    int captureSamples = kAutoSamples;
    // The smoothing pass on every frame of a window without samples on a software rasteriser. Off: even one
    // full-screen pass costs such a rasteriser about as much as a whole empty frame.
    bool smoothSoftwareFrames = false;

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
