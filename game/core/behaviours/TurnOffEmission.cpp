#include "game/core/behaviours/TurnOffEmission.h"

#include "engine/render/Material.h"

void TurnOffEmission::Start() {
    if (m) m->emission = engine::Colors::Black;
}
