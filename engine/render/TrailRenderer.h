#pragma once

#include <optional>

// A ribbon left behind a moving object: a boat's wake, a firework's streak. Each frame (late, after the
// object moved) the trail drops points older than `time` and, while emitting, adds the object's position
// once it is `minVertexDistance` from the last point. Width and colour follow the point's age: 0 is the
// newest point at the object, 1 a point about to vanish.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Curve.h"
#include "engine/core/Gradient.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"

namespace engine {

class TrailRenderer : public Behaviour {
public:
    bool emitting = true;
    float time = 5.0f;  // seconds a point lives
    AnimationCurve widthCurve = AnimationCurve::Constant(0, 1, 1);
    float widthMultiplier = 1.0f;
    Gradient colorGradient;
    float minVertexDistance = 0.1f;
    LineAlignment alignment = LineAlignment::View;
    // A trail laid on a surface (a wake on the sea) keeps every new point at this height, whatever the
    // object's own height as it bobs; none to follow the object.
    std::optional<float> pointHeight;
    std::shared_ptr<Material> material = Material::MakeTransparent(Colors::White, false, "Trail");

    // Drops every point drawn so far; emission stays as it is.
    void Clear() { _points.clear(); }
    int positionCount() const { return static_cast<int>(_points.size()); }
    Vector3 GetPosition(int index) const;
    // Adds a point now, whatever its distance from the last one.
    void AddPosition(Vector3 position);

    struct Point {
        Vector3 position;
        float birthTime;
    };
    const std::vector<Point>& points() const { return _points; }
    // Age of a point as a fraction of `time`, 0 (new) .. 1.
    float AgeFraction(const Point& point) const;
    float WidthAt(float ageFraction) const { return widthCurve.Evaluate(ageFraction) * widthMultiplier; }

    void LateUpdate() override;
    void Inspect(Inspector& inspector) const override;

private:
    void DropOldPoints(float now);
    std::vector<Point> _points;  // oldest first
};

}  // namespace engine
