/*
 * Builds three lesson widgets in code: a mastery bar, a round timer and a large countdown. Each
 * builder creates the visuals under the given parent, adds the behaviour, points it at the image
 * or text it drives and returns it. A BuildScope at the top of each builder covers all of this, so
 * a new reference must be set before the function returns.
 */
#include "game/ui/hud/LessonHudWidgets.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localization/TextKeys.h"
#include "game/ui/UiKit.h"
#include "game/ui/UiLook.h"
#include "game/ui/hud/Countdown.h"
#include "game/ui/hud/MasteryMeter.h"
#include "game/ui/hud/Timer.h"

namespace LessonHudWidgets {

namespace {

namespace Palette = UiKit::Palette;

// Makes a circular image of the given diameter. It takes no raycasts, so it does not catch pointer
// input meant for something else.
engine::Image& Disc(const char* name, engine::Transform& parent, float diameter, engine::Color color) {
    engine::GameObject& object = UiKit::Node(name, &parent);
    UiKit::Rect(object).SetSizeDelta({diameter, diameter});
    engine::Image& image = object.AddComponent<engine::Image>();
    image.sprite = engine::Sprite::Circle();
    image.color = color;
    image.raycastTarget = false;
    return image;
}

}  // namespace

MasteryMeter& BuildMasteryMeter(engine::Transform& parent, engine::Vector2 position) {
    engine::BuildScope scope;  // wakes once wired
    engine::GameObject& meter =
        UiKit::Panel("MasteryMeter", parent, {300, 78}, position, {0.07f, 0.17f, 0.29f, 0.85f}, 16);
    engine::Text& label = UiKit::Phrase("Label", meter.transform(), {268, 28}, {0, 17}, TextKeys::hudMastery,
                                        20, engine::TextAnchor::MiddleLeft, Palette::mutedText);
    UiLook::FitText(label, 14, 20);
    engine::GameObject& track =
        UiKit::Panel("Track", meter.transform(), {268, 20}, {0, -14}, Palette::panelInset, 10);
    engine::GameObject& fill = UiKit::Node("Fill", &track.transform());
    // The fill covers the whole track; the bar's length comes from the image's fill amount and not
    // from its size.
    UiKit::Rect(fill).Stretch();
    engine::Image& bar = fill.AddComponent<engine::Image>();
    // A radius of 10 is half the track's height of 20, which gives the bar round ends.
    bar.sprite = engine::Sprite::RoundedRect(10);
    bar.color = Palette::accent;
    // Filled from the left, the bar grows to the right as mastery rises.
    bar.type = engine::Image::Type::Filled;
    bar.fillMethod = engine::Image::FillMethod::Horizontal;
    bar.fillOrigin = static_cast<int>(engine::Image::OriginHorizontal::Left);
    bar.raycastTarget = false;
    MasteryMeter& behaviour = meter.AddComponent<MasteryMeter>();
    behaviour.masteryFillImage = &bar;
    // Called once the bar is wired, so the meter starts from zero.
    behaviour.SetValue(0);
    return behaviour;
}

Timer& BuildTimer(engine::Transform& parent, engine::Vector2 position) {
    engine::BuildScope scope;  // wakes once wired
    engine::GameObject& timer = UiKit::Node("Timer", &parent);
    UiKit::Rect(timer).SetSizeDelta({104, 104});
    UiKit::Rect(timer).SetAnchoredPosition(position);
    // The order of creation is the order of drawing: back, ring, face, then text. The face covers
    // the middle of the ring and leaves a band of (104 - 84) / 2 = 10 units visible.
    Disc("Back", timer.transform(), 104, Palette::panelInset);
    engine::Image& ring = Disc("Ring", timer.transform(), 104, Palette::primary);
    // The ring is a full disc drawn as a pie from the top, so the timer can show a share of it.
    ring.type = engine::Image::Type::Filled;
    ring.fillMethod = engine::Image::FillMethod::Radial360;
    ring.fillOrigin = static_cast<int>(engine::Image::Origin360::Top);
    ring.fillClockwise = false;
    Disc("Face", timer.transform(), 84, Palette::panel);
    engine::Text& text = UiKit::Label("TimerText", timer.transform(), {84, 60}, {0, 0}, "", 40);
    text.fontStyle = engine::FontStyle::Bold;
    Timer& behaviour = timer.AddComponent<Timer>();
    behaviour.timerRadialImage = &ring;
    behaviour.timerText = &text;
    return behaviour;
}

Countdown& BuildCountdown(engine::Transform& parent, engine::Vector2 position) {
    engine::BuildScope scope;  // wakes once wired
    // The label starts empty and stays so until a countdown writes to it.
    engine::Text& text = UiKit::Label("Countdown", parent, {260, 200}, position, "", 150,
                                      engine::TextAnchor::MiddleCenter, Palette::accent);
    text.fontStyle = engine::FontStyle::Bold;
    // A number too wide for the 260 unit box runs over its edges instead of wrapping onto a second
    // line.
    text.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    // The behaviour sits on the text's own object, so the widget needs no extra node.
    Countdown& behaviour = text.gameObject().AddComponent<Countdown>();
    behaviour.countdownText = &text;
    return behaviour;
}

}  // namespace LessonHudWidgets
