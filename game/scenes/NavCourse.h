#pragma once

#include "engine/core/Scene.h"

// The navigation courses: the free-sailing harbour with a course laid on the water from
// levels/<levelID>.json (by day or by night), the learner's chosen sailboat, the sailing HUD with the run
// clock, the instructions with the boat chooser, the countdown, the follow camera, and the course's
// manager with its record, awards and certificate.
void BuildHarborTourScene(engine::Scene& scene);   // nav001
void BuildNightCourseScene(engine::Scene& scene);  // nav002
void BuildIslandTourScene(engine::Scene& scene);   // nav003
void BuildBviTourScene(engine::Scene& scene);      // nav004
void BuildTackMasterScene(engine::Scene& scene);   // nav005
