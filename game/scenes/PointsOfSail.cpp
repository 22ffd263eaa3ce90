#include "game/scenes/PointsOfSail.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WaterSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/HarbourShowcase.h"
#include "game/art/MeshBuilder.h"
#include "game/art/PartNames.h"
#include "game/art/Sailboats.h"
#include "game/camera/QuaternionLerp.h"
#include "game/core/GameManager.h"
#include "game/core/SoundtrackManager.h"
#include "game/core/behaviours/Fader.h"
#include "game/lessons/pos/ApparentWindAnimHandler.h"
#include "game/lessons/pos/POSModuleManager.h"
#include "game/lessons/pos/PickerCameraFit.h"
#include "game/lessons/pos/PointOfSailBoat.h"
#include "game/lessons/pos/PointOfSailZones.h"
#include "game/lessons/pos/RingLabel.h"
#include "game/localization/LKeys.h"
#include "game/localization/LocalizableText.h"
#include "game/localization/TextKeys.h"
#include "game/save/PrefKeys.h"
#include "game/ui/CallOnClick.h"
#include "game/ui/TackLook.h"
#include "game/ui/UiKit.h"
#include "game/ui/UiLook.h"
#include "game/ui/hud/CommonUI.h"
#include "game/ui/hud/LessonHudWidgets.h"
#include "game/ui/hud/MasteryMeter.h"
#include "game/ui/hud/Timer.h"
#include "game/ui/menus/LessonSlides.h"
#include "game/ui/menus/MenuArt.h"
#include "game/ui/popups/HintLayout.h"
#include "game/ui/popups/OneTimePopup.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
namespace Palette = UiKit::Palette;

constexpr float kRingRadius = 8;  // metres from the boat to the centre of each zone
// The close reaches lie only 15 degrees from the close-hauled courses; out on a ring of their own they leave
// both zones a fingertip's room (9 mm on a phone).
constexpr float kOuterRingRadius = 11.5f;
// The marks float this far above the water so that no wave crest hides them.
constexpr float kMarksAbove = 0.5f;
constexpr float kZoneRadius = 1.95f;  // each zone's touch disc
constexpr float kSidebarWidth = 400;
constexpr float kButtonHeight = UiLook::touchHeight;
// The foot of the learn panel: the Modes button, the learn hint above it and a gap.
constexpr float kLearnHintHeight = 66;  // three lines of the German hint
constexpr float kLearnFootHeight = 24 + kButtonHeight + 10 + kLearnHintHeight + 10;
constexpr float kHintMargin = 16;       // between the hint card and the edges of the screen
constexpr float kHintIntoSidebar = 40;  // less than the room beside the sidebar's buttons (50)
constexpr Color kCorrectGreen{0.16f, 0.80f, 0.34f, 1};
// Where the tack names sit: outside the ring, between the beam and broad reaches, clear of every zone.
constexpr float kTackLabelHeading = 112.5f;
constexpr float kTackLabelRadius = 11.2f;

Vector3 OnRing(float heading, float radius, float y = 0.05f) {
    const float a = heading * engine::Mathf::Deg2Rad;
    return {std::sin(a) * radius, y, std::cos(a) * radius};
}

void Show(GameObject& object, art::MeshData mesh, std::shared_ptr<engine::Material> material) {
    object.AddComponent<engine::MeshFilter>().SetMesh(std::move(mesh));
    object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::move(material));
}

// A flat band of the ring between two headings, lying just above the water.
art::MeshData Sector(float from, float to, float inner, float outer, Color color, float y) {
    art::MeshData mesh;
    y += kMarksAbove;
    const int steps = std::max(2, static_cast<int>(std::abs(to - from) / 6));
    for (int i = 0; i < steps; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        const float b = from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(steps);
        art::AddQuad(mesh, OnRing(a, inner, y), OnRing(a, outer, y), OnRing(b, outer, y), OnRing(b, inner, y),
                     color);
    }
    return art::DoubleSided(std::move(mesh));
}

engine::Transform* FindPart(Transform& root, std::string_view name) {
    if (root.gameObject().name == name) return &root;
    for (Transform* child : root.children()) {
        if (Transform* found = FindPart(*child, name)) return found;
    }
    return nullptr;
}

// ---- the water, the boat and the ring ----

struct Picker {
    engine::Animator* boatAnim = nullptr;
    GameObject* tackHighlight = nullptr;
};

Picker BuildWorld() {
    engine::RenderSettings::Get().ApplyDay();
    auto& sea = engine::WaterSettings::Get();
    sea.waves = engine::WaterSettings::HarbourWaves();
    sea.seaLevel = 0.0f;
    const art::ArtMaterials materials = art::ArtMaterials::Make();

    GameObject& sun = GameObject::Create("Sun");
    auto& light = sun.AddComponent<engine::Light>();
    light.type = engine::LightType::Directional;
    light.color = {1.0f, 0.96f, 0.88f, 1};
    sun.transform().SetRotation(engine::Quat::Euler(60, 30, 0));

    GameObject& water = GameObject::Create("Water");
    Show(water, art::BuildWaterGrid(400.0f, 80, {}), materials.water);

    Picker picker;
    const art::SailboatModel model = art::BuildDaySailor();
    GameObject& boat = art::Instantiate(art::SharedModel::From(model.model), "Boat", materials);
    engine::Animator& animator = boat.AddComponent<engine::Animator>();
    animator.controller = PointOfSailBoat::Controller();
    PointOfSailBoat& turn = boat.AddComponent<PointOfSailBoat>();
    turn.boatAnim = &animator;
    turn.boom = FindPart(boat.transform(), art::parts::Boom);
    picker.boatAnim = &animator;

    GameObject& root = GameObject::Create("Picker");
    auto overlay = [](Color c) { return engine::Material::MakeTransparent(c, false); };
    GameObject& ring = GameObject::Create("Ring", &root.transform());
    Show(ring, Sector(0, 360, kRingRadius - 0.06f, kRingRadius + 0.06f, {1, 1, 1, 1}, 0.03f),
         overlay({1, 1, 1, 0.55f}));
    GameObject& noGo = GameObject::Create("NoGoZone", &root.transform());
    Show(noGo, Sector(-45, 45, 3.0f, kRingRadius - kZoneRadius - 0.3f, {1, 1, 1, 1}, 0.02f),
         overlay({0.95f, 0.25f, 0.2f, 0.28f}));

    // The hint of which side the wind comes over: red where the boat would be on port tack, green on
    // starboard, as the navigation lights are; the scene's canvas writes each tack's name beside its half.
    GameObject& highlight = GameObject::Create("TackHighlight", &root.transform());
    // Bands along the ring (and round the two outer zones) in the colour of the tack.
    auto tackBand = [&](const char* name, float from, float to, float outerFrom, float outerTo,
                        Color colour) {
        GameObject& band = GameObject::Create(name, &highlight.transform());
        art::MeshData mesh = Sector(from, to, kRingRadius - 0.7f, kRingRadius + 0.7f, {1, 1, 1, 1}, 0.025f);
        art::Append(mesh, Sector(outerFrom, outerTo, kOuterRingRadius - 0.7f, kOuterRingRadius + 0.7f,
                                 {1, 1, 1, 1}, 0.025f));
        Show(band, std::move(mesh), overlay({colour.r, colour.g, colour.b, 0.55f}));
    };
    tackBand("PortTack", 4, 176, 48, 72, TackLook::port);
    tackBand("StarboardTack", 184, 356, 288, 312, TackLook::starboard);
    picker.tackHighlight = &highlight;

    // The wind: an arrow upwind of the ring, pointing the way it blows.
    GameObject& wind = GameObject::Create("WindArrow", &root.transform());
    art::MeshData arrow;
    const float z0 = kRingRadius + kZoneRadius + 0.5f;
    const std::vector<Vector3> outline{{-0.35f, 0.06f, z0 + 2.4f},
                                       {0.35f, 0.06f, z0 + 2.4f},
                                       {0.35f, 0.06f, z0 + 1.3f},
                                       {1.0f, 0.06f, z0 + 1.3f},
                                       {0, 0.06f, z0},
                                       {-1.0f, 0.06f, z0 + 1.3f},
                                       {-0.35f, 0.06f, z0 + 1.3f}};
    art::AddPolygon(arrow, outline, Vector3(0, 1, 0), {1, 1, 1, 1});
    Show(wind, art::DoubleSided(art::Translated(std::move(arrow), {0, kMarksAbove, 0})),
         overlay({0.98f, 0.80f, 0.36f, 0.95f}));

    GameObject& zones = GameObject::Create("Zones", &root.transform());
    for (const PointOfSailZone& zone : kPointOfSailZones) {
        GameObject& object = GameObject::Create(std::string(zone.zoneName), &zones.transform());
        const bool outer = zone.zoneName == "PTCloseReach" || zone.zoneName == "STCloseReach";
        const float radius = outer ? kOuterRingRadius : kRingRadius;
        object.transform().SetPosition(OnRing(zone.heading, radius, kMarksAbove + 0.25f));
        if (outer) {
            // A spoke from the ring shows the outer zone belongs to it.
            GameObject& spoke = GameObject::Create("Spoke", &root.transform());
            Show(spoke,
                 Sector(zone.heading - 0.6f, zone.heading + 0.6f, kRingRadius, radius, {1, 1, 1, 1}, 0.03f),
                 overlay({1, 1, 1, 0.55f}));
        }
        engine::SphereCollider& collider = object.AddComponent<engine::SphereCollider>();
        collider.SetRadius(kZoneRadius);
        art::MeshData disc = art::Cylinder(kZoneRadius, kZoneRadius, 0.06f, 24, {1, 1, 1, 1});
        art::Append(disc, art::Translated(art::Cylinder(kZoneRadius * 0.35f, kZoneRadius * 0.35f, 0.08f, 16,
                                                        {0.05f, 0.2f, 0.35f, 1}),
                                          {0, 0.01f, 0}));
        Show(object, std::move(disc), engine::Material::MakeUnlit({1, 1, 1, 1}));
    }
    return picker;
}

GameObject& BuildCamera() {
    GameObject& camera = GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    auto& cam = camera.AddComponent<engine::Camera>();
    cam.orthographic = true;
    cam.orthographicSize = 14;
    cam.nearClipPlane = 1;
    cam.farClipPlane = 200;
    camera.transform().SetPositionAndRotation({0, 60, 0}, engine::Quat::Euler(90, 0, 0));
    // The opening swing: from a quarter turn round to wind-at-the-top.
    GameObject& from = GameObject::Create("StartPose", &camera.transform());
    from.transform().SetPositionAndRotation({0, 60, 0}, engine::Quat::Euler(90, -50, 0));
    GameObject& to = GameObject::Create("EndPose", &camera.transform());
    to.transform().SetPositionAndRotation({0, 60, 0}, engine::Quat::Euler(90, 0, 0));
    camera.AddComponent<QuaternionLerp>();
    return camera;
}

// ---- the interface ----

using UiKit::Pinned;

engine::Text& Wrapped(engine::Text& text, int minSize) {
    UiLook::FitText(text, minSize, text.fontSize);
    return text;
}

engine::Text& FeedbackText(const char* name, Transform& parent, Vector2 at, Color color) {
    engine::Text& text =
        UiKit::Label(name, parent, {360, 60}, at, "", 24, engine::TextAnchor::MiddleCenter, color);
    text.fontStyle = engine::FontStyle::Bold;
    Fader& fader = text.gameObject().AddComponent<Fader>();
    fader.customColors = true;
    fader.customStartColor = color;
    fader.customEndColor = {color.r, color.g, color.b, 0};
    text.gameObject().SetActive(false);
    return text;
}

struct Sidebar {
    GameObject* panel = nullptr;
    GameObject* learn = nullptr;
    GameObject* quiz = nullptr;
};

Sidebar BuildSidebar(Transform& canvas, POSModuleManager& manager, ApparentWindAnimHandler& picker) {
    Sidebar bar;
    GameObject& panel = UiKit::Node("Sidebar", &canvas);
    engine::RectTransform& rect = UiKit::Rect(panel);
    rect.SetAnchors({0, 0}, {0, 1});
    rect.SetPivot({0, 0.5f});
    rect.SetSizeDelta({kSidebarWidth, 0});
    engine::Image& back = panel.AddComponent<engine::Image>();
    back.color = {0.05f, 0.13f, 0.23f, 1};
    bar.panel = &panel;
    Transform& p = panel.transform();

    // Left of a phone's safe area the sidebar's colour runs on to the edge of the screen.
    GameObject& edge = UiKit::Node("EdgeFill", &p);
    engine::RectTransform& edgeRect = UiKit::Rect(edge);
    edgeRect.SetAnchors({0, 0}, {0, 1});
    edgeRect.SetPivot({1, 0.5f});
    edgeRect.SetSizeDelta({kSidebarWidth, 0});
    engine::Image& edgeFill = edge.AddComponent<engine::Image>();
    edgeFill.color = back.color;
    edgeFill.raycastTarget = false;

    engine::Text& title = UiKit::Phrase("Title", p, {360, 56}, {0, 0}, TextKeys::lessonPointsOfSail, 34);
    title.fontStyle = engine::FontStyle::Bold;
    title.color = Palette::accent;
    Pinned(title.gameObject(), {0.5f, 1}, {360, 56}, {0, -24});

    // Learn mode: what the chosen point of sail is called and what it means.
    GameObject& learn = UiKit::Node("LearnPanel", &p);
    UiKit::Rect(learn).Stretch();
    UiKit::Rect(learn).SetOffsetMax({0, -90});
    Transform& l = learn.transform();
    // The point of sail's name, what it means, the way to more and the more itself stack from the top,
    // each as tall as its text: "In Irons" and "Run" say it all in five or six lines, the others in a
    // name and an explanation. The learn hint and the Modes button keep the foot of the panel.
    GameObject& details = UiKit::Node("Details", &l);
    engine::RectTransform& detailsRect = UiKit::Rect(details);
    detailsRect.Stretch();
    detailsRect.SetOffsetMin({20, kLearnFootHeight});
    detailsRect.SetOffsetMax({-20, -4});
    engine::VerticalLayoutGroup& column = details.AddComponent<engine::VerticalLayoutGroup>();
    column.spacing = 10;
    column.childAlignment = engine::TextAnchor::UpperCenter;
    column.childControlWidth = false;
    column.childControlHeight = true;
    column.childForceExpandWidth = false;
    column.childForceExpandHeight = false;
    Transform& d = details.transform();
    engine::Text& name =
        UiKit::Label("TackDescriptor", d, {360, 40}, {0, 0}, "", 24, engine::TextAnchor::UpperLeft);
    name.fontStyle = engine::FontStyle::Bold;
    engine::Text& aux = UiKit::Label("AuxInfo", d, {360, 40}, {0, 0}, "", 20, engine::TextAnchor::UpperLeft,
                                     Palette::mutedText);
    engine::Button& more = UiKit::Button("LearnMoreButton", d, {300, kButtonHeight}, {0, 0},
                                         TextKeys::posLearnMore, Palette::primary);
    Wrapped(*UiKit::ButtonLabel(more), 16);
    engine::LayoutElement& moreSize = more.gameObject().AddComponent<engine::LayoutElement>();
    moreSize.SetMinHeight(kButtonHeight);
    moreSize.SetPreferredHeight(kButtonHeight);
    more.SetInteractable(false);
    CallOnClick(more, manager, &POSModuleManager::LearnMoreButtonUpdateDetails);
    engine::Text& moreText = UiKit::Label("LearnMoreText", d, {360, 40}, {0, 0}, "", 20,
                                          engine::TextAnchor::UpperLeft, Palette::accent);
    engine::Text& hint = UiKit::Phrase("Hint", l, {360, kLearnHintHeight}, {0, 0}, TextKeys::posLearnHint, 16,
                                       engine::TextAnchor::LowerLeft, Palette::mutedText);
    Pinned(hint.gameObject(), {0.5f, 0}, {360, kLearnHintHeight}, {0, 24 + kButtonHeight + 10});
    engine::Button& learnModes = UiKit::Button("ModesButton", l, {300, kButtonHeight}, {0, 0},
                                               TextKeys::modeChoose, Palette::secondary);
    Wrapped(*UiKit::ButtonLabel(learnModes), 16);
    Pinned(learnModes.gameObject(), {0.5f, 0}, {300, UiLook::touchHeight}, {0, 24});
    CallOnClick(learnModes, manager, &POSModuleManager::SwitchToModeMenu);
    learn.SetActive(false);
    bar.learn = &learn;

    // The quiz: the question, the answer's verdict and the button that submits the boat's point of sail.
    GameObject& quiz = UiKit::Node("QuizPanel", &p);
    UiKit::Rect(quiz).Stretch();
    UiKit::Rect(quiz).SetOffsetMax({0, -90});
    Transform& q = quiz.transform();
    engine::Text& how = UiKit::Phrase("HowTo", q, {360, 56}, {0, 0}, LKeys::posmm001, 19,
                                      engine::TextAnchor::UpperLeft, Palette::mutedText);
    Pinned(how.gameObject(), {0.5f, 1}, {360, 56}, {0, -4});
    engine::Text& question =
        UiKit::Label("Question", q, {360, 100}, {0, 0}, "", 26, engine::TextAnchor::MiddleLeft);
    question.fontStyle = engine::FontStyle::Bold;
    Pinned(question.gameObject(), {0.5f, 1}, {360, 100}, {0, -64});
    engine::Text& correct = FeedbackText("CorrectText", q, {0, 0}, kCorrectGreen);
    correct.gameObject().AddComponent<LocalizableText>().localizationKey = std::string(TextKeys::uiCorrect);
    Pinned(correct.gameObject(), {0.5f, 1}, {360, 60}, {0, -168});
    engine::Text& wrong = FeedbackText("WrongAnswerText", q, {0, 0}, {1.0f, 0.45f, 0.40f, 1});
    Pinned(wrong.gameObject(), {0.5f, 1}, {360, 60}, {0, -168});
    engine::Button& submit = UiKit::Button("SubmitButton", q, {300, UiLook::touchHeight}, {0, 0},
                                           TextKeys::uiSubmit, Palette::primary, 32);
    Pinned(submit.gameObject(), {0.5f, 1}, {300, UiLook::touchHeight}, {0, -236});
    CallOnClick(submit, manager, &POSModuleManager::SubmitAnswer);
    engine::Button& quizModes = UiKit::Button("ModesButton", q, {300, UiLook::touchHeight}, {0, 0},
                                              TextKeys::modeChoose, Palette::secondary);
    Wrapped(*UiKit::ButtonLabel(quizModes), 16);
    Pinned(quizModes.gameObject(), {0.5f, 0}, {300, UiLook::touchHeight}, {0, 24});
    CallOnClick(quizModes, manager, &POSModuleManager::SwitchToModeMenu);
    // Return submits; Left and Right turn the boat on the ring, so they leave the focus on Submit.
    auto& quizKeys = quiz.AddComponent<engine::FocusScope>();
    quizKeys.firstSelected = &submit;
    quizKeys.pageLeft = [] {};
    quizKeys.pageRight = [] {};
    quiz.SetActive(false);
    bar.quiz = &quiz;

    manager.currentQuestion = &question;
    manager.correctText = &correct;
    manager.wrongAnswerText = &wrong;
    manager.learnMoreButton = &more;
    manager.posInformationPanelAuxText = &moreText;
    picker.tackDescriptor = &name;
    picker.auxInfo = &aux;
    return bar;
}

// The tack names beside the two halves of the ring, under every panel of the canvas: the colour is never
// the only sign of the tack.
void BuildTackLabels(Transform& canvas, GameObject& tackHighlight, GameObject& sidebar) {
    GameObject& holder = UiKit::Node("TackLabels", &canvas);
    UiKit::Rect(holder).Stretch();
    holder.transform().SetSiblingIndex(0);
    RingLabel& labels = holder.AddComponent<RingLabel>();
    labels.keepRightOf = &UiKit::Rect(sidebar);
    const struct {
        const char* name;
        const char* band;
        std::string_view key;
        float heading;
        Color color;
    } tacks[] = {{"PortTackLabel", "PortTack", TextKeys::posPortTack, kTackLabelHeading, TackLook::port},
                 {"StarboardTackLabel", "StarboardTack", TextKeys::posStarboardTack, -kTackLabelHeading,
                  TackLook::starboard}};
    for (const auto& tack : tacks) {
        // Each name reads outward from its point, away from the ring.
        const bool right = tack.heading > 0;
        engine::Text& text = UiKit::Phrase(
            tack.name, holder.transform(), {220, 40}, {0, 0}, tack.key, 24,
            right ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight, tack.color);
        text.fontStyle = engine::FontStyle::Bold;
        UiLook::FitText(text, 16, 24);
        engine::RectTransform& rect = UiKit::Rect(text.gameObject());
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({right ? 0.0f : 1.0f, 0.5f});
        Transform* band = tackHighlight.transform().Find(tack.band);
        labels.labels.push_back({&rect, band, OnRing(tack.heading, kTackLabelRadius, kMarksAbove)});
    }
}

// The question clock and the mastery bar, where the quiz panel leaves room for them.
void BuildHud() {
    GameObject& hud = UiKit::Canvas("HUD", 10);
    UiKit::Rect(hud).Stretch();
    CommonUI& common = hud.AddComponent<CommonUI>();
    // Placed against the sidebar, so kept to the same safe area.
    Transform& safe = UiKit::SafeArea(hud);

    Timer& timer = LessonHudWidgets::BuildTimer(safe, {0, 0});
    // In the top corner of the water, clear of the ring on any screen.
    Pinned(timer.gameObject(), {0, 1}, {104, 104}, {kSidebarWidth + 24, -24});
    timer.gameObject().SetActive(false);
    common.SetTimer(&timer);

    MasteryMeter& meter = LessonHudWidgets::BuildMasteryMeter(safe, {0, 0});
    Pinned(meter.gameObject(), {0, 1}, {300, 78}, {20, -420});
    meter.gameObject().SetActive(false);
    common.SetMasteryMeter(&meter);
}

// The mode menu is a safe-area panel of the canvas of its own, so that on a phone its texts in the side
// panel's column and its choices keep clear of the notch just as the sidebar does.
GameObject& BuildModeMenu(GameObject& canvas, POSModuleManager& manager) {
    GameObject& menu = UiKit::SafeArea(canvas).gameObject();
    menu.name = "ModeMenu";
    menu.AddComponent<engine::FocusScope>();  // the keyboard picks a mode
    // The choices sit in the middle of the water beside the side panel.
    GameObject& panel = UiKit::Panel("Panel", menu.transform(), {460, 520}, {kSidebarWidth * 0.5f, 0});
    Transform& p = panel.transform();
    engine::Text& title = UiKit::Phrase("Title", p, {420, 60}, {0, 204}, TextKeys::modeChoose, 30);
    title.fontStyle = engine::FontStyle::Bold;
    title.color = Palette::accent;
    const struct {
        const char* name;
        std::string_view key;
        void (POSModuleManager::*action)();
        Color color;
        float y;
    } buttons[] = {
        {"LearnButton", TextKeys::modeLearn, &POSModuleManager::SwitchToLearningMode, Palette::primary, 100},
        {"BasicButton", TextKeys::modeEasy, &POSModuleManager::SwitchToBasicMode, Palette::primary, 0},
        {"AdvancedButton", TextKeys::modeAdvanced, &POSModuleManager::SwitchToAdvancedMode, Palette::primary,
         -100},
        {"MainMenuButton", TextKeys::uiMainMenu, &POSModuleManager::PressedMainMenuButton, Palette::secondary,
         -200},
    };
    for (const auto& b : buttons) {
        engine::Button& button =
            UiKit::Button(b.name, p, {360, UiLook::touchHeight}, {0, b.y}, b.key, b.color, 30);
        Wrapped(*UiKit::ButtonLabel(button), 18);
        CallOnClick(button, manager, b.action);
    }
    // While the mode menu shows, the side panel says what the lesson is about.
    engine::Text& about = UiKit::Phrase("About", menu.transform(), {360, 170}, {0, 0}, TextKeys::posIntro1,
                                        20, engine::TextAnchor::UpperLeft, Palette::mutedText);
    Pinned(about.gameObject(), {0, 1}, {360, 170}, {20, -100});
    engine::Text& how = UiKit::Phrase("HowTo", menu.transform(), {360, 130}, {0, 0}, LKeys::awah019, 20,
                                      engine::TextAnchor::UpperLeft, Palette::text);
    Pinned(how.gameObject(), {0, 1}, {360, 130}, {20, -290});
    menu.SetActive(false);
    return menu;
}

// The one-time hint on how to pick a point of sail (tap a zone or use the arrow keys), shown the first
// time the learner starts a mode and never again: a card at the foot of the water beside the side panel,
// with the ring drawn above it while it shows (PickerCameraFit), so it hides no zone and no sidebar text.
// It goes once the learner presses its OK, picks a point of sail, or goes back to the mode menu.
struct PickingHint {
    OneTimePopup* group = nullptr;
    GameObject* card = nullptr;
};

PickingHint BuildPickingHint(Transform& safeArea) {
    GameObject& object = UiKit::Node("Hints", &safeArea);
    OneTimePopup& group = object.AddComponent<OneTimePopup>();
    GameObject& card = HintLayout::AddHint(group, PrefKeys::keyboardHint, LKeys::awah019, {0, 0});
    // Hidden until the group, started with the first mode, finds it unseen.
    card.SetActive(false);
    engine::RectTransform& rect = UiKit::Rect(object);
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0.5f, 0});
    // Centred on the water; where a 4:3 screen leaves the water narrower than the card, the card may reach
    // into the empty foot of the side panel, beside its Modes button.
    rect.SetOffsetMin({kSidebarWidth - kHintIntoSidebar, kHintMargin});
    rect.SetOffsetMax({-kHintMargin, kHintMargin + UiKit::Rect(card).sizeDelta().y});
    object.SetActive(false);
    return {&group, &card};
}

void WirePickingHint(const PickingHint& hint, GameObject& modeMenu, const Sidebar& sidebar,
                     ApparentWindAnimHandler& picker) {
    engine::Ref<OneTimePopup> group(*hint.group);
    auto buttonAt = [](GameObject& root, const char* path) -> engine::Button* {
        Transform* found = root.transform().Find(path);
        return found ? found->gameObject().GetComponent<engine::Button>() : nullptr;
    };
    for (const char* mode : {"Panel/LearnButton", "Panel/BasicButton", "Panel/AdvancedButton"}) {
        if (engine::Button* button = buttonAt(modeMenu, mode)) {
            button->onClick.AddListener([group] {
                if (group) group->gameObject().SetActive(true);
            });
        }
    }
    auto putAway = [group] {
        if (group && group->currentIndex() >= 0) group->DismissCurrent();
    };
    picker.onPicked.AddListener(putAway);
    for (GameObject* panel : {sidebar.learn, sidebar.quiz}) {
        if (engine::Button* button = buttonAt(*panel, "ModesButton")) button->onClick.AddListener(putAway);
    }
}

void BuildInstructions(Transform& canvas, POSModuleManager& manager) {
    engine::Ref<POSModuleManager> managerRef(manager);
    BuildLessonSlides(canvas, "Instructions", "POS", TextKeys::lessonPointsOfSail,
                      {TextKeys::posIntro1, TextKeys::posIntro2, TextKeys::posIntro3, TextKeys::posIntro4},
                      [managerRef] {
                          if (managerRef) managerRef->SwitchToModeMenu();
                      });
}

}  // namespace

void BuildPointsOfSailScene(engine::Scene& /*scene*/) {
    GameManager::instance();
    // The answer sounds load with the lesson, not on the first pick.
    SoundtrackManager::instance();
    const Picker world = BuildWorld();
    GameObject& camera = BuildCamera();

    GameObject& managerObject = GameObject::Create("POSModuleManager");
    POSModuleManager& manager = managerObject.AddComponent<POSModuleManager>();
    manager.levelID = "pos001";
    manager.levelName = "Points of Sail";
    manager.pointsOfSailAsset = "PointsOfSail/Terms";
    manager.tackHighlight = world.tackHighlight;
    ApparentWindAnimHandler& picker = managerObject.AddComponent<ApparentWindAnimHandler>();
    picker.boatAnim = world.boatAnim;
    picker.posModuleManager = &manager;
    manager.animHandler = &picker;

    GameObject& canvas = UiKit::Canvas("Canvas", 0);
    UiKit::Rect(canvas).Stretch();
    // The sidebar and the hint keep clear of a phone's notch; the instructions over the whole screen are
    // centred anyway.
    Transform& safeArea = UiKit::SafeArea(canvas);
    const Sidebar sidebar = BuildSidebar(safeArea, manager, picker);
    BuildTackLabels(canvas.transform(), *world.tackHighlight, *sidebar.panel);
    const PickingHint hint = BuildPickingHint(safeArea);
    manager.learningPanel = sidebar.learn;
    manager.gameplayPanel = sidebar.quiz;
    GameObject& modeMenu = BuildModeMenu(canvas, manager);
    manager.modeMenu = &modeMenu;
    WirePickingHint(hint, modeMenu, sidebar, picker);
    BuildHud();
    BuildInstructions(canvas.transform(), manager);

    PickerCameraFit& fit = camera.AddComponent<PickerCameraFit>();
    fit.sidePanel = &UiKit::Rect(*sidebar.panel);
    fit.bottomPanel = &UiKit::Rect(*hint.card);
    fit.fitRadius = kRingRadius + kZoneRadius + 4.3f;
    fit.Fit();
    camera.GetComponent<QuaternionLerp>()->StartLerp(5);
}
