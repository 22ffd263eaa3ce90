/*
 * Assembles the sail trim lesson from shared builders and leaves the running of it to TrimManager.
 * The harbour, wind and boat come first, then the sailing HUD, then the manager, whose fields are
 * filled with the widgets it will show, hide and read. Order matters in two places: the boat and
 * HUD must exist before they are wired to the manager, and the efficiency meter must exist before
 * the boat's sail control is given its slider. Panels that belong to a later stage are built
 * inactive, so the manager only has to switch them on.
 */
#include "game/scenes/Trim.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/SoundtrackManager.h"
#include "game/core/behaviours/Fader.h"
#include "game/lessons/freesail/FreeSailHarbour.h"
#include "game/lessons/freesail/FreeSailLayout.h"
#include "game/lessons/trim/TrimManager.h"
#include "game/localization/TextKeys.h"
#include "game/sailing/BoatTemplates.h"
#include "game/sailing/NavBoatControl.h"
#include "game/sailing/TrimSailControl.h"
#include "game/scenes/SailingLessonScene.h"
#include "game/scenes/SceneList.h"
#include "game/ui/CallOnClick.h"
#include "game/ui/UiKit.h"
#include "game/ui/UiLook.h"
#include "game/ui/hud/CommonUI.h"
#include "game/ui/hud/LessonHudWidgets.h"
#include "game/ui/hud/MasteryMeter.h"
#include "game/ui/hud/SailingHud.h"
#include "game/ui/hud/Timer.h"
#include "game/ui/menus/InstructionPage.h"
#include "game/ui/menus/LessonModeMenu.h"
#include "game/ui/menus/LessonSlides.h"
#include "game/ui/menus/MenuArt.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
namespace Palette = UiKit::Palette;

// Out in the bay, a long way from every island, pontoon and mark: the lesson brings the boat back here
// for every heading.
constexpr Vector3 kTrimStart{40, 0, -250};
// Margins from the edges of the safe area, shared by the corner widgets so that they line up. The
// sign follows the anchor: a widget on the right uses -kTrimEdgeX, one at the top a negative y.
constexpr float kTrimEdgeX = 36;
constexpr float kTrimEdgeY = 24;
const Color kTrimPanel{0.05f, 0.13f, 0.23f, 0.82f};
const Color kTrimGood{0.30f, 0.86f, 0.45f, 1};
const Color kTrimWrong{1.0f, 0.58f, 0.48f, 1};

// The efficiency meter: a bar that fills with the sail's effectiveness, with the pass mark drawn on it.
engine::Slider& TrimEfficiencyMeter(Transform& panel, float passMark) {
    // The slider returned at the end sits on the Track child, not on this node, so a caller that
    // wants the whole meter with its label has to take the slider's parent.
    GameObject& meter = UiKit::Node("EfficiencyMeter", &panel);
    PlaceAt(meter, {1, 0}, {440, 74}, {-kTrimEdgeX, kTrimEdgeY + 88 + 50});
    engine::Image& back = meter.AddComponent<engine::Image>();
    back.sprite = engine::Sprite::RoundedRect(16);
    back.color = kTrimPanel;
    back.raycastTarget = false;
    engine::Text& label =
        UiKit::Phrase("Label", meter.transform(), {400, 26}, {0, 18}, TextKeys::trimEfficiency, 19,
                      engine::TextAnchor::MiddleLeft, Palette::mutedText);
    label.fontStyle = engine::FontStyle::Bold;
    UiLook::FitText(label, 14, 19);

    GameObject& track = UiKit::Node("Track", &meter.transform());
    PlaceAt(track, {0.5f, 0.5f}, {400, 20}, {0, -14});
    engine::Image& trackImage = track.AddComponent<engine::Image>();
    trackImage.sprite = engine::Sprite::RoundedRect(10);
    trackImage.color = {0.03f, 0.09f, 0.16f, 1};
    trackImage.raycastTarget = false;
    GameObject& fill = UiKit::Node("Fill", &track.transform());
    engine::RectTransform& fillRect = UiKit::Rect(fill);
    // Both anchors start on the track's left edge and the size delta is zero, so the bar has no
    // width until the slider, which is given this rect below, moves it.
    fillRect.SetAnchors({0, 0}, {0, 1});
    fillRect.SetSizeDelta({0, 0});
    engine::Image& fillImage = fill.AddComponent<engine::Image>();
    fillImage.sprite = engine::Sprite::RoundedRect(10);
    fillImage.color = kTrimGood;
    fillImage.raycastTarget = false;
    // The pass mark: above it the trim is good.
    GameObject& mark = UiKit::Node("PassMark", &track.transform());
    engine::RectTransform& markRect = UiKit::Rect(mark);
    // Both anchors share one x, so the mark stands at that fraction of the track: a passMark of
    // 0.8 puts it 320 units along the 400. The size delta makes it 4 wide and 12 taller than the
    // track, 32 in all. The mark and the fill agree only while the slider runs from 0 to 1.
    markRect.SetAnchors({passMark, 0}, {passMark, 1});
    markRect.SetSizeDelta({4, 12});
    engine::Image& markImage = mark.AddComponent<engine::Image>();
    markImage.sprite = engine::Sprite::RoundedRect(2);
    markImage.color = Palette::accent;
    markImage.raycastTarget = false;

    // The slider is a display only: with interaction off the learner can't drag it, and its value
    // comes from code.
    engine::Slider& slider = track.AddComponent<engine::Slider>();
    slider.fillRect = &fillRect;
    slider.SetMinValue(0);
    slider.SetMaxValue(1);
    slider.SetInteractable(false);
    slider.SetValue(0);
    return slider;
}

// Makes a message that is hidden until it is activated and then fades out through its Fader. The
// two messages made with it share one place below the top centre, so they are meant to be seen one
// at a time.
engine::Text& TrimFadingText(const char* name, Transform& parent, std::string_view key, Color color,
                             Vector2 size) {
    engine::Text& text =
        UiKit::Phrase(name, parent, size, {0, 0}, key, 30, engine::TextAnchor::MiddleCenter, color);
    text.fontStyle = engine::FontStyle::Bold;
    UiLook::FitText(text, 18, 30);
    PlaceAt(text.gameObject(), {0.5f, 1}, size, {0, -200});
    Fader& fader = text.gameObject().AddComponent<Fader>();
    fader.customColors = true;
    fader.customStartColor = color;
    // Keeps the same red, green and blue and drops only the alpha, so the text turns transparent
    // without changing hue.
    fader.customEndColor = {color.r, color.g, color.b, 0};
    fader.oneToZeroAlpha = true;
    fader.fadeTime = 1.5f;
    text.gameObject().SetActive(false);
    return text;
}

// The lesson panel over the sailing HUD.
void TrimLessonPanel(const SailingHud& hud, TrimManager& manager) {
    // Fills in the manager's widget fields as it builds. The meter and the hint stay active in
    // themselves and appear with this panel, while the buttons and messages each need their own
    // activation as well.
    GameObject& panel = UiKit::Node("GameplayUI", hud.safeArea);
    UiKit::Rect(panel).Stretch();
    manager.gameplayUI = &panel;
    Transform& p = panel.transform();

    // The pass mark is placed from correctEfficiency as it stands now, so a value set after this
    // call would not move the mark.
    engine::Slider& meter = TrimEfficiencyMeter(p, manager.correctEfficiency);
    manager.sailEfficiencySlider = &meter;
    manager.sailEfficiency = &meter.transform().parent()->gameObject();

    // Both submit buttons take the same spot and differ only in name and action. They start
    // inactive so that the manager can show the one for the current mode.
    auto submit = [&](const char* name, void (TrimManager::*action)()) -> engine::Button& {
        engine::Button& button =
            UiKit::Button(name, p, {300, UiLook::touchHeight}, {0, 0}, TextKeys::uiSubmit);
        PlaceAt(button.gameObject(), {0, 0}, {300, UiLook::touchHeight}, {kTrimEdgeX, kTrimEdgeY});
        UiLook::FitText(*UiKit::ButtonLabel(button), 18, 26);
        CallOnClick(button, manager, action);
        button.gameObject().SetActive(false);
        return button;
    };
    manager.submitButton = &submit("SubmitButton", &TrimManager::NextPOSButton);
    manager.testSubmitButton = &submit("TestSubmitButton", &TrimManager::NextPOSButtonTestMode);
    // Return submits.
    auto& keys = panel.AddComponent<engine::FocusScope>();
    keys.firstSelected = manager.submitButton.get();

    engine::Text& hint = UiKit::Phrase("Hint", p, {420, 84}, {0, 0}, TextKeys::trimTelltales, 18,
                                       engine::TextAnchor::LowerLeft, Palette::text);
    UiLook::FitText(hint, 13, 18);
    // Stands 14 units above the submit button. It is 84 high, so it ends at touchHeight + 98 above
    // the margin, just under the mastery bar at touchHeight + 100.
    PlaceAt(hint.gameObject(), {0, 0}, {420, 84}, {kTrimEdgeX, kTrimEdgeY + UiLook::touchHeight + 14});

    manager.goodJob = &TrimFadingText("GoodJob", p, TextKeys::trimGoodJob, kTrimGood, {600, 56}).gameObject();
    manager.wrongAnswerText =
        &TrimFadingText("WrongAnswerText", p, TextKeys::trimWrong, kTrimWrong, {640, 76}).gameObject();
    panel.SetActive(false);
}

// The question clock under the wind dial and the mastery bar above the submit button.
void TrimQuizWidgets(const SailingHud& hud) {
    // These two hang from the safe area and not from GameplayUI, so hiding the lesson panel does
    // not hide them. They are reached through commonUI, which is given both.
    Transform& safe = *hud.safeArea;
    Timer& timer = LessonHudWidgets::BuildTimer(safe, {0, 0});
    PlaceAt(timer.gameObject(), {0, 1}, {104, 104}, {kTrimEdgeX + 20, -(kTrimEdgeY + 160 + 12)});
    timer.gameObject().SetActive(false);
    hud.commonUI->SetTimer(&timer);

    MasteryMeter& meter = LessonHudWidgets::BuildMasteryMeter(safe, {0, 0});
    PlaceAt(meter.gameObject(), {0, 0}, {300, 78}, {kTrimEdgeX, kTrimEdgeY + UiLook::touchHeight + 100});
    meter.gameObject().SetActive(false);
    hud.commonUI->SetMasteryMeter(&meter);
}

// Each entry holds an object name, a phrase key, the manager method to call and a colour. The
// object names are part of the paths listed in Trim.h, so renaming one breaks the scripts that
// look it up.
GameObject& TrimModeMenu(GameObject& canvas, TrimManager& manager) {
    return BuildLessonModeMenu(canvas, TextKeys::lessonSailTrim,
                               {{"LearnButton", TextKeys::modeLearn,
                                 Calling(manager, &TrimManager::SwitchToLearnMode), Palette::primary},
                                {"TestButton", TextKeys::modeTest,
                                 Calling(manager, &TrimManager::SwitchToTestMode), Palette::primary},
                                {"MainMenuButton", TextKeys::uiMainMenu,
                                 Calling(manager, &TrimManager::PressedMainMenuButton), Palette::secondary}});
}

}  // namespace

void BuildTrimScene(engine::Scene& /*scene*/) {
    // The returned references are ignored; the calls are made so that both managers are up before
    // the scene's own objects are created.
    GameManager::instance();
    SoundtrackManager::instance();
    // Has to run before SpawnLessonBoat, which asks for the day sailor by its template name.
    RegisterBoatTemplates();
    const FreeSailLayout layout = LoadFreeSailLayout();
    LessonDaylight();
    BuildFreeSailHarbour(layout);
    LessonWind(kTrimStart);

    // Gives the manager a transform to return the boat to. It uses the same constant as the spawn
    // and the wind, so the three can't drift apart.
    GameObject& start = GameObject::Create("TrimStart");
    start.transform().SetPosition(kTrimStart);
    // The lesson always sails the day sailor: on a catamaran two of its headings would lie in irons.
    const LessonBoat boat = SpawnLessonBoat(BoatTemplateNames::TrimDaySailor, 4.5f, kTrimStart, 95);

    SailingHudOptions options;
    options.boomStart = 80;
    SailingHud hud = BuildSailingHud(options);
    TrimQuizWidgets(hud);

    GameObject& managerObject = GameObject::Create("TrimManager");
    TrimManager& manager = managerObject.AddComponent<TrimManager>();
    manager.levelID = "trim001";
    manager.levelName = "Trimming";
    manager.startPoint = &start.transform();
    // The boat may be missing; the scene is then still built, with no boat control handed to the
    // manager.
    if (boat.boat) manager.navBoatControl = boat.boat->GetComponent<NavBoatControl>();
    // Must come before the sail hookup below, because it creates the slider that the manager and
    // TrimSailControl share.
    TrimLessonPanel(hud, manager);
    if (boat.boat) {
        if (auto* sail = boat.boat->GetComponent<TrimSailControl>())
            sail->sailEffiencySlider = manager.sailEfficiencySlider;
    }

    GameObject& canvas = UiKit::Canvas("Canvas", 20);
    UiKit::Rect(canvas).Stretch();
    manager.chooseModePanel = &TrimModeMenu(canvas, manager);
    // The slides' closing callback keeps a Ref and tests it, so it does nothing if the manager is
    // gone by the time it runs.
    engine::Ref<TrimManager> managerRef(manager);
    const LessonSlides slides = BuildLessonSlides(
        canvas.transform(), "Instructions", SceneNames::Trim, TextKeys::lessonSailTrim,
        {TextKeys::trimIntro1, TextKeys::trimIntro2, TextKeys::trimIntro3, TextKeys::trimTelltales},
        [managerRef] {
            if (managerRef) managerRef->SwitchToModeMenu();
        });
    manager.learnModeInstructions = slides.cover;
    // Appends the pages in the order the slides list them.
    for (InstructionPage* page : slides.pages) manager.learningModePages.emplace_back(page);
}
