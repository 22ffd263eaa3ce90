#pragma once

#include "engine/core/Scene.h"

// A small test bed for the engine: a box driven across flat ground at the waterline through a trigger gate.
void BuildProvingGround(engine::Scene& scene);
