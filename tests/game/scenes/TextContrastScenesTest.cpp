// Every text a learner reads on the screens of the game, at 1280 x 720 on a desktop, in both languages:
// it stands out from the panel it lies on by at least 4.5:1 (3:1 for large or large bold text), and none
// is drawn smaller than 16 pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/localization/LocalizationManager.h"
#include "game/scenes/SceneList.h"
#include "support/ClickThrough.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace {

using namespace engine;

constexpr int kLaptopWidth = 1280, kLaptopHeight = 720;

// One screen in one language. Several cases share a scene, so the name, not the scene, identifies
// the test; it must be unique and made of letters, digits or underscores for gtest.
struct ScreenCase {
    const char* name;
    const char* scene;
    std::vector<const char*> clicks;  // what the learner presses to reach the screen
    Language language;
};

// Turns one sRGB channel in the range 0 to 1 into linear light, because luminance may only be
// summed from linear values. Near black the curve is a straight line, above that a power.
float Channel(float v) {
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}
// The weights add up to 1, so white gives 1 and black 0. Alpha is ignored, so a see-through colour
// must first be blended with Over.
float Luminance(Color c) {
    return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b);
}
// The lighter colour goes on top whichever argument it is. The added 0.05 keeps black from
// dividing by zero: white on black gives 1.05 / 0.05 = 21, equal colours give 1.
float Contrast(Color a, Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// Ordinary alpha blending onto an opaque colour, hence the alpha of 1 in the result. Black at
// alpha 0.5 over the sky colour gives 0.31, 0.39, 0.475.
Color Over(Color top, Color below) {
    const float a = top.a;
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1};
}

// A bright day's sky: the lightest the 3D scene shows behind a see-through heads-up panel.
constexpr Color kSky{0.62f, 0.78f, 0.95f, 1};

// The colour under a text: the images of the panels it lies in, from the nearest opaque one inward, over
// the sky when they are all see-through; none when no panel holds it (a label over the scene itself).
bool Ground(const Text& text, Color& out) {
    // Filled from the innermost panel outward, the reverse of the order in which they are painted.
    std::vector<Color> layers;
    for (const Transform* t = text.transform().parent(); t; t = t->parent()) {
        const auto* image = t->gameObject().GetComponent<Image>();
        // A parent that draws nothing does not end the walk; a panel further out may still lie
        // behind the text.
        if (!image || !image->isActiveAndEnabled()) continue;
        if (image->sprite && image->sprite->imageId != 0) return false;  // a picture: no one colour
        const Color c = image->drawColor();
        // A practically invisible image must not count as a panel, or a label over the open scene
        // would be measured against the sky.
        if (c.a <= 0.01f) continue;
        layers.push_back(c);
        // Nothing behind an opaque panel shows through, so the parents beyond it no longer matter.
        if (c.a >= 0.99f) break;
    }
    // On a false return the output colour is left untouched, so callers must test the result
    // before using it.
    if (layers.empty()) return false;
    Color ground = kSky;
    // Walking backwards blends from the outermost layer to the innermost, as they are seen. If the
    // outermost is fully opaque it replaces the sky completely.
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) ground = Over(*it, ground);
    out = ground;
    return true;
}

class TextContrastScenes : public testing_support::EngineTest,
                           public testing::WithParamInterface<ScreenCase> {
protected:
    TextContrastScenes() {
        Application::SetPersistentDataPath(data.path().string());
        Application::SetDeviceKind(DeviceKind::Desktop);
        // The device language is set to match the case, so it does not contradict the language the
        // test selects later.
        Application::SetSystemLanguage(GetParam().language == Language::de_de ? "de-DE" : "en-US");
        Screen::SetSize(kLaptopWidth, kLaptopHeight);
        UiSystem::SetScreenSize({kLaptopWidth, kLaptopHeight});
    }
    testing_support::TempDir data;
};

TEST_P(TextContrastScenes, EveryTextStandsOutFromItsPanelAndIsAtLeastSixteenPixels) {
    RegisterGameScenes();
    LocalizationManager::instance().SetLanguage(GetParam().language);
    SceneManager::LoadScene(GetParam().scene);
    Frames(3);
    ASSERT_NO_FATAL_FAILURE(testing_support::ClickThrough(GetParam().clicks, [this] { Frames(60); }));
    UiSystem::UpdateLayout();
    int checked = 0;
    for (Text* text : FindObjectsOfType<Text>(false)) {
        if (!text->isActiveAndEnabled() || text->text.empty()) continue;
        const UiRect onScreen = text->rectTransform().ScreenRect();
        // Texts wholly outside the screen on any side are skipped, for instance on slides not yet
        // reached. One that is partly visible is still checked.
        if (onScreen.x >= kLaptopWidth || onScreen.xMax() <= 0 || onScreen.y >= kLaptopHeight ||
            onScreen.yMax() <= 0)
            continue;
        const Canvas* canvas = text->canvas();
        const float scale = canvas ? canvas->scaleFactor() : 1.0f;
        // The font size is in canvas units, so the canvas scale turns it into screen pixels: 24
        // units at a scale of 0.75 are 18 pixels.
        const float pixels = static_cast<float>(text->fontSizeUsed()) * scale;
        const std::string where = text->transform().Path() + " \"" + text->text.substr(0, 30) + "\"";
        // Half a pixel is allowed for scaling. This comes before the ground is looked up, so the
        // size rule also covers texts that have no panel to compare with.
        EXPECT_GE(pixels, 15.5f) << where;
        Color ground;
        const Color ink = text->drawColor();
        if (ink.a < 0.5f || !Ground(*text, ground)) continue;  // fading out, or over the 3D scene
        ++checked;
        const bool bold = text->fontStyle == FontStyle::Bold || text->fontStyle == FontStyle::BoldAndItalic;
        // The limits for large text, 18 point or 14 point bold, in pixels at 96 per inch. A 20
        // pixel text therefore needs 3:1 when bold but 4.5:1 when regular.
        const bool large = pixels >= 24 || (bold && pixels >= 18.6f);
        // The ink is blended onto the ground first, since a see-through text looks paler than its
        // own colour: white at alpha 0.5 on black is mid grey, about 5.3:1 instead of 21:1.
        EXPECT_GE(Contrast(Over(ink, ground), ground), large ? 3.0f : 4.5f)
            << where << " at " << pixels << " px" << (bold ? " bold" : "");
    }
    // Guards against a pass in which each text was skipped, say because a screen came up empty.
    EXPECT_GT(checked, 0) << "no text on a panel was found";
}

// The longer click lists walk through earlier screens, so a renamed button on the way breaks the
// cases for the later screens too.
INSTANTIATE_TEST_SUITE_P(
    Screens, TextContrastScenes,
    testing::Values(
        ScreenCase{"Lessons", SceneNames::MainMenu, {"Canvas/StartPanel"}, Language::en_us},
        ScreenCase{"LessonsDe", SceneNames::MainMenu, {"Canvas/StartPanel"}, Language::de_de},
        ScreenCase{"Boats",
                   SceneNames::MainMenu,
                   // Free sailing is the eighth card.
                   {"Canvas/StartPanel", "Canvas/SafeArea/Lessons/Arrows/NextButton",
                    "Canvas/SafeArea/Lessons/Arrows/NextButton", "Canvas/SafeArea/Lessons/Arrows/NextButton",
                    "Canvas/SafeArea/Lessons/Arrows/NextButton", "Canvas/SafeArea/Lessons/Arrows/NextButton",
                    "Canvas/SafeArea/Lessons/Arrows/NextButton", "Canvas/SafeArea/Lessons/Arrows/NextButton",
                    "Canvas/SafeArea/Lessons/Slides/FreeSailSlide/Card/StartButton"},
                   Language::en_us},
        ScreenCase{"FreeSailStart", SceneNames::FreeSail, {}, Language::en_us},
        ScreenCase{"FreeSailStartDe", SceneNames::FreeSail, {}, Language::de_de},
        ScreenCase{
            "FreeSailing", SceneNames::FreeSail, {"HUD/Instructions/Panel/StartButton"}, Language::en_us},
        ScreenCase{"Paused", SceneNames::FreeSail, {"GameManager/SafeArea/MenuButton"}, Language::de_de},
        ScreenCase{"Options",
                   SceneNames::FreeSail,
                   {"GameManager/SafeArea/MenuButton", "GameManager/PauseMenu/Panel/OptionsButton"},
                   Language::en_us},
        ScreenCase{"PosInstructions", SceneNames::PointsOfSail, {}, Language::en_us},
        ScreenCase{
            "PosModes",
            SceneNames::PointsOfSail,
            {"Canvas/Instructions/Deck/SkipButton", "Canvas/Instructions/Deck/Slides/Slide4/Card/DoneButton"},
            Language::de_de},
        ScreenCase{
            "PosQuiz",
            SceneNames::PointsOfSail,
            {"Canvas/Instructions/Deck/SkipButton", "Canvas/Instructions/Deck/Slides/Slide4/Card/DoneButton",
             "Canvas/ModeMenu/Panel/BasicButton"},
            Language::en_us}),
    [](const testing::TestParamInfo<ScreenCase>& shown) { return std::string(shown.param.name); });

}  // namespace
