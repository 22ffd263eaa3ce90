#pragma once

// The renderer's private parts: its programs and caches, the scene gathered for a frame, and the passes
// that draw one camera's view.

#include <array>
#include <memory>
#include <vector>

#include "engine/render/EdgeSmoothingPass.h"
#include "engine/render/GpuGeometry.h"
#include "engine/render/MeshCache.h"
#include "engine/render/OverlayPass.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"
#include "engine/render/TextureCache.h"

namespace engine {

class MeshRenderer;
class LineRenderer;
class TrailRenderer;
class ParticleSystem;
class Light;
struct Material;
struct Bounds;

// What can be drawn this frame: the active, enabled parts of every scene, found in one walk.
struct FrameScene {
    std::vector<Camera*> cameras;  // enabled, by depth
    std::vector<MeshRenderer*> meshes;
    std::vector<LineRenderer*> lines;
    std::vector<TrailRenderer*> trails;
    std::vector<ParticleSystem*> particles;
    std::vector<Light*> pointLights;
    Light* sun = nullptr;
    float time = 0;
};
FrameScene GatherScene();

// One camera's view of a target of a given size.
struct CameraView {
    const Camera* camera = nullptr;
    Vector4 pixelRect{0};
    Matrix4 view{1};
    Matrix4 projection{1};
    Matrix4 viewProjection{1};
    Vector3 position{0};
    Vector3 right{1, 0, 0};
    Vector3 up{0, 1, 0};
    std::array<Vector4, 6> frustum{};  // planes, inside where dot(plane.xyz, p) + plane.w >= 0

    static CameraView Of(const Camera& camera, Vector2 targetSize);
    bool Sees(const Bounds& worldBounds) const;
};

// What a draw is, for the state it needs.
enum class DrawKind { Mesh, Ribbon, Particles };

// The programs that light what they draw, in one of their two forms: with the lanterns' light or without.
struct LitPrograms {
    std::unique_ptr<ShaderProgram> standard;
    std::unique_ptr<ShaderProgram> seeThrough;
    std::unique_ptr<ShaderProgram> water;

    static LitPrograms Build(shaders::Lamps lamps, bool gles);
    bool complete() const { return standard && seeThrough && water; }
};

struct Renderer::Impl {
    explicit Impl(Window& window);

    Window& window;
    LitPrograms withoutLamps;
    LitPrograms withLamps;
    // The form the camera being drawn uses: with lamps only when a lamp is near enough to light the scene.
    const LitPrograms* lit = &withoutLamps;
    std::unique_ptr<ShaderProgram> sky;
    std::unique_ptr<ShaderProgram> starrySky;
    std::unique_ptr<ShaderProgram> overlayProgram;
    std::unique_ptr<ShaderProgram> smoothingProgram;
    std::unique_ptr<OverlayPass> overlayPass;
    std::unique_ptr<EdgeSmoothingPass> edgeSmoothing;
    MeshCache meshes;
    TextureCache textures;
    GpuGeometry effects;  // lines, trails and particles, refilled for each one drawn
    gl::VertexArray skyVao;
    std::unique_ptr<RenderTarget> capture;
    RenderStats stats;
    bool ready = false;

    // The frame into the bound frame buffer: every camera (smoothed in a pass of its own when asked),
    // then the interface.
    void DrawFrame(const std::vector<Camera*>& cameras, const FrameScene& scene, Vector2 targetSize,
                   const Overlay2D& overlay, bool smoothEdges);
    Texture2D DrawToImage(const std::vector<Camera*>& cameras, const FrameScene& scene, int width, int height,
                          int samples, const Overlay2D& overlay);

    // One camera's passes.
    void DrawCamera(const Camera& camera, const FrameScene& scene, Vector2 targetSize);
    void ClearViewport(const Camera& camera, const CameraView& view);
    void SetFrameUniforms(const FrameScene& scene, const CameraView& view);
    void DrawOpaque(const FrameScene& scene, const CameraView& view);
    void DrawSky(const CameraView& view);
    void DrawTransparent(const FrameScene& scene, const CameraView& view);
    void DrawOverlay(const Overlay2D& overlay, Vector2 targetSize);

    // Single draws.
    // Whether the camera sees it, with its box in the world when asked.
    bool Visible(const MeshRenderer& renderer, const CameraView& view, Bounds* worldBounds = nullptr) const;
    void DrawMesh(const MeshRenderer& renderer);
    // Lines, trails and particles, always with the see-through program (a water look draws them unlit).
    void DrawEffect(const std::vector<GpuVertex>& vertices, const std::vector<uint32_t>& indices,
                    const Material& material, DrawKind kind);
    void UseMaterial(ShaderProgram& program, const Material& material, DrawKind kind);
};

}  // namespace engine
