/*
 * Chooses the main camera and converts points between world, viewport and screen. World points go
 * through the view and projection matrices to the viewport, then through the pixel rectangle to
 * the screen; the way back undoes the rectangle and cuts the line of sight at the wanted depth.
 * Everything starts from the target size, which sets the pixel rectangle, the aspect and so the
 * projection.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Ref.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {

// The tagged camera found last. Asked for many times a frame across a harbour of hundreds of objects, it is
// searched for again only when it stops qualifying (gone, switched off, untagged); should a scene ever tag
// two cameras, the one found first stays the main one until then.
struct MainCameraCache : EngineModule {
    Ref<Camera> camera;
};

// Checked on each call before the cached camera is returned, so untagging or disabling it takes
// effect at the next call to main().
bool StillMain(const Camera* camera) {
    return camera && !camera->gameObject().isDestroyed() && camera->isActiveAndEnabled() &&
           camera->CompareTag("MainCamera");
}

}  // namespace

Camera* Camera::main() {
    // Without an engine there is nowhere to keep the cache, and each call searches.
    MainCameraCache* cache = Engine::Exists() ? &Engine::Get().Module<MainCameraCache>() : nullptr;
    if (cache && StillMain(cache->camera.get())) return cache->camera.get();
    Camera* first = nullptr;
    for (Camera* camera : FindObjectsOfType<Camera>()) {
        if (camera->CompareTag("MainCamera")) {
            if (cache) cache->camera = camera;
            return camera;
        }
        // The untagged fallback is not cached, so a camera tagged later is picked up by the next
        // call.
        if (!first) first = camera;
    }
    return first;
}

void Camera::Inspect(Inspector& inspector) const {
    inspector.Field("fieldOfView", fieldOfView);
    inspector.Field("depth", depth);
}

Vector2 Camera::targetSize() const {
    // Both sides must be positive for the given size to count; otherwise the screen's size is
    // used.
    if (_targetSize.x > 0 && _targetSize.y > 0) return _targetSize;
    return {Screen::width(), Screen::height()};
}

Vector4 Camera::PixelRectFor(Vector2 target) const {
    // Corners are clamped rather than the size, so a viewport hanging over the edge loses only its
    // outer part: x = -0.25 with width 1 runs from 0 to 0.75.
    Vector2 lo = glm::clamp(Vector2(rect.x, rect.y), Vector2(0), Vector2(1));
    Vector2 hi = glm::clamp(Vector2(rect.x + rect.z, rect.y + rect.w), Vector2(0), Vector2(1));
    return {lo.x * target.x, lo.y * target.y, (hi.x - lo.x) * target.x, (hi.y - lo.y) * target.y};
}

Vector4 Camera::pixelRect() const {
    return PixelRectFor(targetSize());
}

float Camera::aspect() const {
    Vector4 r = pixelRect();
    return r.w > 0 ? r.z / r.w : 1.0f;
}

Matrix4 Camera::worldToCameraMatrix() const {
    Vector3 eye = transform().position();
    Quaternion q = transform().rotation();
    return glm::lookAtLH(eye, eye + q * Vec::forward, q * Vec::up);
}

Matrix4 Camera::ProjectionMatrixFor(float viewAspect) const {
    // Keeps near above zero and far beyond near, since the projections divide by their difference
    // and the perspective one needs a positive near plane.
    float n = std::max(nearClipPlane, 1e-4f);
    float f = std::max(farClipPlane, n + 1e-3f);
    float a = viewAspect > 0 ? viewAspect : 1.0f;
    if (orthographic) {
        float h = orthographicSize;
        return glm::orthoLH_NO(-h * a, h * a, -h, h, n, f);
    }
    return glm::perspectiveLH_NO(glm::radians(Mathf::Clamp(fieldOfView, 0.01f, 179.0f)), a, n, f);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    // Left-handed view space has z growing forward, so view.z is the distance returned as the
    // point's depth; it is negative behind the camera, where the perspective divide also mirrors x
    // and y.
    Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
    Vector4 clip = projectionMatrix() * view;
    // A point level with the camera has no screen position; keep it finite rather than infinite.
    float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    Vector2 ndc = Vector2(clip) / w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    Vector4 r = pixelRect();
    return {r.x + viewport.x * r.z, r.y + viewport.y * r.w, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    Vector4 r = pixelRect();
    // A viewport without width or height gives 0 on that axis instead of dividing by zero.
    return {r.z > 0 ? (screen.x - r.x) / r.z : 0.0f, r.w > 0 ? (screen.y - r.y) / r.w : 0.0f, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

namespace {
// The viewport point's line of sight in camera space, as its points on the near and far planes.
std::pair<Vector3, Vector3> SightLine(const Camera& camera, Vector2 viewport) {
    // Undoes the projection for the two ends of the depth range, -1 at the near plane and 1 at the
    // far one, as the _NO matrices define it. Dividing by w turns the results back into ordinary
    // points, and this works for perspective and orthographic views alike.
    Matrix4 inverse = glm::inverse(camera.projectionMatrix());
    Vector2 ndc = viewport * 2.0f - 1.0f;
    Vector4 nearPoint = inverse * Vector4(ndc, -1.0f, 1.0f);
    Vector4 farPoint = inverse * Vector4(ndc, 1.0f, 1.0f);
    return {Vector3(nearPoint) / nearPoint.w, Vector3(farPoint) / farPoint.w};
}
}  // namespace

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    auto [n, f] = SightLine(*this, Vector2(viewport));
    // Depth is measured along forward, not along the ray, so the line is cut by its z: with planes
    // at 1 and 101, a depth of 51 gives t = 0.5. Depths outside the planes extend the line.
    float t = (viewport.z - n.z) / (f.z - n.z);
    Vector3 local = n + (f - n) * t;
    return Vector3(glm::inverse(worldToCameraMatrix()) * Vector4(local, 1.0f));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    auto [n, f] = SightLine(*this, Vector2(viewport));
    Matrix4 toWorld = glm::inverse(worldToCameraMatrix());
    Vector3 origin = Vector3(toWorld * Vector4(n, 1.0f));
    Vector3 far = Vector3(toWorld * Vector4(f, 1.0f));
    return Ray(origin, far - origin);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
