/*
 * Draws the gathered scene either to the window or into an offscreen picture, with both routes
 * meeting in DrawFrame. That function draws into whichever framebuffer is bound on entry, so its
 * callers bind the target first. It clears, draws each camera's view, applies edge smoothing if
 * asked, and lays the overlay on top. DrawToImage keeps its render target between calls and reads
 * the finished picture back from it.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RendererImpl.h"
#include "engine/render/Window.h"

namespace engine {

Renderer::Renderer(Window& window) : _impl(std::make_unique<Impl>(window)) {}
Renderer::~Renderer() = default;

bool Renderer::ready() const {
    return _impl->ready;
}
const RenderStats& Renderer::stats() const {
    return _impl->stats;
}

void Renderer::RenderFrame(const Overlay2D& overlay) {
    _impl->window.SyncScreen();
    FrameScene scene = GatherScene();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const Window& window = _impl->window;
    // Edge smoothing stands in for multisampling, so it is used only when the window has none and
    // frames are rasterized in software.
    bool smooth = smoothSoftwareFrames && window.multisamples() == 0 && window.softwareRasterizer();
    _impl->DrawFrame(scene.cameras, scene, window.drawableSize(), overlay, smooth);
}

Texture2D Renderer::CaptureImage(int width, int height, const Overlay2D& overlay) {
    FrameScene scene = GatherScene();
    return _impl->DrawToImage(scene.cameras, scene, width, height, captureSamples, overlay);
}

Texture2D Renderer::RenderCamera(Camera& camera, int width, int height, const Overlay2D& overlay) {
    FrameScene scene = GatherScene();
    // The scene is gathered as for a normal frame, but only the given camera draws it, whether or
    // not it is among the scene's own cameras.
    return _impl->DrawToImage({&camera}, scene, width, height, captureSamples, overlay);
}

void Renderer::ClearFrame(Color color) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Vector2 size = _impl->window.drawableSize();
    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    glClearColor(color.r, color.g, color.b, 1.0f);
    // glClear obeys the depth mask, and the overlay pass leaves depth writes off, so without this
    // the depth buffer would keep its old contents.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    _impl->stats = {};
}

void Renderer::Finish() {
    glFinish();
}

// ---- the frame ----

void Renderer::Impl::DrawFrame(const std::vector<Camera*>& cameras, const FrameScene& scene,
                               Vector2 targetSize, const Overlay2D& overlay2D, bool smoothEdges) {
    stats = {};
    GLint target = 0;
    // Read before edge smoothing begins, so that Finish can be told where the result belongs: the
    // window or the capture target.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    // Begin stands last so that it runs only when every other condition holds; if it returns
    // false, the frame is drawn directly without smoothing.
    bool smoothing = ready && smoothEdges && edgeSmoothing && !cameras.empty() &&
                     edgeSmoothing->Begin(static_cast<int>(targetSize.x), static_cast<int>(targetSize.y));
    // Black wherever no camera draws (none at all, or a viewport that leaves part of the screen out) rather
    // than last frame's leftovers.
    glViewport(0, 0, static_cast<GLsizei>(targetSize.x), static_cast<GLsizei>(targetSize.y));
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (ready) {
        for (const Camera* camera : cameras) DrawCamera(*camera, scene, targetSize);
        if (smoothing) {
            edgeSmoothing->Finish(static_cast<GLuint>(target));
            ++stats.drawCalls;
        }
        // The overlay comes after smoothing has finished, so text and interface edges are not
        // softened by it.
        DrawOverlay(overlay2D, targetSize);
    }
    meshes.DropUnused();
}

void Renderer::Impl::DrawCamera(const Camera& camera, const FrameScene& scene, Vector2 targetSize) {
    CameraView view = CameraView::Of(camera, targetSize);
    // A viewport less than a pixel wide or high is skipped and not counted in the stats.
    if (view.pixelRect.z < 1 || view.pixelRect.w < 1) return;
    ++stats.cameras;
    ClearViewport(camera, view);
    SetFrameUniforms(scene, view);
    DrawOpaque(scene, view);  // the world, the sea last so boats hide it
    if (camera.clearFlags == CameraClearFlags::Skybox) DrawSky(view);  // only where nothing was drawn
    // Blended surfaces mix with what is already there, so the opaque world and the sky have to be
    // drawn before them.
    DrawTransparent(scene, view);  // glass, lines, trails and particles, far to near
}

Texture2D Renderer::Impl::DrawToImage(const std::vector<Camera*>& cameras, const FrameScene& scene, int width,
                                      int height, int samples, const Overlay2D& overlay2D) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        Log::Error("Cannot draw a picture of " + std::to_string(width) + "x" + std::to_string(height));
        return {};
    }
    bool smooth = false;
    // A negative count means choose for me: software rendering takes 0 samples plus edge
    // smoothing, anything else takes the graphics card count without smoothing. An explicit count
    // turns smoothing off.
    if (samples < 0) {
        smooth = window.softwareRasterizer();
        samples = smooth ? 0 : WindowOptions::kGraphicsCardSamples;
    }
    // Repeated pictures of one size and sample count reuse the same target; a change in any of the
    // three replaces it.
    if (!capture || capture->width() != width || capture->height() != height ||
        capture->samples() != samples) {
        capture = std::make_unique<RenderTarget>(width, height, samples);
    }
    if (!capture->complete()) return {};
    // Has to come before DrawFrame, which takes the bound framebuffer as its target.
    capture->Bind();
    DrawFrame(cameras, scene, Vector2(width, height), overlay2D, smooth);
    Texture2D image = capture->Read();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return image;
}

}  // namespace engine
