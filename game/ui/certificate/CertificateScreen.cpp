/*
 * Builds the certificate's canvas in code and fills it with the current navigation course's name,
 * boat, elapsed time and picture. Ensure creates the object tree with its panel switched off, and
 * Awake records the one instance that the static methods work on. FillFor drives a fill: it shows
 * the panel, writes the time, picks the background, then writes the course lines. Writing the time
 * also rebuilds the two share texts, which the clipboard methods copy as they stand. The static
 * updates do nothing without an instance, so Ensure has to come first.
 */
#include "game/ui/certificate/CertificateScreen.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/ImageRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/lessons/navigation/NavManager.h"
#include "game/localization/LKeys.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/PhraseFormat.h"
#include "game/localization/TextKeys.h"
#include "game/sailing/NavBoatControl.h"
#include "game/sailing/PlayerBoatChanger.h"
#include "game/ui/UiKit.h"
#include "game/ui/certificate/CertificateBackgrounds.h"

namespace certificate_screen {
namespace {

// Paints the background in memory, hands the image to the registry and wraps the returned id in a
// sprite.
std::shared_ptr<const engine::Sprite> Picture(const char* name, certificate::Background which) {
    auto image = std::make_shared<const engine::Texture2D>(certificate::PaintBackground(which));
    // The size has to be read before the move below, which leaves `image` null.
    const engine::Vector2 native(static_cast<float>(image->width), static_cast<float>(image->height));
    const uint32_t id = engine::ImageRegistry::Get().Add(std::move(image));
    return engine::Sprite::FromImage(name, id, native);
}

// Null when there is no level manager or when it belongs to another kind of lesson; callers use
// this as the test for being in a navigation course.
const NavManager* CurrentCourse() {
    return dynamic_cast<const NavManager*>(BaseLevelManager::instance());
}

}  // namespace
}  // namespace certificate_screen

// Returns the live screen if there is one. Otherwise it builds the tree first and adds the
// component last; `_instance` is set by Awake, not here.
CertificateScreen& CertificateScreen::Ensure() {
    if (CertificateScreen* live = _instance.get()) return *live;
    namespace Palette = UiKit::Palette;
    using engine::Vector2;
    engine::GameObject& root = engine::GameObject::CreateWith<engine::RectTransform>("CertificateScreen");
    engine::DontDestroyOnLoad(root);
    engine::Canvas& canvas = root.AddComponent<engine::Canvas>();
    canvas.offscreenOnly = true;
    canvas.sortingOrder = 900;
    engine::CanvasScaler& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // The reference is the 1000 by 1000 layout square, so the sizes and offsets below are in those
    // units.
    scaler.referenceResolution = {static_cast<float>(size), static_cast<float>(size)};
    scaler.matchWidthOrHeight = 0.5f;

    engine::GameObject& panel = UiKit::Node("Certificate", &root.transform());
    UiKit::Rect(panel).Stretch();
    engine::GameObject& backObject = UiKit::Node("Background", &panel.transform());
    UiKit::Rect(backObject).Stretch();
    engine::Image& back = backObject.AddComponent<engine::Image>();

    // A card over the quiet lower half of the picture, framed in the school's gold.
    engine::GameObject& frame =
        UiKit::Panel("Frame", panel.transform(), {860, 440}, {0, -230}, Palette::accent, 30);
    // The card is 16 units smaller than the frame both ways and centred in it, which leaves an 8
    // unit gold border on every side.
    engine::GameObject& card = UiKit::Panel("Card", frame.transform(), {844, 424}, {0, 0},
                                            engine::Color(0.04f, 0.10f, 0.20f, 0.92f), 24);
    engine::Transform& c = card.transform();
    engine::Text& school =
        UiKit::Label("School", c, {780, 40}, {0, 170}, engine::Application::productName() + " Sailing School",
                     28, engine::TextAnchor::MiddleCenter, Palette::mutedText);
    school.fontStyle = engine::FontStyle::Bold;
    engine::Text& name = UiKit::Label("CourseName", c, {780, 76}, {0, 108}, "", 60,
                                      engine::TextAnchor::MiddleCenter, Palette::accent);
    name.fontStyle = engine::FontStyle::Bold;
    // A long course name shrinks from 60 down to 30 to stay inside its box.
    name.resizeTextForBestFit = true;
    name.resizeTextMinSize = 30;
    name.resizeTextMaxSize = 60;
    engine::Text& line = UiKit::Label("CourseText", c, {780, 80}, {0, 24}, "", 32);
    line.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    line.resizeTextForBestFit = true;
    line.resizeTextMinSize = 20;
    line.resizeTextMaxSize = 32;
    engine::Text& time = UiKit::Label("TimeText", c, {780, 110}, {0, -96}, "", 96);
    time.fontStyle = engine::FontStyle::Bold;

    CertificateScreen& screen = root.AddComponent<CertificateScreen>();
    // These references are filled in after the component is added, so Awake must not count on
    // them.
    screen.certificateScreen = &panel;
    screen.background = &back;
    screen.courseNameText = &name;
    screen.courseText = &line;
    screen.timeText = &time;
    screen.MarinaBkg = certificate_screen::Picture("MarinaBkg", certificate::Background::MarinaDay);
    screen.MarinaNightBkg =
        certificate_screen::Picture("MarinaNightBkg", certificate::Background::MarinaNight);
    screen.IslandBkg = certificate_screen::Picture("IslandBkg", certificate::Background::Island);
    screen.BVIBkg = certificate_screen::Picture("BVIBkg", certificate::Background::BVI);
    screen.TackmasterBkg = certificate_screen::Picture("TackmasterBkg", certificate::Background::TackMaster);
    // A starting picture, shown until a course picks its own; `_backgroundName` stays empty until
    // then.
    back.sprite = screen.MarinaBkg;
    // Only the panel is switched off. The root stays active, and Show and Hide toggle this same
    // panel.
    panel.SetActive(false);
    return screen;
}

// The first instance wins. A later one destroys its whole game object and returns before it can
// overwrite `_instance`.
void CertificateScreen::Awake() {
    if (CertificateScreen* live = _instance.get(); live && live != this) {
        engine::Log::Info("Deleted " + gameObject().name +
                          " because it was a duplicate certificate screen instance");
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
}

// Ensure puts the canvas on the same object as this component, so a lookup on itself finds it.
engine::Canvas* CertificateScreen::canvas() const {
    return GetComponent<engine::Canvas>();
}

// Run by the first share text update; `_fetched` then keeps the templates for later fills.
void CertificateScreen::FetchPhrases() {
    defaultSocialMediaTextTemplate = LocalizationManager::GetPhrase(LKeys::sh004, this);
    defaultSocialMediaTextFacebookTemplate = LocalizationManager::GetPhrase(LKeys::sh005, this);
    harborTourName = LocalizationManager::GetPhrase(LKeys::HarborTour, this);
    nightCourseName = LocalizationManager::GetPhrase(LKeys::NightCourse, this);
    islandTourName = LocalizationManager::GetPhrase(LKeys::IslandTour, this);
    bviTourName = LocalizationManager::GetPhrase(LKeys::BVITour, this);
    tackingMasterName = LocalizationManager::GetPhrase(LKeys::TackingMasterCourse, this);
    _fetched = true;
}

// Does not create the screen: without an instance or a panel the call has no effect.
void CertificateScreen::Show() {
    if (CertificateScreen* screen = _instance.get(); screen && screen->certificateScreen) {
        screen->certificateScreen->SetActive(true);
    }
}

void CertificateScreen::Hide() {
    if (CertificateScreen* screen = _instance.get(); screen && screen->certificateScreen) {
        screen->certificateScreen->SetActive(false);
    }
}

std::string CertificateScreen::TimeText(float elapsedTime) {
    // NaN is not less than 0, so it needs the finite test; converting NaN or infinity to an
    // integer below would be undefined.
    if (!std::isfinite(elapsedTime) || elapsedTime < 0) elapsedTime = 0;
    long minutes = static_cast<long>(std::floor(elapsedTime / 60.0f));
    // Minutes are cut down but seconds are rounded, so the seconds can reach 60 and need the carry
    // below. For 119.5, minutes is 1 and the remainder 59.5 rounds to 60, which becomes "2m 00s".
    long seconds = std::lround(std::fmod(elapsedTime, 60.0f));
    if (seconds >= 60) {
        ++minutes;
        seconds = 0;
    }
    char text[48];
    std::snprintf(text, sizeof text, "%ldm %02lds", minutes, seconds);
    return text;
}

// Sets the label and rebuilds the share texts from the same string, so both show the same time. A
// missing label does not stop the share texts.
void CertificateScreen::updateTimeText(float elapsedTime) {
    CertificateScreen* screen = _instance.get();
    if (!screen) return;
    const std::string text = TimeText(elapsedTime);
    if (engine::Text* label = screen->timeText.get()) label->text = text;
    screen->UpdateSocialMediaText(text);
}

std::string CertificateScreen::boatName() const {
    // The boat in the learner's language ("Day Sailor"); failing that the boat object's own name, with any
    // clone mark taken off.
    static constexpr std::string_view keys[] = {TextKeys::boatDaySailor, TextKeys::boatCatamaran,
                                                TextKeys::boatCruisingMonohull};
    const int index = PlayerBoatChanger::currentBoatIndex();
    // The bound must match the number of entries in `keys`; any other index falls through to the
    // object's name.
    if (index >= 0 && index < 3) {
        std::string localized = LocalizationManager::GetPhrase(keys[index], this);
        if (!localized.empty()) return localized;
    }
    std::string name =
        NavBoatControl::instance() ? NavBoatControl::instance()->gameObject().name : std::string();
    // Searches again after each cut, so "Dinghy(Clone)(Clone)" ends as "Dinghy". The 7 is the
    // length of "(Clone)". The result is empty when there is no boat.
    for (size_t at = name.find("(Clone)"); at != std::string::npos; at = name.find("(Clone)"))
        name.erase(at, 7);
    return name;
}

// Fills both templates with the same values in the order course, time, boat; the phrases depend on
// that order. The course name is read from the current level and is empty outside a navigation
// course.
void CertificateScreen::UpdateSocialMediaText(const std::string& timeString) {
    if (!_fetched) FetchPhrases();
    _timeString = timeString;
    const std::string course = GetCourseName();
    const std::string boat = boatName();
    defaultSocialMediaText = FillPhrase(defaultSocialMediaTextTemplate, {course, timeString, boat});
    defaultSocialMediaTextFacebook =
        FillPhrase(defaultSocialMediaTextFacebookTemplate, {course, timeString, boat});
}

// Writes the sentence with course and boat, and the large course name, each only if its label
// exists. Unlike the share templates, this phrase is looked up on every call.
void CertificateScreen::UpdateCourseText(const std::string& courseName) {
    CertificateScreen* screen = _instance.get();
    if (!screen) return;
    if (engine::Text* line = screen->courseText.get()) {
        line->text = FillPhrase(LocalizationManager::GetPhrase(LKeys::sc003, screen),
                                {courseName, screen->boatName()});
    }
    if (engine::Text* name = screen->courseNameText.get()) name->text = courseName;
}

std::string CertificateScreen::GetCourseName() const {
    const NavManager* course = certificate_screen::CurrentCourse();
    return course ? course->CertificateCourseName() : std::string();
}

// Chooses the sprite from the course kind and, for the marina, from the level id as well. Outside
// a navigation course the picture and its recorded name stay as they were.
void CertificateScreen::UpdateBackgroundImage() {
    const NavManager* course = certificate_screen::CurrentCourse();
    if (!course) {
        engine::Log::Info("We are not in nav module.");
        return;
    }
    std::shared_ptr<const engine::Sprite> picture;
    std::string name;
    switch (course->currentCourse) {
        case NavManager::NavCourse::Marina:
            // The comma joins both assignments into one statement, so the `if` governs the sprite
            // and its name together.
            if (course->levelID == "nav001") picture = MarinaBkg, name = "MarinaBkg";
            if (course->levelID == "nav002") picture = MarinaNightBkg, name = "MarinaNightBkg";
            break;
        case NavManager::NavCourse::Figure8:
            picture = IslandBkg, name = "IslandBkg";
            break;
        case NavManager::NavCourse::BVI:
            picture = BVIBkg, name = "BVIBkg";
            break;
        case NavManager::NavCourse::TackingMaster:
            picture = TackmasterBkg, name = "TackmasterBkg";
            break;
    }
    if (!picture) return;  // a marina level other than the two tours keeps the earlier picture
    _backgroundName = name;
    if (engine::Image* image = background.get()) image->sprite = picture;
}

// Goes on only if `course` is the level's current manager. The helpers look up the current course
// themselves, so another argument would mix one course's time and name with another's picture.
void CertificateScreen::FillFor(const NavManager& course) {
    if (certificate_screen::CurrentCourse() != &course) return;
    Show();
    updateTimeText(course.elapsedTime);
    UpdateBackgroundImage();
    UpdateCourseText(course.CertificateCourseName());
}

// Copies whatever the last time update produced, which is an empty string if none has run.
void CertificateScreen::CopyShareTextToClipboard() const {
    engine::Application::SetClipboardText(defaultSocialMediaText);
    engine::Log::Info("Copied text to clipboard: " + defaultSocialMediaText);
}

void CertificateScreen::CopyShareTextToClipboardFacebook() const {
    engine::Application::SetClipboardText(defaultSocialMediaTextFacebook);
    engine::Log::Info("Copied text to clipboard: " + defaultSocialMediaTextFacebook);
}

// Text fields are listed only while their labels exist; the share text is listed either way.
void CertificateScreen::Inspect(engine::Inspector& inspector) const {
    inspector.Field("shown", certificateScreen && certificateScreen->activeSelf());
    inspector.Field("background", _backgroundName);
    if (const engine::Text* t = timeText.get()) inspector.Field("timeText", t->text);
    if (const engine::Text* t = courseText.get()) inspector.Field("courseText", t->text);
    inspector.Field("defaultSocialMediaText", defaultSocialMediaText);
}
