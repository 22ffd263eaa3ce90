#pragma once

#include "engine/core/Scene.h"

// Free sailing: the harbour of levels/freesail.json with the learner's chosen sailboat, the sailing HUD, the
// instructions with the boat chooser, the wind arrows and the follow camera.
void BuildFreeSailScene(engine::Scene& scene);
