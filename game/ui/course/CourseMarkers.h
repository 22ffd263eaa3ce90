#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class BezierCurve;
class LineRenderer;
}  // namespace engine

// Copies of a marker (a buoy, a cone) placed between the samples of a curve: a course's edge laid out.
class ObjectsAlongCurve : public engine::Behaviour {
public:
    engine::Ref<engine::BezierCurve> curve;
    std::string templateName;  // the marker's stored template
    float sampleDensity = 1;
    bool alignToCurve = false;

    int placed() const { return _placed; }

    void Start() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    int _placed = 0;
};

// A drawn ellipse on the water (a turning circle, the reach of a mooring buoy), closed where it began.
class LineRendererCircle : public engine::Behaviour {
public:
    int segments = 50;
    float xRadius = 5;
    float yRadius = 5;
    engine::Ref<engine::LineRenderer> line;

    void Awake() override;
    void Draw();
};
