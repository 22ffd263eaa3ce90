#include "game/core/GameManagerTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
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
#include "game/ui/UiLook.h"
#include "game/ui/menus/OptionsMenu.h"
#include "game/ui/menus/PauseMenu.h"
#include "game/ui/popups/SaveProblemNotice.h"
#include "game/ui/screen/ForceAspectRatio.h"
#include "game/ui/screen/InitialWindowResolution.h"

namespace {

using engine::GameObject;
using engine::Vector2;
namespace Palette = UiKit::Palette;

// Above every scene's own interface; the drop-down lists of the engine open above this.
constexpr int kOverlaySortingOrder = 100;

// Everything the learner taps on the overlay is at least 9 mm high on a phone.
constexpr float kTouch = UiLook::touchHeight;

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
    UiLook::FitText(title, 28, 42);  // one line, also for "Choose your language"
    return title;
}

GameObject& BuildMenuButton(engine::Transform& root) {
    engine::Button& button =
        UiKit::TextButton("MenuButton", root, {kTouch, kTouch}, {0, 0}, "", Palette::secondary);
    engine::RectTransform& rect = UiKit::Rect(button.gameObject());
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetPivot({1, 1});
    // Its centre lies as far from the right edge as below the top one, on the line where the main menu's
    // top bar centres its own buttons.
    const float inset = UiLook::overlayButtonCentreFromTop - kTouch * 0.5f;
    rect.SetAnchoredPosition({-inset, -inset});
    button.gameObject().GetComponent<engine::Image>()->color = {0.07f, 0.17f, 0.29f, 0.82f};
    UiKit::PauseIcon("Icon", button.transform(), {44, 44});
    MenuButton& behaviour = button.gameObject().AddComponent<MenuButton>();
    engine::Ref<MenuButton> ref(behaviour);
    button.onClick.AddListener([ref] {
        if (ref) ref->PressedPause();
    });
    return button.gameObject();
}

// Resume across the top, the other six in two columns below it, in reading order.
GameObject& BuildPauseMenu(engine::Transform& root) {
    GameObject* panel = nullptr;
    GameObject& menu = Menu("PauseMenu", root, {720, 520}, panel);
    engine::Transform& p = panel->transform();
    Title(p, 206, TextKeys::uiPaused);

    const Vector2 wide{616, kTouch}, half{300, kTouch};
    const float rowStep = kTouch + 16, columnX = 158;
    const float firstRow = 112;
    int cell = 0;
    auto next = [&cell, rowStep, columnX, firstRow] {
        const int row = 1 + cell / 2;
        const float x = cell % 2 == 0 ? -columnX : columnX;
        ++cell;
        return Vector2{x, firstRow - rowStep * static_cast<float>(row)};
    };
    PauseMenu& pause = menu.AddComponent<PauseMenu>();
    pause.resumeButton = &UiKit::Button("ResumeButton", p, wide, {0, firstRow}, TextKeys::uiResume);
    pause.restartButton =
        &UiKit::Button("RestartButton", p, half, next(), TextKeys::uiRestart, Palette::secondary);
    pause.mainMenuButton =
        &UiKit::Button("MainMenuButton", p, half, next(), TextKeys::uiMainMenu, Palette::secondary);
    pause.optionsButton =
        &UiKit::Button("OptionsButton", p, half, next(), TextKeys::uiOptions, Palette::secondary);
    engine::Button& help = UiKit::Button("HelpButton", p, half, next(), TextKeys::uiHelp, Palette::secondary);
    help.gameObject().AddComponent<HelpButton>();
    pause.helpButton = &help;
    engine::Button& feedback =
        UiKit::Button("FeedbackButton", p, half, next(), TextKeys::uiFeedback, Palette::secondary);
    feedback.gameObject().AddComponent<HelpButton>();
    pause.feedbackButton = &feedback;
    engine::Button& quit = UiKit::Button("QuitButton", p, half, next(), TextKeys::uiQuit, Palette::warning);
    quit.gameObject().AddComponent<QuitButton>();
    pause.quitButton = &quit;
    for (engine::Button* button : {pause.restartButton.get(), pause.mainMenuButton.get(),
                                   pause.optionsButton.get(), &help, &feedback, &quit}) {
        UiLook::FitText(*UiKit::ButtonLabel(*button), 18, 26);
    }
    return menu;
}

// A slider catches the finger over its whole row height, not only on its thin track and its knob.
engine::Slider& TouchSlider(const char* name, engine::Transform& panel, Vector2 size, Vector2 position) {
    engine::Slider& slider = UiKit::Slider(name, panel, size, position);
    slider.gameObject().AddComponent<engine::Image>().color = {0, 0, 0, 0};
    return slider;
}

GameObject& BuildOptionsMenu(engine::Transform& root, GameManager& manager) {
    GameObject* panel = nullptr;
    GameObject& menu = Menu("OptionsMenu", root, {720, 600}, panel);
    engine::Transform& p = panel->transform();
    Title(p, 248, TextKeys::uiOptions);

    const float labelX = -170, controlX = 140;
    const Vector2 labelSize{260, kTouch}, controlSize{340, kTouch};
    const float rowStep = kTouch + 8;
    const float musicY = 152, soundsY = musicY - rowStep, steeringY = soundsY - rowStep,
                languageY = steeringY - rowStep;
    auto rowLabel = [&](const char* name, float y, std::string_view key) {
        engine::Text& label = UiKit::Phrase(name, p, labelSize, {labelX, y}, key, 28,
                                            engine::TextAnchor::MiddleLeft, Palette::mutedText);
        UiLook::FitText(label, 18, 28);
    };
    OptionsMenu& options = menu.AddComponent<OptionsMenu>();

    rowLabel("MusicLabel", musicY, TextKeys::uiMusic);
    engine::Slider& music = TouchSlider("MusicVolumeSlider", p, controlSize, {controlX, musicY});
    rowLabel("SoundsLabel", soundsY, TextKeys::uiSoundEffects);
    engine::Slider& sounds = TouchSlider("SoundsVolumeSlider", p, controlSize, {controlX, soundsY});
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

    rowLabel("SteeringLabel", steeringY, TextKeys::uiSteering);
    options.wheelToggleButton = &UiKit::Button("WheelButton", p, controlSize, {controlX, steeringY},
                                               TextKeys::uiWheel, Palette::secondary);
    options.tillerToggleButton = &UiKit::Button("TillerButton", p, controlSize, {controlX, steeringY},
                                                TextKeys::uiTiller, Palette::secondary);

    rowLabel("LanguageLabel", languageY, LKeys::gLanguage);
    options.languageSettingsButton = &UiKit::Button("LanguageButton", p, controlSize, {controlX, languageY},
                                                    LKeys::gSelLanguage, Palette::secondary, 22);
    UiLook::FitText(*UiKit::ButtonLabel(*options.languageSettingsButton), 16, 22);
    options.backToPauseMenuButton =
        &UiKit::Button("BackButton", p, {400, kTouch}, {0, languageY - rowStep - 8}, TextKeys::uiBack);
    return menu;
}

GameObject& BuildLanguageMenu(engine::Transform& root) {
    GameObject* panel = nullptr;
    GameObject& menu = Menu("SelectLanguageMenu", root, {580, 420}, panel);
    engine::Transform& p = panel->transform();
    Title(p, 142, LKeys::gSelLanguage);
    LanguageMenu& languages = menu.AddComponent<LanguageMenu>();
    // Its list's rows take the box's height: each language is as easy to tap as the box.
    languages.languageDropdown = &UiKit::Dropdown("LanguageDropdown", p, {400, kTouch}, {0, 24});
    languages.confirmButton =
        &UiKit::Button("ConfirmButton", p, {400, kTouch}, {0, -132}, TextKeys::uiConfirm);
    menu.SetActive(false);
    return menu;
}

void BuildConfirmationPopUp(engine::Transform& root) {
    GameObject& holder = UiKit::Node("ConfirmationPopUp", &root);
    UiKit::Rect(holder).Stretch();
    GameObject& cover = UiKit::Cover("ConfirmationPanel", holder.transform(), Palette::dim);
    GameObject& panel = UiKit::Panel("Panel", cover.transform(), {640, 380});
    engine::Transform& p = panel.transform();
    engine::Text& title = Title(p, 130, TextKeys::uiAreYouSure);
    engine::Text& description = UiKit::Label("Description", p, {560, 130}, {0, 24}, "", 30);
    UiLook::FitText(description, 20, 30);
    engine::Button& yes = UiKit::Button("YesButton", p, {240, kTouch}, {-134, -124}, TextKeys::uiYes);
    engine::Button& no =
        UiKit::Button("NoButton", p, {240, kTouch}, {134, -124}, TextKeys::uiNo, Palette::secondary);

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

// A strip near the bottom that says when progress could not be saved; it lets taps through to what lies
// beneath, so it never stands in the learner's way.
void BuildSaveProblemNotice(engine::Transform& root) {
    GameObject& holder = UiKit::Node("SaveProblemNotice", &root);
    UiKit::Rect(holder).Stretch();
    SaveProblemNotice& notice = holder.AddComponent<SaveProblemNotice>();
    engine::Transform& safe = UiKit::SafeArea(holder);
    GameObject& panel = UiKit::Panel("Panel", safe, {960, 96}, {0, -290}, Palette::panel, 20);
    if (auto* image = panel.GetComponent<engine::Image>()) image->raycastTarget = false;
    engine::Text& message = UiKit::Label("Message", panel.transform(), {920, 84}, {0, 0}, "", 28);
    UiLook::FitText(message, 18, 28);
    notice.panel = &panel;
    notice.message = &message;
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
    // The learner's desktop window keeps a sensible shape and opens at a good size on the first start (both
    // do nothing on a phone or tablet). A headless run keeps the screen it was given.
    if (!engine::Application::isHeadless()) {
        root.AddComponent<ForceAspectRatio>();
        root.AddComponent<InitialWindowResolution>();
    }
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
    BuildSaveProblemNotice(t);
    return root;
}

}  // namespace

void RegisterGameManagerTemplate() {
    engine::Templates::Register(GameManager::InstanceResourceName, BuildGameManager);
}
