#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"

// The first scene of the build. On the very first run it asks for the language, the device's language
// preselected, and goes on to the main menu once the learner confirms; on later runs (the preference
// "isFirstRun" holds something other than "true") it goes straight on to the main menu.
void BuildSelectLanguageScene(engine::Scene& scene);

// Sends a later run straight on to the main menu. Whether this run is a first one is decided when the
// scene is built, before anything of the run can record that it has started.
class SkipLanguageChoiceOnLaterRuns : public engine::Behaviour {
public:
    bool firstRun = true;

    void Start() override;
};
