#pragma once

#include <string>

#include "engine/core/Behaviour.h"

// Writes the app's version (and the build number, when set) into the text on the same object.
class AppVersionText : public engine::Behaviour {
public:
    std::string buildNumber;

    void Start() override;
    void Inspect(engine::Inspector& inspector) const override;
};
