#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Directional, Point };

// A light in the scene. The sun (or at night the moon) is a directional light shining along its object's
// forward; lanterns are point lights reaching `range` metres. Lit surfaces take the sun and the nearest
// few point lights.
class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Colors::White;
    float intensity = 1.0f;
    float range = 10.0f;  // point lights only

    // Direction the light travels (the object's forward).
    Vector3 direction() const;
    void Inspect(Inspector& inspector) const override;
};

}  // namespace engine
