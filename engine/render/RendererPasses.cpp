// The passes that draw one camera's view, and the walk that finds what there is to draw.

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectGeometry.h"
#include "engine/render/ImageRegistry.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RendererImpl.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WaterSettings.h"
#include "engine/render/Window.h"

namespace engine {

namespace {
// Must equal kMaxPointLights in the GLSL of kFrameCommon, whose uniform arrays receive these
// lamps; raising only this one would send more entries than the shader declares.
constexpr int kMaxPointLights = 4;

Vector3 Rgb(Color c) {
    return Vector3(c);
}
}  // namespace

LitPrograms LitPrograms::Build(shaders::Lamps lamps, bool gles) {
    LitPrograms p;
    p.standard = ShaderProgram::Build(shaders::Standard(lamps), gles);
    p.seeThrough = ShaderProgram::Build(shaders::SeeThrough(lamps), gles);
    p.water = ShaderProgram::Build(shaders::Water(lamps), gles);
    return p;
}

// Needs the window's GL context current, since the vertex array and the programs are created here.
// A program that fails to build leaves a null pointer, and SetFrameUniforms dereferences its
// programs unchecked, so it must not run unless ready is true.
Renderer::Impl::Impl(Window& w) : window(w), skyVao(gl::MakeVertexArray()) {
    bool gles = window.isGles();
    withoutLamps = LitPrograms::Build(shaders::Lamps::None, gles);
    withLamps = LitPrograms::Build(shaders::Lamps::Lit, gles);
    sky = ShaderProgram::Build(shaders::Sky(), gles);
    starrySky = ShaderProgram::Build(shaders::StarrySky(), gles);
    overlayProgram = ShaderProgram::Build(shaders::Overlay(), gles);
    smoothingProgram = ShaderProgram::Build(shaders::EdgeSmoothing(), gles);
    ready = withoutLamps.complete() && withLamps.complete() && sky && starrySky && overlayProgram;
    if (overlayProgram) overlayPass = std::make_unique<OverlayPass>(*overlayProgram);
    // Without it frames are drawn unsmoothed.
    if (smoothingProgram) edgeSmoothing = std::make_unique<EdgeSmoothingPass>(*smoothingProgram);
}

// The lists hold borrowed pointers, good only while the components live, so a scene must not be
// kept past its frame. Without an engine the result is empty, with no sun and time 0.
FrameScene GatherScene() {
    FrameScene scene;
    if (!Engine::Exists()) return scene;
    scene.time = Time::time();
    for (GameObject* object : detail::AllObjects()) {
        if (object->isDestroyed() || !object->activeInHierarchy()) continue;
        for (const auto& owned : object->components()) {
            Component* c = owned.get();
            if (!c->enabled()) continue;
            // The first cast that matches decides the list, so a component lands in at most one.
            // Lights other than point lights are passed over; the sun comes from the settings
            // below.
            if (auto* mesh = dynamic_cast<MeshRenderer*>(c)) {
                scene.meshes.push_back(mesh);
            } else if (auto* trail = dynamic_cast<TrailRenderer*>(c)) {
                scene.trails.push_back(trail);
            } else if (auto* line = dynamic_cast<LineRenderer*>(c)) {
                scene.lines.push_back(line);
            } else if (auto* particles = dynamic_cast<ParticleSystem*>(c)) {
                scene.particles.push_back(particles);
            } else if (auto* camera = dynamic_cast<Camera*>(c)) {
                scene.cameras.push_back(camera);
            } else if (auto* light = dynamic_cast<Light*>(c); light && light->type == LightType::Point) {
                scene.pointLights.push_back(light);
            }
        }
    }
    // Lower depths draw first, so later cameras paint over them; cameras of equal depth keep the
    // order of the walk.
    std::stable_sort(scene.cameras.begin(), scene.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    scene.sun = RenderSettings::Get().FindSun();
    return scene;
}

CameraView CameraView::Of(const Camera& camera, Vector2 targetSize) {
    CameraView v;
    v.camera = &camera;
    v.pixelRect = camera.PixelRectFor(targetSize);
    v.view = camera.worldToCameraMatrix();
    // A 1280 by 720 rectangle gives an aspect of 1.78; one without height would divide by zero, so
    // it counts as square.
    v.projection = camera.ProjectionMatrixFor(v.pixelRect.w > 0 ? v.pixelRect.z / v.pixelRect.w : 1.0f);
    v.viewProjection = v.projection * v.view;
    v.position = camera.transform().position();
    v.right = camera.transform().right();
    v.up = camera.transform().up();
    // The clip planes of the view-projection matrix (rows combined, as Gribb and Hartmann do).
    Matrix4 m = glm::transpose(v.viewProjection);
    // glm stores columns, so the transpose makes m[i] row i. A point is inside when -w <= x <= w,
    // which makes row 3 plus row 0 the left plane and row 3 minus row 0 the right; bottom, top,
    // near and far follow the same way.
    v.frustum = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    // Dividing all four parts by the normal's length turns dot(n, p) + w into a distance in world
    // units without changing its sign.
    for (Vector4& plane : v.frustum) plane /= glm::length(Vector3(plane));
    return v;
}

// Rejects a box only when it lies wholly behind one plane. A box near a corner of the frustum can
// be outside and still pass, which costs a needless draw but never drops a visible object.
bool CameraView::Sees(const Bounds& b) const {
    for (const Vector4& plane : frustum) {
        Vector3 n(plane);
        // How far the box extends along the normal: extents (1, 2, 3) and normal (0.6, 0, 0.8)
        // give 0.6 + 2.4 = 3, so the centre may lie up to 3 units behind the plane before the box
        // is rejected.
        float reach = glm::dot(glm::abs(n), b.extents);
        if (glm::dot(n, b.center) + plane.w + reach < 0) return false;
    }
    return true;
}

// ---- passes ----

void Renderer::Impl::ClearViewport(const Camera& camera, const CameraView& view) {
    auto x = static_cast<GLint>(view.pixelRect.x), y = static_cast<GLint>(view.pixelRect.y);
    auto w = static_cast<GLsizei>(view.pixelRect.z), h = static_cast<GLsizei>(view.pixelRect.w);
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor rectangle; without it one camera's clear
    // would wipe the whole target, other cameras' views included.
    glEnable(GL_SCISSOR_TEST);
    // glClear also obeys the depth mask, so with writes off the depth buffer would keep its old
    // contents.
    glDepthMask(GL_TRUE);
    Color background = camera.clearFlags == CameraClearFlags::Skybox ? RenderSettings::Get().sky.horizonColor
                                                                     : camera.backgroundColor;
    glClearColor(background.r, background.g, background.b, 1.0f);
    // Depth keeps the colours of the cameras drawn before, so this view lies on top of them;
    // Nothing keeps their depth too, so new draws are still tested against it.
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    glDisable(GL_SCISSOR_TEST);
}

// Chooses lit for this camera, so it must run before UseMaterial, DrawMesh or DrawEffect, which
// read it. It also fills the sky programs that DrawSky uses later.
void Renderer::Impl::SetFrameUniforms(const FrameScene& scene, const CameraView& view) {
    const RenderSettings& settings = RenderSettings::Get();
    const SkySettings& s = settings.sky;
    // The light's direction points away from the sun, hence the minus sign. Without a sun the
    // direction is straight up, which keeps it a valid unit vector, and the colour is black.
    Vector3 toSun = scene.sun ? -Vec::Normalized(scene.sun->direction()) : Vector3(0, 1, 0);
    Vector3 sunColor = scene.sun ? Rgb(scene.sun->color) * scene.sun->intensity : Vector3(0);
    float fogMode = !settings.fog ? 0.0f : settings.fogMode == FogMode::Linear ? 1.0f : 2.0f;

    // The lanterns nearest the camera light the scene.
    std::vector<Light*> lamps = scene.pointLights;
    // Sorts a copy, as the scene is shared between cameras and each has its own nearest lamps.
    // Squared distances give the same order without the square roots.
    std::sort(lamps.begin(), lamps.end(), [&](Light* a, Light* b) {
        return Vec::SqrMagnitude(a->transform().position() - view.position) <
               Vec::SqrMagnitude(b->transform().position() - view.position);
    });
    int lampCount = std::min(static_cast<int>(lamps.size()), kMaxPointLights);
    Vector4 lampPositions[kMaxPointLights];
    Vector3 lampColors[kMaxPointLights];
    for (int i = 0; i < lampCount; ++i) {
        lampPositions[i] = Vector4(lamps[i]->transform().position(), std::max(lamps[i]->range, 0.01f));
        lampColors[i] = Rgb(lamps[i]->color) * lamps[i]->intensity;
    }

    // The count alone decides: one point light anywhere in the scene selects the lamp programs.
    lit = lampCount > 0 ? &withLamps : &withoutLamps;
    ShaderProgram* water = lit->water.get();
    // Uniform values belong to a program, so each of the five needs its own copy. The lit set not
    // chosen keeps old values, which does no harm because draws go through lit.
    for (ShaderProgram* p : {lit->standard.get(), lit->seeThrough.get(), water, sky.get(), starrySky.get()}) {
        p->Use();
        p->Set("u_viewProjection", view.viewProjection);
        p->Set("u_cameraPosition", view.position);
        p->Set("u_sunDirection", toSun);
        p->Set("u_sunColor", sunColor);
        p->Set("u_ambientSky", Rgb(settings.ambientLight));
        p->Set("u_ambientGround", Rgb(settings.ambientGroundColor));
        p->Set("u_fog",
               Vector4(fogMode, settings.fogStartDistance, settings.fogEndDistance, settings.fogDensity));
        p->Set("u_fogColor", Rgb(settings.fogColor));
        p->Set("u_skyZenith", Rgb(s.zenithColor));
        p->Set("u_skyHorizon", Rgb(s.horizonColor));
        p->Set("u_skyGround", Rgb(s.groundColor));
        p->Set("u_sunDiscColor", Rgb(s.sunDiscColor));
        // The disc size is in degrees: 2 becomes a cosine of 0.9994. The last part is 0 without a
        // sun and so cancels the glow in SunGlow.
        p->Set("u_sunDisc",
               Vector3(std::cos(s.sunDiscSize * Mathf::Deg2Rad), s.sunGlow, scene.sun ? 1.0f : 0.0f));
        p->Set("u_stars", s.stars);
        p->Set("u_time", scene.time);
        p->Set("u_pointLightCount", lampCount);
        // Entries from lampCount on were never filled, so only that many are sent.
        p->SetArray("u_pointLightPosition", lampPositions, lampCount);
        p->SetArray("u_pointLightColor", lampColors, lampCount);
    }

    const WaterSettings& sea = WaterSettings::Get();
    // Must not exceed kMaxWaves, the size of both arrays. With no waves the loop is skipped, and
    // with it the division by waveCount.
    int waveCount = sea.ShaderWaveCount();
    Vector4 shape[WaterSettings::kMaxWaves];
    Vector4 motion[WaterSettings::kMaxWaves];
    for (int i = 0; i < waveCount; ++i) {
        const WaterWave& w = sea.waves[static_cast<size_t>(i)];
        // Normalizing a zero vector would give NaN, so a wave without a direction runs along the
        // second axis.
        Vector2 d = glm::length(w.direction) > 1e-6f ? glm::normalize(w.direction) : Vector2(0, 1);
        // The wave number, in radians per unit of length: a wavelength of 10 gives 0.628. The
        // floor of 0.01 prevents a division by zero.
        float k = 2.0f * Mathf::PI / std::max(w.wavelength, 0.01f);
        // Splitting the steepness keeps the sum over all waves at 1 or less: 0.8 with four waves
        // gives 0.2 each.
        float share = Mathf::Clamp01(w.steepness) / static_cast<float>(waveCount);
        shape[i] = {d.x, d.y, w.amplitude, k};
        // Waves shorter than this light the water in proportion to their length: at full strength their
        // steep little faces would scatter the sun's and the lanterns' reflections into speckles.
        constexpr float kFullyShadedWavelength = 6.0f;
        // A wavelength of 1.5 shades at 0.25, and 6 or longer at full strength.
        float shading = Mathf::Clamp01(w.wavelength / kFullyShadedWavelength);
        motion[i] = {k * WaterSettings::WaveSpeed(w), share / k, share, shading};
    }
    // The loop above left starrySky in use, so the water program is selected again before its own
    // uniforms are set.
    water->Use();
    water->Set("u_waveCount", waveCount);
    water->SetArray("u_waveShape", shape, waveCount);
    water->SetArray("u_waveMotion", motion, waveCount);
    water->Set("u_maxAmplitude", sea.MaxAmplitude());
    water->Set("u_shallowColor", Rgb(sea.shallowColor));
    water->Set("u_deepColor", Rgb(sea.deepColor));
    water->Set("u_foamColor", Rgb(sea.foamColor));
    water->Set("u_waterLook",
               Vector4(sea.foamAmount, sea.reflectionStrength, sea.glintStrength, sea.tintDistance));

    // Dropping the translation makes the sky turn with the camera but never shift as it moves; the
    // inverse then leads from clip space back to world directions.
    Matrix4 rotationOnly = Matrix4(glm::mat3(view.view));
    Matrix4 toSky = glm::inverse(view.projection * rotationOnly);
    for (ShaderProgram* p : {sky.get(), starrySky.get()}) {
        p->Use();
        p->Set("u_inverseViewRotationProjection", toSky);
    }
}

// The box is written once the layer and mesh tests pass, even if the frustum test then fails;
// after an earlier refusal it is left untouched.
bool Renderer::Impl::Visible(const MeshRenderer& renderer, const CameraView& view,
                             Bounds* worldBounds) const {
    if (!view.camera->SeesLayer(renderer.gameObject().layer)) return false;
    Mesh* mesh = renderer.mesh();
    if (!mesh || mesh->triangleCount() == 0) return false;
    // Blend shapes can move vertices outside the rest box, so a weighted mesh is tested with a box
    // that takes its weights into account.
    Bounds local =
        renderer.HasBlendWeights() ? mesh->BoundsWithWeights(renderer.blendShapeWeights()) : mesh->bounds();
    if (renderer.sharedMaterial()->shader == ShaderKind::Water) {
        // Waves lift the surface and push it sideways beyond the mesh's own box.
        float reach = WaterSettings::Get().MaxAmplitude() + 1.0f;
        local.extents += Vector3(reach);
    }
    Bounds world = TransformBounds(local, renderer.transform().localToWorldMatrix());
    if (worldBounds) *worldBounds = world;
    return view.Sees(world);
}

void Renderer::Impl::DrawOpaque(const FrameScene& scene, const CameraView& view) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CW);  // the left-handed world winds its front faces clockwise
    // Near to far, so that hidden pixels fail the depth test before they are shaded (a software
    // rasteriser shades every pixel it is not told to skip); the sea after everything, so what floats
    // hides it.
    struct Item {
        const MeshRenderer* renderer;
        float distance;  // from the camera to the nearest point of the box
    };
    std::vector<Item> land, sea;
    for (const MeshRenderer* r : scene.meshes) {
        const Material& m = *r->sharedMaterial();
        Bounds box;
        if (m.transparent() || !Visible(*r, view, &box)) continue;
        // Zero on each axis where the camera is within the box's span: 10 units from the centre
        // along x, with an extent of 3, gives 7, and a camera inside the box gives 0.
        float distance =
            glm::length(glm::max(glm::abs(view.position - box.center) - box.extents, Vector3(0)));
        (m.shader == ShaderKind::Water ? sea : land).push_back({r, distance});
    }
    auto nearFirst = [](const Item& a, const Item& b) { return a.distance < b.distance; };
    std::stable_sort(land.begin(), land.end(), nearFirst);
    std::stable_sort(sea.begin(), sea.end(), nearFirst);
    for (const Item& item : land) DrawMesh(*item.renderer);
    for (const Item& item : sea) DrawMesh(*item.renderer);
}

void Renderer::Impl::DrawSky(const CameraView&) {
    glEnable(GL_DEPTH_TEST);
    // With GL_LESS, sky at the far plane's depth of 1.0 would fail against the cleared value of
    // 1.0. Depth writes are off, so the sky leaves the depth buffer as the opaque pass made it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    (RenderSettings::Get().sky.stars > 0 ? starrySky : sky)->Use();
    glBindVertexArray(skyVao.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++stats.drawCalls;
    glDepthFunc(GL_LESS);
}

// Collects every blended draw as a closure, sorts them together and runs them. The closures hold
// references to the view and the materials, so they must run before this function returns.
void Renderer::Impl::DrawTransparent(const FrameScene& scene, const CameraView& view) {
    struct Item {
        int order;
        float distance;
        std::function<void()> draw;
    };
    std::vector<Item> items;
    auto distanceTo = [&](Vector3 p) { return Vec::Distance(p, view.position); };
    for (const MeshRenderer* r : scene.meshes) {
        const Material& m = *r->sharedMaterial();
        if (!m.transparent() || !Visible(*r, view)) continue;
        Vector3 centre = r->transform().TransformPoint(r->mesh()->bounds().center);
        items.push_back({m.sortingOrder, distanceTo(centre), [this, r] { DrawMesh(*r); }});
    }
    auto addRibbon = [&](std::vector<RibbonPoint> points, bool loop, LineAlignment alignment,
                         const Material& m, int layer) {
        // A single point spans no segment, so there is nothing to draw.
        if (points.size() < 2 || !view.camera->SeesLayer(layer)) return;
        Bounds box = BoundsAround(points, [](const RibbonPoint& p) { return p.position; });
        // The box encloses only the points' positions; the extra unit on each side leaves room for
        // the ribbon's width.
        box.extents += Vector3(1.0f);
        if (!view.Sees(box)) return;
        items.push_back({m.sortingOrder, distanceTo(box.center),
                         [this, points = std::move(points), loop, alignment, &m, &view] {
                             std::vector<GpuVertex> vertices;
                             std::vector<uint32_t> indices;
                             AppendRibbon(points, loop, alignment, view.position, vertices, indices);
                             DrawEffect(vertices, indices, m, DrawKind::Ribbon);
                         }});
    };
    for (const LineRenderer* line : scene.lines) {
        if (line->material) {
            addRibbon(LinePoints(*line), line->loop, line->alignment, *line->material,
                      line->gameObject().layer);
        }
    }
    for (const TrailRenderer* trail : scene.trails) {
        if (trail->material) {
            addRibbon(TrailPoints(*trail), false, trail->alignment, *trail->material,
                      trail->gameObject().layer);
        }
    }
    for (const ParticleSystem* system : scene.particles) {
        if (system->particleCount() == 0 || !system->material ||
            !view.camera->SeesLayer(system->gameObject().layer)) {
            continue;
        }
        // A system is sorted as a whole by its transform's position and gets no frustum test,
        // since no box is worked out for its particles.
        items.push_back({system->material->sortingOrder, distanceTo(system->transform().position()),
                         [this, system, &view] {
                             std::vector<GpuVertex> vertices;
                             std::vector<uint32_t> indices;
                             AppendParticles(*system, view.right, view.up, vertices, indices);
                             DrawEffect(vertices, indices, *system->material, DrawKind::Particles);
                         }});
    }
    // Sorting order comes first, then far to near, so nearer surfaces blend over farther ones.
    // Items (order 0, 5 away), (0, 20) and (1, 50) draw as 20, 5, 50.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.distance > b.distance;
    });
    for (const Item& item : items) item.draw();
    // Blended materials leave depth writes off and blending on; both are put back for whatever
    // draws next.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::Impl::DrawOverlay(const Overlay2D& list, Vector2 targetSize) {
    if (!list.drawList || !overlayPass) return;
    // Both sides must be positive; a list with only one of them set falls back to the screen's
    // size.
    Vector2 layout = list.layoutSize.x > 0 && list.layoutSize.y > 0
                         ? list.layoutSize
                         : Vector2(Screen::width(), Screen::height());
    const ImageRegistry* images = Engine::Exists() ? Engine::Get().FindModule<ImageRegistry>() : nullptr;
    glBindVertexArray(0);
    overlayPass->Draw(*list.drawList, list.fontAtlas, images, textures, layout, targetSize);
    ++stats.drawCalls;
}

// ---- single draws ----

void Renderer::Impl::UseMaterial(ShaderProgram& p, const Material& m, DrawKind kind) {
    p.Use();
    p.Set("u_useVertexColor", m.useVertexColors ? 1 : 0);
    // Water takes its colours from SetFrameUniforms, so here it gets only the vertex colour
    // switch. The test compares addresses, so p must come from the current lit set.
    if (&p != lit->water.get()) {
        p.Set("u_color", m.color);
        p.Set("u_emission", Rgb(m.emission));
        p.Set("u_lit", m.lit() ? 1 : 0);
        p.Set("u_softDisc", kind == DrawKind::Particles ? 1 : 0);
        p.Set("u_additive", m.blendMode == BlendMode::Additive ? 1 : 0);
        p.Set("u_smoothness", Mathf::Clamp01(m.smoothness));
    }
    // Ribbons and spots have no back to hide.
    if (m.doubleSided || kind != DrawKind::Mesh) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
    // Blended surfaces do not write depth, or they would hide others drawn after them. With alpha
    // 0.25, Transparent gives a quarter source and three quarters target, and a target alpha of 1
    // stays 1; Additive adds the scaled colour and leaves the target's alpha alone.
    switch (m.blendMode) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        case BlendMode::Transparent:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
}

void Renderer::Impl::DrawMesh(const MeshRenderer& r) {
    const Mesh& mesh = *r.mesh();
    const GpuGeometry* geometry = r.HasBlendWeights() ? meshes.GetBlended(r, mesh) : meshes.Get(mesh);
    if (!geometry) return;
    const Material& m = *r.sharedMaterial();
    // Water is tested first, so a transparent water material still gets the water program.
    ShaderProgram& p = m.shader == ShaderKind::Water ? *lit->water
                       : m.transparent()             ? *lit->seeThrough
                                                     : *lit->standard;
    UseMaterial(p, m, DrawKind::Mesh);
    Matrix4 model = r.transform().localToWorldMatrix();
    p.Set("u_model", model);
    // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
    // scales a normal's x by 0.5.
    p.Set("u_normalMatrix", glm::transpose(glm::inverse(glm::mat3(model))));
    geometry->Draw();
    ++stats.drawCalls;
    stats.triangles += geometry->indexCount() / 3;
}

void Renderer::Impl::DrawEffect(const std::vector<GpuVertex>& vertices, const std::vector<uint32_t>& indices,
                                const Material& material, DrawKind kind) {
    if (indices.empty()) return;
    ShaderProgram& seeThrough = *lit->seeThrough;
    UseMaterial(seeThrough, material, kind);
    // Ribbon and particle vertices are already in world space, so the model matrix is the
    // identity.
    seeThrough.Set("u_model", Matrix4(1.0f));
    seeThrough.Set("u_normalMatrix", glm::mat3(1.0f));
    // One buffer serves all effects and is overwritten each time, so its draw must follow before
    // the next upload.
    effects.Upload(vertices, indices, true);
    effects.Draw();
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(indices.size() / 3);
}

}  // namespace engine
