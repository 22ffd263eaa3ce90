/*
 * Switches the shared water settings' reflection strength between zero and its last positive
 * value.
 */
#include "game/core/behaviours/ReflectionsToggle.h"

#include "engine/core/Inspector.h"
#include "engine/render/WaterSettings.h"

void ReflectionsToggle::SetReflections(bool value) {
    engine::WaterSettings& water = engine::WaterSettings::Get();
    if (!value) {
        // Only a positive strength is remembered, so turning off twice does not overwrite it with
        // 0.
        if (water.reflectionStrength > 0) _strengthWhenOn = water.reflectionStrength;
        water.reflectionStrength = 0;
        return;
    }
    // Reflections that are already on keep their strength.
    if (water.reflectionStrength <= 0)
        water.reflectionStrength = _strengthWhenOn > 0 ? _strengthWhenOn : 1.0f;
}

void ReflectionsToggle::Inspect(engine::Inspector& inspector) const {
    inspector.Field("reflectionsOn", engine::WaterSettings::Get().reflectionStrength > 0);
}
