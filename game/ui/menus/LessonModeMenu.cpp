/*
 * Builds the mode menu in one pass from a list of choices and returns it hidden. The panel's
 * height follows from the number of choices, and the lesson's name, the title and the buttons are
 * then placed downward from its top edge, with y measured up from the panel's centre. The builder
 * keeps no state of its own; the buttons work through the actions passed in.
 */
#include "game/ui/menus/LessonModeMenu.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Text.h"
#include "game/localization/TextKeys.h"
#include "game/ui/UiKit.h"
#include "game/ui/UiLook.h"

namespace {

constexpr float kModeButtonStep = 100;       // from one choice's centre to the next
constexpr float kModeMenuHeadroom = 170;     // the panel's height above and below the choices
constexpr float kModeMenuFirstChoice = 195;  // the first choice's centre below the panel's top

}  // namespace

engine::GameObject& BuildLessonModeMenu(engine::GameObject& canvas, std::string_view lessonKey,
                                        const std::vector<ModeChoice>& choices) {
    namespace Palette = UiKit::Palette;
    engine::GameObject& menu = UiKit::SafeArea(canvas).gameObject();
    menu.name = "ModeMenu";
    menu.AddComponent<engine::FocusScope>();
    const float height = kModeMenuHeadroom + kModeButtonStep * static_cast<float>(choices.size());
    const float top = height / 2;
    engine::GameObject& panel = UiKit::Panel("Panel", menu.transform(), {480, height}, {0, 0});
    engine::Transform& p = panel.transform();
    engine::Text& lesson = UiKit::Phrase("Lesson", p, {440, 50}, {0, top - 55}, lessonKey, 34);
    lesson.fontStyle = engine::FontStyle::Bold;
    lesson.color = Palette::accent;
    UiLook::FitText(lesson, 20, 34);
    engine::Text& title = UiKit::Phrase("Title", p, {440, 40}, {0, top - 105}, TextKeys::modeChoose, 24,
                                        engine::TextAnchor::MiddleCenter, Palette::mutedText);
    UiLook::FitText(title, 16, 24);
    // With three choices the height is 170 + 300 = 470 and top is 235, so the centres fall at 40,
    // -60 and -160. The last centre is 75 above the panel's bottom edge for any count of one or
    // more.
    float y = top - kModeMenuFirstChoice;
    for (const ModeChoice& choice : choices) {
        engine::Button& button = UiKit::Button(choice.name, p, {360, UiLook::touchHeight}, {0, y},
                                               choice.textKey, choice.color, 30);
        UiLook::FitText(*UiKit::ButtonLabel(button), 16, 30);
        button.onClick.AddListener(choice.action);
        y -= kModeButtonStep;
    }
    menu.SetActive(false);
    return menu;
}
