#pragma once

// A view into the scene. Cameras look along their object's forward (+Z) with +Y up; the view and
// projection matrices are left-handed, so the world's conventions hold on screen as they stand.
//
// Screen points are pixels with the origin at the bottom-left of the screen (y up) and z the distance in
// metres in front of the camera, measured along its forward. Viewport points are the same in 0..1 over the
// camera's own viewport rectangle. The screen is the window's drawable area (Screen::width() and height());
// a camera drawing into a picture of its own size is given that size with SetTargetSize().

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Geometry.h"

namespace engine {

enum class CameraClearFlags {
    Skybox,      // the gradient sky of RenderSettings
    SolidColor,  // backgroundColor
    Depth,       // keeps what cameras before it drew, clears depth only (overlays of 3D over 3D)
    Nothing,
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in metres when orthographic
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    // Viewport in 0..1 of the target: x, y (bottom-left corner), width, height.
    Vector4 rect{0, 0, 1, 1};
    // Cameras draw from the lowest depth to the highest.
    float depth = 0.0f;
    // Layers this camera sees: bit n for objects on layer n.
    int cullingMask = ~0;

    // The enabled camera tagged "MainCamera", else the first enabled camera; none when there is none.
    static Camera* main();

    // Size in pixels of what the camera draws into: the target size when one was given, else the screen.
    Vector2 targetSize() const;
    void SetTargetSize(Vector2 pixels) { _targetSize = pixels; }  // (0, 0): back to the screen
    // The viewport in pixels: x, y, width, height.
    Vector4 pixelRect() const;
    Vector4 PixelRectFor(Vector2 target) const;
    int pixelWidth() const { return static_cast<int>(pixelRect().z); }
    int pixelHeight() const { return static_cast<int>(pixelRect().w); }
    float aspect() const;

    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const { return ProjectionMatrixFor(aspect()); }
    Matrix4 ProjectionMatrixFor(float aspect) const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // A ray from the near plane through the point, pointing away from the camera.
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    void Inspect(Inspector& inspector) const override;

    // True when the layer is drawn by this camera.
    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1) != 0; }

private:
    Vector2 _targetSize{0, 0};
};

}  // namespace engine
