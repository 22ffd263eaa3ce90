#pragma once

#include "engine/core/Scene.h"

// The main menu: the game's title, a button for every lesson whose scene is in the build, and the options.
void BuildMainMenuScene(engine::Scene& scene);
