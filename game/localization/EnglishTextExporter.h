#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "game/localization/LocalizationCollection.h"

// A development aid: pressing "]" writes every localizable text of the loaded scenes, with the text its
// widget shows now, to "<exportFileName>.xml" in the app's data folder, for translators.
class EnglishTextExporter : public engine::Behaviour {
public:
    std::string exportFileName;
    // The last export.
    LocalizationCollection localizationCollection;

    // Collects and saves the texts; false when the file could not be written (logged).
    bool Export();
    // Where Export writes.
    std::string ExportPath() const;

    void Update() override;
};
