#include "game/scenes/SelectLanguageScene.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/localization/LKeys.h"
#include "game/localization/SelectLanguageSceneManager.h"
#include "game/localization/TextKeys.h"
#include "game/save/PrefKeys.h"
#include "game/ui/UiKit.h"
#include "game/ui/UiLook.h"

namespace {

bool IsFirstRun() {
    using engine::Preferences;
    return !Preferences::HasKey(PrefKeys::isFirstRun) ||
           Preferences::GetString(PrefKeys::isFirstRun) == PrefKeys::trueText;
}

}  // namespace

void SkipLanguageChoiceOnLaterRuns::Start() {
    if (!firstRun) GameManager::instance().LoadMainMenu();
}

void BuildSelectLanguageScene(engine::Scene& /*scene*/) {
    namespace Palette = UiKit::Palette;
    // The overlay and its "Cancel" and "Submit" handling are there from the first frame of the game.
    GameManager::instance();
    engine::GameObject& canvas = UiKit::Canvas("Canvas", 0);
    UiKit::Rect(canvas).Stretch();
    engine::Transform& root = canvas.transform();
    UiKit::Cover("Background", root, Palette::cover);

    engine::GameObject& panel = UiKit::Panel("Panel", root, {640, 460});
    engine::Transform& p = panel.transform();
    engine::Text& welcome = UiKit::Phrase("Welcome", p, {600, 70}, {0, 160}, TextKeys::uiWelcome, 46);
    welcome.fontStyle = engine::FontStyle::Bold;
    welcome.color = Palette::accent;
    // One line in every language: a longer greeting ("Willkommen an Bord!") takes a smaller size rather
    // than a second line that would crowd the prompt.
    UiLook::FitText(welcome, 30, 46);
    UiKit::Phrase("Prompt", p, {560, 50}, {0, 86}, LKeys::gSelLanguage, 30, engine::TextAnchor::MiddleCenter,
                  Palette::mutedText);

    SelectLanguageSceneManager& picker = canvas.AddComponent<SelectLanguageSceneManager>();
    const engine::Vector2 controlSize{420, UiLook::touchHeight};
    picker.languageDropdown = &UiKit::Dropdown("LanguageDropdown", p, controlSize, {0, -4}, 28);
    picker.confirmButton = &UiKit::Button("ConfirmButton", p, controlSize, {0, -140}, TextKeys::uiContinue);

    const bool firstRun = IsFirstRun();
    canvas.AddComponent<SkipLanguageChoiceOnLaterRuns>().firstRun = firstRun;
    // A later run never shows the choice, not even for the frames until the menu loads.
    panel.SetActive(firstRun);
}
