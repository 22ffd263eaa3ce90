/*
 * Blacks out a material's emission at start; the material is shared, so its other holders see the
 * change.
 */
#include "game/core/behaviours/TurnOffEmission.h"

#include "engine/core/Inspector.h"
#include "engine/render/Material.h"

void TurnOffEmission::Start() {
    if (m) m->emission = engine::Colors::Black;
}

void TurnOffEmission::Inspect(engine::Inspector& inspector) const {
    inspector.Field("emission", m ? m->emission : engine::Color(0));
}
