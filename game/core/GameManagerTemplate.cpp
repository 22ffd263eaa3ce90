/*
 * Builds in code the overlay that GameManager carries from scene to scene. BuildGameManager makes
 * the root canvas, puts the run-long components on it, then calls one builder for each panel and
 * stores the results in the manager's fields. The order of those calls is the drawing order and so
 * decides which panel covers which. Handlers attached here hold a Ref that they test, or look the
 * manager up when pressed, because they run long after the builders have returned.
 * RegisterGameManagerTemplate hands the finished recipe to the template store under the name that
 * GameManager::instance() asks for.
 */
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
#include "game/ui/menus/ControlsCard.h"
#include "game/ui/menus/OptionsMenu.h"
#include "game/ui/menus/PauseMenu.h"
#include "game/ui/popups/SaveProblemNotice.h"
#include "game/ui/screen/Accessibility.h"
#include "game/ui/screen/ForceAspectRatio.h"
#include "game/ui/screen/InitialWindowResolution.h"
#include "game/ui/screen/TurnDeviceScreen.h"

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
    // Controls go onto the panel, while the returned cover is what callers show and hide; that way
    // the dimming and the panel come and go together.
    panel = &UiKit::Panel("Panel", cover.transform(), panelSize);
    return cover;
}

// The box is 64 high and `y` is its middle: the pause menu passes 206 in a panel 520 high, so the
// title ends at 238, 22 below the panel's top edge at 260.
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
    // Anchor and pivot both sit in the top right corner, so the button keeps its distance from
    // that corner at any screen size, and negative offsets move it inwards and down.
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetPivot({1, 1});
    // Its centre lies as far from the right edge as below the top one, on the line where the main menu's
    // top bar centres its own buttons.
    const float inset = UiLook::overlayButtonCentreFromTop - kTouch * 0.5f;
    // The inset runs from the corner to the button's edge, which is why half its size is taken off
    // the distance to its centre. If the centre were to lie 70 from the edge and the button
    // measured 80, the inset would be 30.
    rect.SetAnchoredPosition({-inset, -inset});
    // An alpha below 1 lets the scene show faintly through the button.
    button.gameObject().GetComponent<engine::Image>()->color = {0.07f, 0.17f, 0.29f, 0.82f};
    UiKit::PauseIcon("Icon", button.transform(), {44, 44});
    MenuButton& behaviour = button.gameObject().AddComponent<MenuButton>();
    engine::Ref<MenuButton> ref(behaviour);
    button.onClick.AddListener([ref] {
        if (ref) ref->PressedPause();
    });
    return button.gameObject();
}

// Resume across the top, the others in three columns below it, in reading order.
GameObject& BuildPauseMenu(engine::Transform& root) {
    GameObject* panel = nullptr;
    GameObject& menu = Menu("PauseMenu", root, {940, 520}, panel);
    engine::Transform& p = panel->transform();
    Title(p, 206, TextKeys::uiPaused);

    // Three cells of 280 with two gaps of 16 make 872, the width of the Resume button, so the
    // columns end flush with it. In a panel 940 wide that leaves 34 on either side.
    const Vector2 wide{872, kTouch}, cellSize{280, kTouch};
    const float rowStep = kTouch + 16, columnStep = cellSize.x + 16;
    const float firstRow = 112;
    int cell = 0;
    // Gives the next free place in the grid and moves on. Cell 0 is row 1 with x = -296, cell 1
    // has x = 0, cell 2 has x = 296, and cell 3 starts row 2 at -296 again. Row 0 belongs to
    // Resume.
    auto next = [&cell, rowStep, columnStep, firstRow] {
        const int row = 1 + cell / 3;
        const float x = static_cast<float>(cell % 3 - 1) * columnStep;
        ++cell;
        return Vector2{x, firstRow - rowStep * static_cast<float>(row)};
    };
    PauseMenu& pause = menu.AddComponent<PauseMenu>();
    pause.resumeButton = &UiKit::Button("ResumeButton", p, wide, {0, firstRow}, TextKeys::uiResume);
    // Each button takes its place by calling next(), so the order of these statements is the order
    // on screen; a button put in between shifts those after it. Quit is the seventh, cell 6, and
    // stands alone at the left of row 3.
    pause.restartButton =
        &UiKit::Button("RestartButton", p, cellSize, next(), TextKeys::uiRestart, Palette::secondary);
    pause.mainMenuButton =
        &UiKit::Button("MainMenuButton", p, cellSize, next(), TextKeys::uiMainMenu, Palette::secondary);
    pause.optionsButton =
        &UiKit::Button("OptionsButton", p, cellSize, next(), TextKeys::uiOptions, Palette::secondary);
    engine::Button& controls =
        UiKit::Button("ControlsButton", p, cellSize, next(), TextKeys::uiControls, Palette::secondary);
    // The manager is looked up at the press and not now: while the template is being built, the
    // instance may not be set yet, and asking for it would start making another one.
    controls.onClick.AddListener([] { GameManager::instance().PressedControlsButton(); });
    engine::Button& help =
        UiKit::Button("HelpButton", p, cellSize, next(), TextKeys::uiHelp, Palette::secondary);
    help.gameObject().AddComponent<HelpButton>();
    pause.helpButton = &help;
    engine::Button& feedback =
        UiKit::Button("FeedbackButton", p, cellSize, next(), TextKeys::uiFeedback, Palette::secondary);
    feedback.gameObject().AddComponent<HelpButton>();
    pause.feedbackButton = &feedback;
    engine::Button& quit =
        UiKit::Button("QuitButton", p, cellSize, next(), TextKeys::uiQuit, Palette::warning);
    quit.gameObject().AddComponent<QuitButton>();
    pause.quitButton = &quit;
    // Resume is left out because its button is more than three times as wide; the labels in the
    // narrow cells may shrink from 26 down to 18 to fit a longer translation.
    for (engine::Button* button : {pause.restartButton.get(), pause.mainMenuButton.get(),
                                   pause.optionsButton.get(), &controls, &help, &feedback, &quit}) {
        UiLook::FitText(*UiKit::ButtonLabel(*button), 18, 26);
    }
    // The menu is returned active; GameManager::Awake hides it once the manager's field is set.
    // The options menu is handled the same way.
    return menu;
}

// The controls card: the learner's own way of playing on the left, the game controller on the right.
GameObject& BuildControlsCard(engine::Transform& root) {
    GameObject* panel = nullptr;
    GameObject& card = Menu("ControlsCard", root, {1040, 500}, panel);
    engine::Transform& p = panel->transform();
    Title(p, 196, TextKeys::uiControls);
    // Makes one column of heading and text, 480 wide around `x`. With x at -250 and 250 the
    // columns reach from -490 to -10 and from 10 to 490, which leaves a gap of 20 in the middle
    // and fits a panel 1040 wide.
    auto section = [&p](const char* name, float x, std::string_view heading, std::string_view text) {
        GameObject& column = UiKit::Node(name, &p);
        UiKit::Rect(column).SetSizeDelta({480, 290});
        UiKit::Rect(column).SetAnchoredPosition({x, 10});
        engine::Text& title = UiKit::Phrase("Heading", column.transform(), {480, 44}, {0, 118}, heading, 28,
                                            engine::TextAnchor::MiddleLeft, Palette::text);
        title.fontStyle = engine::FontStyle::Bold;
        UiLook::FitText(title, 18, 28);
        engine::Text& lines = UiKit::Phrase("Text", column.transform(), {480, 230}, {0, -20}, text, 22,
                                            engine::TextAnchor::UpperLeft, Palette::mutedText);
        UiLook::FitText(lines, 16, 22);
        return &column;
    };
    ControlsCard& controls = card.AddComponent<ControlsCard>();
    // The keyboard and touch sections lie on the same spot, so no more than one of them may be
    // shown at a time. ControlsCard gets both, and the controller section has the right half to
    // itself.
    controls.keyboardSection = section("Keyboard", -250, TextKeys::ctlKeyboard, TextKeys::ctlKeyboardText);
    controls.touchSection = section("Touch", -250, TextKeys::ctlTouch, TextKeys::ctlTouchText);
    controls.controllerSection =
        section("Controller", 250, TextKeys::ctlController, TextKeys::ctlControllerText);
    engine::Button& back = UiKit::Button("BackButton", p, {400, kTouch}, {0, -190}, TextKeys::uiBack);
    // Going back uses the same method as leaving the options, which hides this card as well.
    back.onClick.AddListener([] { GameManager::instance().ReturnToPauseScreen(); });
    card.SetActive(false);
    return card;
}

// A slider catches the finger over its whole row height, not only on its thin track and its knob.
engine::Slider& TouchSlider(const char* name, engine::Transform& panel, Vector2 size, Vector2 position) {
    engine::Slider& slider = UiKit::Slider(name, panel, size, position);
    // The image is fully transparent: it is there to be hit, not to be seen.
    slider.gameObject().AddComponent<engine::Image>().color = {0, 0, 0, 0};
    return slider;
}

GameObject& BuildOptionsMenu(engine::Transform& root, GameManager& manager) {
    GameObject* panel = nullptr;
    // Two columns of three rows: sound and steering on the left; language, text size and motion on the
    // right.
    // Two columns fit the narrowest screen, a tablet's (960 units).
    GameObject& menu = Menu("OptionsMenu", root, {940, 520}, panel);
    engine::Transform& p = panel->transform();
    Title(p, 204, TextKeys::uiOptions);

    const float left = -235, right = 235;  // the middles of the two columns
    // Offsets from the middle of a column. The label, 190 wide at -125, covers -220 to -30 and the
    // control, 250 wide at 100, covers -25 to 225, so they sit 5 apart. On the left that reaches
    // from -455 to -10, on the right from 15 to 460, inside a panel 940 wide.
    const float labelOffset = -125, controlOffset = 100;
    const Vector2 labelSize{190, kTouch}, controlSize{250, kTouch};
    const float rowStep = kTouch + 8;
    const float firstY = 108;
    // Both columns start at the same height and use the same step, so their rows line up across
    // the panel.
    const float musicY = firstY, soundsY = musicY - rowStep, steeringY = soundsY - rowStep;
    const float languageY = firstY, textSizeY = languageY - rowStep, motionY = textSizeY - rowStep;
    // These two are changed further down. rowLabel captures them by reference, so every label made
    // after the change lands in the right column without being told.
    float labelX = left + labelOffset, controlX = left + controlOffset;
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
    // The sliders have two holders: OptionsMenu gets them for its own use, and the manager reads
    // their values when it announces a volume change.
    options.musicVolumeSlider = &music;
    options.soundVolumeSlider = &sounds;
    manager.musicVolumeSlider = &music;
    manager.soundsVolumeSlider = &sounds;
    engine::Ref<GameManager> ref(manager);
    // The value handed over by the slider is ignored because UpdatedMusicVolume reads it from the
    // slider itself. The sounds slider works the same way.
    music.onValueChanged.AddListener([ref](float) {
        if (ref) ref->UpdatedMusicVolume();
    });
    sounds.onValueChanged.AddListener([ref](float) {
        if (ref) ref->UpdatedSoundsVolume();
    });

    rowLabel("SteeringLabel", steeringY, TextKeys::uiSteering);
    // Wheel and tiller take the same place in the row, so just one of the two buttons should be
    // visible at a time.
    options.wheelToggleButton = &UiKit::Button("WheelButton", p, controlSize, {controlX, steeringY},
                                               TextKeys::uiWheel, Palette::secondary);
    options.tillerToggleButton = &UiKit::Button("TillerButton", p, controlSize, {controlX, steeringY},
                                                TextKeys::uiTiller, Palette::secondary);

    // From here on the rows belong to the right column; a left-hand row has to be added above this
    // line.
    labelX = right + labelOffset;
    controlX = right + controlOffset;
    rowLabel("LanguageLabel", languageY, LKeys::gLanguage);
    options.languageSettingsButton = &UiKit::Button("LanguageButton", p, controlSize, {controlX, languageY},
                                                    LKeys::gSelLanguage, Palette::secondary, 22);
    UiLook::FitText(*UiKit::ButtonLabel(*options.languageSettingsButton), 16, 22);
    rowLabel("TextSizeLabel", textSizeY, TextKeys::uiTextSize);
    options.textSizeButton = &UiKit::TextButton("TextSizeButton", p, controlSize, {controlX, textSizeY},
                                                "100 %", Palette::secondary);
    rowLabel("MotionLabel", motionY, TextKeys::uiReducedMotion);
    options.reducedMotionButton = &UiKit::TextButton("ReducedMotionButton", p, controlSize,
                                                     {controlX, motionY}, "", Palette::secondary);
    // One row step and 8 more below the last row: with motionY at 108 minus two steps, the
    // button's middle lies at 100 minus three steps, centred between the columns.
    options.backToPauseMenuButton =
        &UiKit::Button("BackButton", p, {400, kTouch}, {0, motionY - rowStep - 8}, TextKeys::uiBack);
    // The text size chosen last time holds from the first screen on.
    accessibility::ApplyTextSize();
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
    // OptionsMenu and the other menus get their buttons in the same manner: the builder only
    // places them and fills the component's fields, and leaves the behaviour to the component.
    languages.confirmButton =
        &UiKit::Button("ConfirmButton", p, {400, kTouch}, {0, -132}, TextKeys::uiConfirm);
    menu.SetActive(false);
    return menu;
}

// The rate-the-app dialog on an object of its own: showing it switches only its own children.
void BuildRateUsDialog(engine::Transform& root) {
    // The component goes on this holder rather than on the cover, so that hiding the dialog does
    // not switch off the component that runs it.
    GameObject& holder = UiKit::Node("RateUsDialog", &root);
    UiKit::Rect(holder).Stretch();
    GameObject& cover = UiKit::Cover("RateUsPanel", holder.transform(), Palette::dim);
    GameObject& panel = UiKit::Panel("Panel", cover.transform(), {640, 340});
    engine::Transform& p = panel.transform();
    // The title starts empty, and RateUsManager is handed it together with both button labels, so
    // one dialog can serve for more than one question.
    engine::Text& title = UiKit::Label("Title", p, {560, 150}, {0, 60}, "", 34);
    UiLook::FitText(title, 22, 34);
    engine::Button& left =
        UiKit::Button("LeftButton", p, {260, kTouch}, {-140, -104}, TextKeys::uiOkApp, Palette::secondary);
    engine::Button& right = UiKit::Button("RightButton", p, {260, kTouch}, {140, -104}, TextKeys::uiLoveApp);
    RateUsManager& rating = holder.AddComponent<RateUsManager>();
    rating.rateUsTitleText = &title;
    rating.rateUsLeftBtnText = UiKit::ButtonLabel(left);
    rating.rateUsRightBtnText = UiKit::ButtonLabel(right);
    engine::Ref<RateUsManager> ratingRef(rating);
    // The handlers report only which side was pressed, because the wording on the buttons can
    // change; what a side means at the moment is for RateUsManager to know.
    left.onClick.AddListener([ratingRef] {
        if (ratingRef) ratingRef->LeftButtonPress();
    });
    right.onClick.AddListener([ratingRef] {
        if (ratingRef) ratingRef->RightButtonPress();
    });
}

void BuildConfirmationPopUp(engine::Transform& root) {
    // As with the rating dialog, the component sits on a holder that stays active while only the
    // cover is switched. It can therefore be found and asked while nothing is on screen.
    GameObject& holder = UiKit::Node("ConfirmationPopUp", &root);
    UiKit::Rect(holder).Stretch();
    GameObject& cover = UiKit::Cover("ConfirmationPanel", holder.transform(), Palette::dim);
    GameObject& panel = UiKit::Panel("Panel", cover.transform(), {640, 380});
    engine::Transform& p = panel.transform();
    engine::Text& title = Title(p, 130, TextKeys::uiAreYouSure);
    engine::Text& description = UiKit::Label("Description", p, {560, 130}, {0, 24}, "", 30);
    UiLook::FitText(description, 20, 30);
    // The two buttons are 240 wide with their middles at -134 and 134, which leaves 28 between
    // them, so a finger is less likely to catch the wrong answer.
    engine::Button& yes = UiKit::Button("YesButton", p, {240, kTouch}, {-134, -124}, TextKeys::uiYes);
    engine::Button& no =
        UiKit::Button("NoButton", p, {240, kTouch}, {134, -124}, TextKeys::uiNo, Palette::secondary);

    ConfirmationPopUp& popUp = holder.AddComponent<ConfirmationPopUp>();
    popUp.confimationPanel = &cover;
    // The description is left empty here because the question is supplied each time through
    // InitializeConfirmationPanel.
    popUp.descriptionOfActionText = &description;
    popUp.popUpTitleText = &title;
    engine::Ref<ConfirmationPopUp> ref(popUp);
    yes.onClick.AddListener([ref] {
        if (ref) ref->Confirm();
    });
    no.onClick.AddListener([ref] {
        if (ref) ref->Deny();
    });
    // Starts hidden: GameManager::Awake does not touch this panel, unlike the menus it holds.
    cover.SetActive(false);
}

// Returns the screen and also passes out the fill through `bar`, because the manager switches the
// one and scales the other.
GameObject& BuildLoadingScreen(engine::Transform& root, GameObject*& bar) {
    GameObject& screen = UiKit::Cover("LoadingScreen", root, Palette::cover);
    engine::Text& caption =
        UiKit::Phrase("Caption", screen.transform(), {640, 70}, {0, 44}, TextKeys::uiLoading, 44);
    caption.fontStyle = engine::FontStyle::Bold;
    GameObject& track = UiKit::Panel("Bar", screen.transform(), {640, 22}, {0, -36}, Palette::panel, 11);
    bar = &UiKit::Node("LoadingBar", &track.transform());
    engine::RectTransform& barRect = UiKit::Rect(*bar);
    barRect.Stretch();
    // With the pivot at the middle of the left edge the fill grows to the right only; from a
    // central pivot it would spread both ways. A horizontal scale of 0.5 covers the left 320 of
    // the track's 640.
    barRect.SetPivot({0, 0.5f});
    // The bar starts empty, and LoadingSequence sets this scale again on each frame of a load.
    barRect.SetLocalScale({0, 1, 0});
    engine::Image& fill = bar->AddComponent<engine::Image>();
    // The same rounding as the track, 11 being half of its height of 22, so a full bar matches the
    // track's ends.
    fill.sprite = engine::Sprite::RoundedRect(11);
    fill.color = Palette::primary;
    return screen;
}

// Over everything, while a phone is held upright: a phone turning onto its side, and what to do.
void BuildTurnDeviceScreen(GameObject& root) {
    GameObject& cover = UiKit::Cover("TurnDeviceScreen", root.transform(), Palette::cover);
    engine::Transform& c = cover.transform();
    GameObject& phone = UiKit::Panel("Phone", c, {170, 300}, {-40, 330}, Palette::mutedText, 28);
    // The phone's screen is added as a child, so it tilts along with the body. It is 30 narrower
    // and 60 shorter, which leaves a rim of 15 at the sides and 30 at the top and bottom.
    UiKit::Rect(phone).SetLocalEulerAngles({0, 0, -30});
    UiKit::Panel("Screen", phone.transform(), {140, 240}, {0, 0}, Palette::panel, 12);
    GameObject& arrow = UiKit::Panel("Arrow", c, {70, 90}, {150, 390}, Palette::accent, 0);
    engine::Image& arrowImage = *arrow.GetComponent<engine::Image>();
    // The panel helper supplies the node and its image; its sprite is then replaced by an arrow,
    // which is drawn pointing right and turned into place below.
    arrowImage.sprite = engine::Sprite::Arrow(engine::Sprite::Direction::Right);
    UiKit::Rect(arrow).SetLocalEulerAngles({0, 0, -60});
    engine::Text& title = UiKit::Phrase("Title", c, {1000, 150}, {0, 80}, TextKeys::uiTurnDevice, 64);
    title.fontStyle = engine::FontStyle::Bold;
    title.color = Palette::accent;
    UiLook::FitText(title, 40, 64);
    engine::Text& text = UiKit::Phrase("Text", c, {960, 260}, {0, -140}, TextKeys::uiTurnDeviceText, 44);
    UiLook::FitText(text, 30, 44);
    cover.SetActive(false);
    // The component goes on the root because the cover is inactive from the start; placed on the
    // cover it would be switched off with it and could not bring it up.
    root.AddComponent<TurnDeviceScreen>().cover = &cover;
}

// A strip near the bottom that says when progress could not be saved; it lets taps through to what lies
// beneath, so it never stands in the learner's way.
void BuildSaveProblemNotice(engine::Transform& root) {
    GameObject& holder = UiKit::Node("SaveProblemNotice", &root);
    UiKit::Rect(holder).Stretch();
    SaveProblemNotice& notice = holder.AddComponent<SaveProblemNotice>();
    // The strip hangs in the safe area, not straight on the holder, so that a notch or rounded
    // corner does not cut into the message.
    engine::Transform& safe = UiKit::SafeArea(holder);
    GameObject& panel = UiKit::Panel("Panel", safe, {960, 96}, {0, -290}, Palette::panel, 20);
    if (auto* image = panel.GetComponent<engine::Image>()) image->raycastTarget = false;
    // The text starts empty and may shrink from 28 to 18, so a longer message still fits the
    // strip.
    engine::Text& message = UiKit::Label("Message", panel.transform(), {920, 84}, {0, 0}, "", 28);
    UiLook::FitText(message, 18, 28);
    notice.panel = &panel;
    notice.message = &message;
}

GameObject& BuildGameManager() {
    // The root has no parent, which lets GameManager keep the whole tree alive between scenes
    // through this one object.
    GameObject& root = UiKit::Node(GameManager::InstanceResourceName, nullptr);
    UiKit::Rect(root).Stretch();
    UiKit::MakeCanvas(root, kOverlaySortingOrder);
    // The fields are filled after the component is added. GameManager::Awake hides panels through
    // them and passes over empty ones without a word, so they have to be set before it runs.
    GameManager& manager = root.AddComponent<GameManager>();
    manager.SetMainMenu(SceneReference(SceneNames::MainMenu));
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
    // The lesson summary and the award notices come before the menus, so a pause menu opened
    // during either lies on top.
    GameObject& summary = UiKit::Node("ModuleSummary", &t);
    UiKit::Rect(summary).Stretch();
    manager.moduleSummary = &summary.AddComponent<ModuleSummary>();
    GameObject& awards = UiKit::Node("AwardNotificationScreen", &t);
    UiKit::Rect(awards).Stretch();
    manager.awardNotificationScreen = &awards.AddComponent<AwardNotificationScreen>();
    // The options menu also needs the manager itself, since its sliders are stored there and
    // report back to it.
    manager.pauseMenu = &BuildPauseMenu(t);
    manager.optionsMenu = &BuildOptionsMenu(t, manager);
    manager.controlsCard = &BuildControlsCard(t);
    manager.selectLanguageMenu = &BuildLanguageMenu(t);
    BuildRateUsDialog(t);
    // Made after the menus, because questions such as restarting are asked while the pause menu is
    // still open and must appear above it.
    BuildConfirmationPopUp(t);
    // The builder wants a plain pointer to fill, which the manager's Ref field cannot serve as, so
    // the bar passes through a local first.
    GameObject* bar = nullptr;
    manager.loadingScreen = &BuildLoadingScreen(t, bar);
    manager.loadingBar = bar;
    // Later than the loading screen, so the request to turn the phone is visible during a load
    // too. The save notice comes last and can be read over all the others.
    BuildTurnDeviceScreen(root);
    BuildSaveProblemNotice(t);
    return root;
}

}  // namespace

void RegisterGameManagerTemplate() {
    // What is registered is the function, not a finished object. The name must be the one that
    // GameManager::instance() checks and instantiates.
    engine::Templates::Register(GameManager::InstanceResourceName, BuildGameManager);
}
