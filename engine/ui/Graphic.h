#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"

namespace engine {

class Canvas;
class RectTransform;

// Appends one graphic's triangles to the frame's draw list. Points come in the graphic's local canvas units
// (relative to its pivot, y up); the builder maps them to screen pixels and merges consecutive triangles
// that share texture and clip into one command.
class UiGeometry {
public:
    explicit UiGeometry(DrawList2D& list) : _list(list) {}

    void Begin(const Matrix4& localToScreen, Vector4 clip, float alpha);
    void SetTexture(DrawCommand2D::Texture texture, uint32_t imageId = 0);
    // A convex polygon, drawn as a fan from its first point.
    void AddConvex(const Vector2* points, const Vector2* uvs, int count, Color color);
    // An axis-aligned rectangle in local units.
    void AddRect(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color);
    // A quad given by four corners in order (any winding), with per-corner uvs.
    void AddQuad(const Vector2 corners[4], const Vector2 uvs[4], Color color);

    float alpha() const { return _alpha; }
    Vector2 ToScreen(Vector2 local) const;
    DrawList2D& list() { return _list; }

private:
    DrawCommand2D& Command();
    DrawList2D& _list;
    Matrix4 _toScreen{1};
    Vector4 _clip{0};
    float _alpha = 1;
    DrawCommand2D::Texture _texture = DrawCommand2D::Texture::None;
    uint32_t _imageId = 0;
};

// Anything the interface draws: a colour, whether it catches the pointer, and the tint and fade the widgets
// ease it through (a button darkening while pressed, a check mark fading out), kept apart from `color` so
// that game code setting the colour and a widget tinting it never overwrite each other.
class Graphic : public Behaviour {
public:
    Color color = Colors::White;
    bool raycastTarget = true;

    RectTransform& rectTransform() const;
    // The nearest enabled canvas above, or none.
    Canvas* canvas() const;

    // Eases the tint toward `target` over `duration` seconds (real time unless told otherwise).
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true, bool useAlpha = true);
    // Eases the fade alpha toward `alpha`.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale = true);
    Color tintColor() const;
    float fadeAlpha() const;
    // color x tint, alpha x fade: what the vertices get before group alpha.
    Color drawColor() const;

    virtual void Populate(UiGeometry& geometry) const = 0;
    // A finer hit test for a local point already inside the rectangle.
    virtual bool RaycastLocal(Vector2 /*localPoint*/) const { return true; }

private:
    struct Fade {
        Vector4 from{1};
        Vector4 to{1};
        float start = 0;
        float duration = 0;
        bool unscaled = true;
        Vector4 Current() const;
    };
    Fade _tint;
    Fade _fade;
};

}  // namespace engine
