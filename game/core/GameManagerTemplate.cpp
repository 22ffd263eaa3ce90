#include "game/core/GameManagerTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/MenuButton.h"
#include "game/core/QuitButton.h"
#include "game/localization/LKeys.h"
#include "game/localization/LanguageMenu.h"
#include "game/localization/TextKeys.h"
#include "game/scenes/SceneList.h"
#include "game/services/AnalyticsHelper.h"
#include "game/services/RateUsManager.h"
#include "game/ui/AwardNotificationScreen.h"
#include "game/ui/ConfirmationPopUp.h"
#include "game/ui/HelpButton.h"
#include "game/ui/ModuleSummary.h"
#include "game/ui/UiKit.h"
#include "game/ui/menus/OptionsMenu.h"
#include "game/ui/menus/PauseMenu.h"

namespace {

using engine::GameObject;
using engine::Vector2;
namespace Palette = UiKit::Palette;

// Above every scene's own interface; the drop-down lists of the engine open above this.
constexpr int kOverlaySortingOrder = 100;

// A full-screen menu: a dimmed cover holding a centred panel named "Panel".
GameObject& Menu(const char* name, engine::Transform& root, Vector2 panelSize, GameObject*& panel) {
    GameObject& cover = UiKit::Cover(name, root, Palette::dim);
    panel = &UiKit::Panel("Panel", cover.transform(), panelSize);
    return cover;
}

engine::Text& Title(engine::Transform& panel, float y, std::string_view key) {
    engine::Text& title = UiKit::Phrase("Title", panel, {520, 64}, {0, y}, key, 42);
    title.fontStyle = engine::FontStyle::Bold;
    title.color = Palette::accent;
    return title;
}

GameObject& BuildMenuButton(engine::Transform& root) {
    engine::Button& button = UiKit::TextButton("MenuButton", root, {76, 76}, {0, 0}, "", Palette::secondary);
    engine::RectTransform& rect = UiKit::Rect(button.gameObject());
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetPivot({1, 1});
    rect.SetAnchoredPosition({-24, -24});
    button.gameObject().GetComponent<engine::Image>()->color = {0.07f, 0.17f, 0.29f, 0.82f};
    UiKit::PauseIcon("Icon", button.transform(), {40, 40});
    MenuButton& behaviour = button.gameObject().AddComponent<MenuButton>();
    engine::Ref<MenuButton> ref(behaviour);
    button.onClick.AddListener([ref] {
        if (ref) ref->PressedPause();
    });
    return button.gameObject();
}

GameObject& BuildPauseMenu(engine::Transform& root) {
    GameObject* panel = nullptr;
    GameObject& menu = Menu("PauseMenu", root, {500, 640}, panel);
    engine::Transform& p = panel->transform();
    Title(p, 262, TextKeys::uiPaused);

    const Vector2 size{400, 56};
    float y = 178;
    auto next = [&y] {
        float at = y;
        y -= 68;
        return Vector2{0, at};
    };
    PauseMenu& pause = menu.AddComponent<PauseMenu>();
    pause.resumeButton = &UiKit::Button("ResumeButton", p, size, next(), TextKeys::uiResume);
    pause.restartButton =
        &UiKit::Button("RestartButton", p, size, next(), TextKeys::uiRestart, Palette::secondary);
    pause.mainMenuButton =
        &UiKit::Button("MainMenuButton", p, size, next(), TextKeys::uiMainMenu, Palette::secondary);
    pause.optionsButton =
        &UiKit::Button("OptionsButton", p, size, next(), TextKeys::uiOptions, Palette::secondary);
    engine::Button& help = UiKit::Button("HelpButton", p, size, next(), TextKeys::uiHelp, Palette::secondary);
    help.gameObject().AddComponent<HelpButton>();
    pause.helpButton = &help;
    engine::Button& feedback =
        UiKit::Button("FeedbackButton", p, size, next(), TextKeys::uiFeedback, Palette::secondary);
    feedback.gameObject().AddComponent<HelpButton>();
    pause.feedbackButton = &feedback;
    engine::Button& quit = UiKit::Button("QuitButton", p, size, next(), TextKeys::uiQuit, Palette::warning);
    quit.gameObject().AddComponent<QuitButton>();
    pause.quitButton = &quit;
    return menu;
}

GameObject& BuildOptionsMenu(engine::Transform& root, GameManager& manager) {
    GameObject* panel = nullptr;
    GameObject& menu = Menu("OptionsMenu", root, {680, 580}, panel);
    engine::Transform& p = panel->transform();
    Title(p, 226, TextKeys::uiOptions);

    const float labelX = -165, controlX = 120;
    const Vector2 labelSize{250, 48}, controlSize{330, 48};
    auto rowLabel = [&](const char* name, float y, std::string_view key) {
        UiKit::Phrase(name, p, labelSize, {labelX, y}, key, 28, engine::TextAnchor::MiddleLeft,
                      Palette::mutedText);
    };
    OptionsMenu& options = menu.AddComponent<OptionsMenu>();

    rowLabel("MusicLabel", 132, TextKeys::uiMusic);
    engine::Slider& music = UiKit::Slider("MusicVolumeSlider", p, controlSize, {controlX, 132});
    rowLabel("SoundsLabel", 56, TextKeys::uiSoundEffects);
    engine::Slider& sounds = UiKit::Slider("SoundsVolumeSlider", p, controlSize, {controlX, 56});
    options.musicVolumeSlider = &music;
    options.soundVolumeSlider = &sounds;
    manager.musicVolumeSlider = &music;
    manager.soundsVolumeSlider = &sounds;
    engine::Ref<GameManager> ref(manager);
    music.onValueChanged.AddListener([ref](float) {
        if (ref) ref->UpdatedMusicVolume();
    });
    sounds.onValueChanged.AddListener([ref](float) {
        if (ref) ref->UpdatedSoundsVolume();
    });

    rowLabel("SteeringLabel", -24, TextKeys::uiSteering);
    options.wheelToggleButton =
        &UiKit::Button("WheelButton", p, controlSize, {controlX, -24}, TextKeys::uiWheel, Palette::secondary);
    options.tillerToggleButton = &UiKit::Button("TillerButton", p, controlSize, {controlX, -24},
                                                TextKeys::uiTiller, Palette::secondary);

    rowLabel("LanguageLabel", -100, LKeys::gLanguage);
    options.languageSettingsButton = &UiKit::Button("LanguageButton", p, controlSize, {controlX, -100},
                                                    LKeys::gSelLanguage, Palette::secondary, 22);
    options.backToPauseMenuButton = &UiKit::Button("BackButton", p, {400, 56}, {0, -212}, TextKeys::uiBack);
    return menu;
}

GameObject& BuildLanguageMenu(engine::Transform& root) {
    GameObject* panel = nullptr;
    GameObject& menu = Menu("SelectLanguageMenu", root, {580, 400}, panel);
    engine::Transform& p = panel->transform();
    Title(p, 128, LKeys::gSelLanguage);
    LanguageMenu& languages = menu.AddComponent<LanguageMenu>();
    languages.languageDropdown = &UiKit::Dropdown("LanguageDropdown", p, {400, 60}, {0, 24});
    languages.confirmButton = &UiKit::Button("ConfirmButton", p, {400, 56}, {0, -120}, TextKeys::uiConfirm);
    menu.SetActive(false);
    return menu;
}

void BuildConfirmationPopUp(engine::Transform& root) {
    GameObject& holder = UiKit::Node("ConfirmationPopUp", &root);
    UiKit::Rect(holder).Stretch();
    GameObject& cover = UiKit::Cover("ConfirmationPanel", holder.transform(), Palette::dim);
    GameObject& panel = UiKit::Panel("Panel", cover.transform(), {640, 360});
    engine::Transform& p = panel.transform();
    engine::Text& title = Title(p, 118, TextKeys::uiAreYouSure);
    engine::Text& description = UiKit::Label("Description", p, {560, 130}, {0, 20}, "", 30);
    engine::Button& yes = UiKit::Button("YesButton", p, {240, 60}, {-134, -118}, TextKeys::uiYes);
    engine::Button& no =
        UiKit::Button("NoButton", p, {240, 60}, {134, -118}, TextKeys::uiNo, Palette::secondary);

    ConfirmationPopUp& popUp = holder.AddComponent<ConfirmationPopUp>();
    popUp.confimationPanel = &cover;
    popUp.descriptionOfActionText = &description;
    popUp.popUpTitleText = &title;
    engine::Ref<ConfirmationPopUp> ref(popUp);
    yes.onClick.AddListener([ref] {
        if (ref) ref->Confirm();
    });
    no.onClick.AddListener([ref] {
        if (ref) ref->Deny();
    });
    cover.SetActive(false);
}

GameObject& BuildLoadingScreen(engine::Transform& root, GameObject*& bar) {
    GameObject& screen = UiKit::Cover("LoadingScreen", root, Palette::cover);
    engine::Text& caption =
        UiKit::Phrase("Caption", screen.transform(), {640, 70}, {0, 44}, TextKeys::uiLoading, 44);
    caption.fontStyle = engine::FontStyle::Bold;
    GameObject& track = UiKit::Panel("Bar", screen.transform(), {640, 22}, {0, -36}, Palette::panel, 11);
    bar = &UiKit::Node("LoadingBar", &track.transform());
    engine::RectTransform& barRect = UiKit::Rect(*bar);
    barRect.Stretch();
    barRect.SetPivot({0, 0.5f});
    barRect.SetLocalScale({0, 1, 0});
    engine::Image& fill = bar->AddComponent<engine::Image>();
    fill.sprite = engine::Sprite::RoundedRect(11);
    fill.color = Palette::primary;
    return screen;
}

GameObject& BuildGameManager() {
    GameObject& root = UiKit::Node(GameManager::InstanceResourceName, nullptr);
    UiKit::Rect(root).Stretch();
    UiKit::MakeCanvas(root, kOverlaySortingOrder);
    GameManager& manager = root.AddComponent<GameManager>();
    manager.SetMainMenu(SceneReference(SceneNames::MainMenu));
    root.AddComponent<RateUsManager>();
    // On the persistent overlay, so that its scene clock follows the learner from scene to scene.
    root.AddComponent<AnalyticsHelper>();
    engine::Transform& t = root.transform();

    // Drawn in this order, the last on top.
    manager.menuButton = &BuildMenuButton(UiKit::SafeArea(root));
    GameObject& summary = UiKit::Node("ModuleSummary", &t);
    UiKit::Rect(summary).Stretch();
    manager.moduleSummary = &summary.AddComponent<ModuleSummary>();
    GameObject& awards = UiKit::Node("AwardNotificationScreen", &t);
    UiKit::Rect(awards).Stretch();
    manager.awardNotificationScreen = &awards.AddComponent<AwardNotificationScreen>();
    manager.pauseMenu = &BuildPauseMenu(t);
    manager.optionsMenu = &BuildOptionsMenu(t, manager);
    manager.selectLanguageMenu = &BuildLanguageMenu(t);
    BuildConfirmationPopUp(t);
    GameObject* bar = nullptr;
    manager.loadingScreen = &BuildLoadingScreen(t, bar);
    manager.loadingBar = bar;
    return root;
}

}  // namespace

void RegisterGameManagerTemplate() {
    engine::Templates::Register(GameManager::InstanceResourceName, BuildGameManager);
}
