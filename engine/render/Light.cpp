/*
 * Derives a light's direction from its object's transform and reports its colour and intensity to
 * the inspector.
 */
#include "engine/render/Light.h"

#include "engine/core/Inspector.h"
#include "engine/core/Transform.h"

namespace engine {

Vector3 Light::direction() const {
    return transform().forward();
}

void Light::Inspect(Inspector& inspector) const {
    inspector.Field("color", color);
    inspector.Field("intensity", intensity);
}

}  // namespace engine
