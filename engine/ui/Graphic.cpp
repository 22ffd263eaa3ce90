/*
 * Builds the vertices, indices and draw commands for interface graphics, and works out the colour
 * each is drawn in. Begin sets the transform, clip and group alpha, SetTexture may then change the
 * texture, and each shape added goes through AddConvex into the shared list. Tint and fade store
 * only their end points and start time and are evaluated when read, so no per-frame update is
 * needed.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Must come before a graphic's shapes; it also resets the texture, so none carries over from the
// graphic before.
void UiGeometry::Begin(const Matrix4& localToScreen, Vector4 clip, float alpha) {
    _toScreen = localToScreen;
    _clip = clip;
    _alpha = alpha;
    _texture = DrawCommand2D::Texture::None;
    _imageId = 0;
}

void UiGeometry::SetTexture(DrawCommand2D::Texture texture, uint32_t imageId) {
    _texture = texture;
    _imageId = imageId;
}

Vector2 UiGeometry::ToScreen(Vector2 local) const {
    return Vector2(_toScreen * Vector4(local, 0, 1));
}

// Reuses the last command only if its state matches and its indices end where the list ends;
// otherwise its index range would take in foreign triangles. The reference lasts until another
// command is added.
DrawCommand2D& UiGeometry::Command() {
    auto& commands = _list.commands;
    if (!commands.empty()) {
        auto& last = commands.back();
        if (last.texture == _texture && last.imageId == _imageId && last.clip == _clip &&
            last.firstIndex + last.indexCount == _list.indices.size()) {
            return last;
        }
    }
    DrawCommand2D c;
    c.texture = _texture;
    c.imageId = _imageId;
    c.firstIndex = static_cast<uint32_t>(_list.indices.size());
    c.indexCount = 0;
    c.clip = _clip;
    commands.push_back(c);
    return commands.back();
}

void UiGeometry::AddConvex(const Vector2* points, const Vector2* uvs, int count, Color color) {
    if (count < 3) return;
    color.a *= _alpha;
    // Fetched before indices are appended, since a new command takes the current end of the list
    // as its first index.
    auto& command = Command();
    auto base = static_cast<uint32_t>(_list.vertices.size());
    for (int i = 0; i < count; ++i) {
        _list.vertices.push_back({ToScreen(points[i]), uvs ? uvs[i] : Vector2(0), color});
    }
    for (int i = 1; i + 1 < count; ++i) {
        _list.indices.push_back(base);
        _list.indices.push_back(base + i);
        _list.indices.push_back(base + i + 1);
    }
    // A fan of n points has n - 2 triangles: a quad adds 6 indices, a pentagon 9.
    command.indexCount += static_cast<uint32_t>((count - 2) * 3);
}

void UiGeometry::AddRect(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color) {
    Vector2 p[4] = {{min.x, min.y}, {min.x, max.y}, {max.x, max.y}, {max.x, min.y}};
    Vector2 uv[4] = {{uvMin.x, uvMin.y}, {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}};
    AddConvex(p, uv, 4, color);
}

void UiGeometry::AddQuad(const Vector2 corners[4], const Vector2 uvs[4], Color color) {
    AddConvex(corners, uvs, 4, color);
}

RectTransform& Graphic::rectTransform() const {
    // An unchecked cast: the object's transform must be a RectTransform.
    return static_cast<RectTransform&>(transform());
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

Vector4 Graphic::Fade::Current() const {
    // A zero duration jumps to the target and keeps the division below from dividing by zero.
    if (duration <= 0) return to;
    float now = unscaled ? Time::unscaledTime() : Time::time();
    // Going from 1 to 0 over 0.2 seconds gives 0.75 after 0.05; past the end the clamp holds the
    // target.
    float t = Mathf::Clamp01((now - start) / duration);
    return from + (to - from) * t;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // Starts from the value shown now, so interrupting a fade halfway causes no jump.
    Vector4 current = _tint.Current();
    if (!useAlpha) target.a = current.a;
    _tint.from = current;
    _tint.to = target;
    _tint.unscaled = ignoreTimeScale;
    // Must be read from the clock that Current() will use, as the two are subtracted.
    _tint.start = ignoreTimeScale ? Time::unscaledTime() : Time::time();
    _tint.duration = duration;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    Vector4 current = _fade.Current();
    _fade.from = current;
    _fade.to = Vector4(1, 1, 1, alpha);
    _fade.unscaled = ignoreTimeScale;
    _fade.start = ignoreTimeScale ? Time::unscaledTime() : Time::time();
    _fade.duration = duration;
}

Color Graphic::tintColor() const {
    return _tint.Current();
}
float Graphic::fadeAlpha() const {
    return _fade.Current().a;
}

Color Graphic::drawColor() const {
    Color c = color * tintColor();
    c.a *= fadeAlpha();
    return c;
}

}  // namespace engine
