/*
 * Polls for the export key, then gathers the scene's localizable texts into one Localization and
 * hands the collection to its own Save. Export can also be called directly, without the key.
 */
#include "game/localization/EnglishTextExporter.h"

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizableText.h"

void EnglishTextExporter::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::RightBracket)) return;
    engine::Log::Info("=======Exporting=======");
    Export();
}

std::string EnglishTextExporter::ExportPath() const {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / (exportFileName + ".xml"))
        .string();
}

bool EnglishTextExporter::Export() {
    const std::vector<LocalizableText*> texts = engine::FindObjectsOfType<LocalizableText>(true);
    engine::Log::Info("Found " + std::to_string(texts.size()) + " LocalizableTexts in scene.");
    Localization localization;
    for (const LocalizableText* text : texts) {
        // A text that has not been updated yet has no stored widget, so the object is searched
        // directly. With no widget at all, the key is still exported with an empty phrase.
        const engine::Text* widget =
            text->textComponent() ? text->textComponent() : text->GetComponent<engine::Text>();
        localization.Data.push_back(Pair{text->localizationKey, widget ? widget->text : std::string()});
    }
    // Starting from a new collection keeps a second export from also containing the first.
    localizationCollection = LocalizationCollection{};
    localizationCollection.Localizations.push_back(std::move(localization));
    return localizationCollection.Save(ExportPath());
}
