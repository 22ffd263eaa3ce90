/*
 * Assembles the sailing HUD in code: small helpers make nodes, images, captions and dial panels, a
 * builder for each widget combines them, and BuildSailingHud runs the builders in turn under one
 * safe area. The builders create the objects first and then hand their addresses to the behaviours
 * they add, which is how those behaviours find their parts. The finished widgets are collected in
 * a SailingHud and also registered with the CommonUI on the canvas root. PlaceAt sets the widgets
 * out by an anchor and an offset in canvas units, measured inside that safe area.
 */
#include "game/ui/hud/SailingHud.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/localization/TextKeys.h"
#include "game/sailing/BoomSlider.h"
#include "game/sailing/DirectionHint.h"
#include "game/sailing/RudderSlider.h"
#include "game/sailing/SteeringMechanismSpriteController.h"
#include "game/ui/UiKit.h"
#include "game/ui/UiLook.h"
#include "game/ui/hud/CommonUI.h"
#include "game/ui/hud/CrashNotice.h"
#include "game/ui/hud/Messages.h"
#include "game/ui/hud/ScoreDisplay.h"
#include "game/ui/hud/StopWatch.h"
#include "game/ui/hud/UICompass.h"
#include "game/ui/hud/UISpeedometer.h"
#include "game/ui/hud/UIWindIndicator.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Sprite;
using engine::SpritePtr;
using engine::Text;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;
namespace Palette = UiKit::Palette;

namespace {

// Clear of the screen's edges and of rounded phone corners; the game's menu button holds the top-right
// corner, so the right-hand widgets stand left of it.
constexpr float kEdgeX = 36;
constexpr float kEdgeY = 24;
// The pause button's square, centred on its line from the right edge, and a gap.
constexpr float kMenuButtonRoom = UiLook::overlayButtonCentreFromTop + UiLook::touchHeight / 2 + 12;
// The height also sets where the second row starts: the score, stopwatch and message panel hang
// kEdgeY + 160 + 12 = 196 below the top, which is 12 under the dials. Changing it moves all three.
constexpr Vector2 kDialPanel{136, 160};
// In a panel 136 wide this leaves 16 free on either side of the dial.
constexpr float kDial = 104;
// Two strips of 440, each 36 from its edge, take 952 of the 1280 layout width and leave 328
// between them.
constexpr float kSliderWidth = 440;
constexpr float kHandle = 88;  // a thumb's width on a phone
constexpr float kTrack = 22;

const Color kHudPanel{0.05f, 0.13f, 0.23f, 0.78f};
const Color kDialFace{0.02f, 0.08f, 0.15f, 0.85f};
const Color kWarningText{1.0f, 0.58f, 0.48f, 1};

// Takes the parent by reference, so a node made through this helper cannot be left without one.
GameObject& Node(std::string name, Transform& parent) {
    return UiKit::Node(std::move(name), &parent);
}

// Images ignore the pointer unless asked, so ticks, needles and icons do not take a touch meant
// for the control they decorate. Panels and slider parts that should receive it pass true.
Image& AddImage(GameObject& object, SpritePtr sprite, Color color, bool catchesPointer = false) {
    Image& image = object.AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    image.raycastTarget = catchesPointer;
    return image;
}

GameObject& Picture(std::string name, Transform& parent, Vector2 size, Vector2 position, SpritePtr sprite,
                    Color color) {
    // The anchor is the parent's middle, so position runs from there with y upward, and the
    // picture turns about its own centre if it is rotated.
    GameObject& object = Node(std::move(name), parent);
    PlaceAt(object, {0.5f, 0.5f}, size, position);
    AddImage(object, std::move(sprite), color);
    return object;
}

Text& Caption(Transform& parent, std::string name, Vector2 size, Vector2 position, std::string_view key,
              int fontSize = 17) {
    // Phrase is given a text key where Label is given the words themselves, so wording that has to
    // be looked up goes through here.
    Text& text = UiKit::Phrase(std::move(name), parent, size, position, key, fontSize,
                               TextAnchor::MiddleCenter, Palette::mutedText);
    text.fontStyle = engine::FontStyle::Bold;
    return text;
}

// A rounded panel for one dial, pinned by its corner to a corner of the screen.
GameObject& DialPanel(std::string name, Transform& parent, Vector2 anchor, Vector2 offset) {
    // The same anchor serves as the panel's pivot in PlaceAt, so the offset has to point inward:
    // positive x from a left corner, negative x from a right one, and negative y from the top.
    GameObject& panel = Node(std::move(name), parent);
    PlaceAt(panel, anchor, kDialPanel, offset);
    AddImage(panel, Sprite::RoundedRect(18), kHudPanel, true);
    return panel;
}

// Draws count tick marks as one sprite, spread evenly from the first angle to the last with both
// ends included. Angles are in degrees clockwise from straight up, and radii are fractions of the
// sprite's width, so 0.5 touches its edge.
SpritePtr Ticks(const char* name, int count, float fromDegrees, float toDegrees, float inner, float outer,
                float halfWidthDegrees) {
    std::vector<std::vector<Vector2>> pieces;
    for (int i = 0; i < count; ++i) {
        // Dividing by count - 1 puts the last tick exactly on toDegrees; a single tick would
        // divide by zero, so it takes the start angle. Twelve wind ticks from 0 to 330 come out
        // 330 / 11 = 30 degrees apart, whereas an end of 360 would lay the last tick over the
        // first.
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        const float a = (fromDegrees + (toDegrees - fromDegrees) * t) * engine::Mathf::Deg2Rad;
        const float w = halfWidthDegrees * engine::Mathf::Deg2Rad;
        // Sine gives x and cosine gives y, which is what makes angle 0 point up and positive
        // angles run clockwise: 90 degrees at radius 0.4 lands on (0.9, 0.5).
        auto at = [](float angle, float r) {
            return Vector2(0.5f + r * std::sin(angle), 0.5f + r * std::cos(angle));
        };
        // Each tick is a four-cornered piece whose outer edge spans only 0.6 of the inner edge's
        // angle, so it narrows toward the rim.
        pieces.push_back(
            {at(a - w, inner), at(a - w * 0.6f, outer), at(a + w * 0.6f, outer), at(a + w, inner)});
    }
    return Sprite::FromPolygons(name, std::move(pieces));
}

// ---- wind dial ----

// Each dial panel: the caption along the top, the dial in the middle and a read-out along the bottom.
constexpr float kCaptionY = 62;
// A 104 dial centred at -2 spans -54 to 50, and the 24-high caption at 62 spans 50 to 74, so the
// two just meet. Enlarging either one makes them overlap.
constexpr float kDialY = -2;
constexpr float kReadoutY = -64;

UIWindIndicator& BuildWindIndicator(Transform& hud) {
    GameObject& panel = DialPanel("WindIndicator", hud, {0, 1}, {kEdgeX, -kEdgeY});
    Transform& p = panel.transform();
    Caption(p, "Label", {120, 24}, {0, kCaptionY}, TextKeys::hudWind);
    Picture("Face", p, {kDial, kDial}, {0, kDialY}, Sprite::Circle("DialFace"), kDialFace);
    Picture("Ticks", p, {kDial, kDial}, {0, kDialY}, Ticks("WindTicks", 12, 0, 330, 0.40f, 0.47f, 2.5f),
            Color(1, 1, 1, 0.35f));

    // The needle turns about the dial's middle; its arrow sits at the rim and points inward, the way the
    // wind blows across the boat.
    GameObject& needle = Node("Needle", p);
    // The needle node is as large as the dial and shares its centre, so rotating the node carries
    // the arrow around the rim. The arrow is centred 104 / 2 - 16 = 36 from the middle and is 28
    // high, so it reaches from 22 to 50, just inside the rim at 52.
    PlaceAt(needle, {0.5f, 0.5f}, {kDial, kDial}, {0, kDialY});
    Picture("Arrow", needle.transform(), {24, 28}, {0, kDial * 0.5f - 16},
            Sprite::Arrow(Sprite::Direction::Down), Palette::accent);

    GameObject& icon = Picture("BoatIcon", p, {40, 54}, {0, kDialY}, BoatIcon(""), Palette::text);

    UIWindIndicator& indicator = panel.AddComponent<UIWindIndicator>();
    indicator.needle = &needle.transform();
    indicator.iconImage = icon.GetComponent<Image>();
    indicator.defaultIcon = BoatIcon("");
    // These are the names BoatIcon tests for. A new boat type needs a branch there as well as an
    // entry here, or its entry carries the plain hull.
    for (const char* type : {"DaySailor", "Catamaran", "CruisingMonohull"}) {
        indicator.boatIcons.push_back({type, BoatIcon(type)});
    }
    return indicator;
}

// ---- compass ----

UICompass& BuildCompass(Transform& hud) {
    // The wind panel ends at 36 + 136 = 172 from the left, and this one starts 12 further on, at
    // 184.
    GameObject& panel = DialPanel("Compass", hud, {0, 1}, {kEdgeX + kDialPanel.x + 12, -kEdgeY});
    Transform& p = panel.transform();
    Caption(p, "Label", {120, 24}, {0, kCaptionY}, TextKeys::hudHeading);
    Picture("Face", p, {kDial, kDial}, {0, kDialY}, Sprite::Circle("DialFace"), kDialFace);

    // The rose stays north-up; the pointer, its first child, turns to the boat's heading.
    GameObject& rose = Node("Rose", p);
    PlaceAt(rose, {0.5f, 0.5f}, {kDial, kDial}, {0, kDialY});
    // Made before the letters so that it stays the rose's first child; nodes added to the rose
    // ahead of it would break that order.
    GameObject& pointer = Node("Indicator", rose.transform());
    PlaceAt(pointer, {0.5f, 0.5f}, {kDial, kDial}, {0, 0});
    Picture("Arrow", pointer.transform(), {20, 44}, {0, 8}, Sprite::Arrow(Sprite::Direction::Up),
            Palette::accent);
    struct Letter {
        const char* name;
        std::string_view key;
        Vector2 at;
    };
    // Offsets from the rose's centre, 35 out along each axis, which keeps the 22-unit letter boxes
    // within the dial's radius of 52: they end at 35 + 11 = 46.
    const std::array<Letter, 4> letters{{{"N", TextKeys::compassN, {0, 35}},
                                         {"E", TextKeys::compassE, {35, 0}},
                                         {"S", TextKeys::compassS, {0, -35}},
                                         {"W", TextKeys::compassW, {-35, 0}}}};
    for (const Letter& letter : letters) {
        // The letters hang on the rose and not on the pointer, so they keep their places while the
        // pointer turns. Only the N takes the accent colour.
        Text& t = UiKit::Phrase(std::string("Letter") + letter.name, rose.transform(), {22, 22}, letter.at,
                                letter.key, UiLook::minTextSize, TextAnchor::MiddleCenter,
                                letter.name[0] == 'N' ? Palette::accent : Palette::mutedText);
        t.fontStyle = engine::FontStyle::Bold;
    }
    // Uses Label, so this N is literal text, unlike the N on the rose, which comes from a text
    // key. It matches the pointer's unturned position.
    Text& heading = UiKit::Label("HeadingText", p, {120, 26}, {0, kReadoutY}, "N", 20,
                                 TextAnchor::MiddleCenter, Palette::text);
    heading.fontStyle = engine::FontStyle::Bold;

    UICompass& compass = panel.AddComponent<UICompass>();
    compass.childedCompassIndicator = &pointer.transform();
    compass.headingText = &heading;
    return compass;
}

// ---- speedometer ----

UISpeedometer& BuildSpeedometer(Transform& hud) {
    // Right-anchored, so the negative x is the gap from the safe area's right edge to the panel's
    // right edge, which is the room kept for the menu button. The stopwatch uses the same gap and
    // lines up beneath it.
    GameObject& panel = DialPanel("Speedometer", hud, {1, 1}, {-kMenuButtonRoom, -kEdgeY});
    Transform& p = panel.transform();
    Caption(p, "Label", {120, 24}, {0, kCaptionY}, TextKeys::hudSpeed);
    Picture("Face", p, {kDial, kDial}, {0, kDialY}, Sprite::Circle("DialFace"), kDialFace);
    // The scale sweeps 111 degrees from up-left to up-right, as the needle does.
    Picture("Scale", p, {kDial, kDial}, {0, kDialY},
            Ticks("SpeedTicks", 7, -55.5f, 55.5f, 0.38f, 0.47f, 2.5f), Color(1, 1, 1, 0.45f));
    UiKit::Label("Unit", p, {60, 20}, {0, kDialY - 24}, "kn", UiLook::minTextSize, TextAnchor::MiddleCenter,
                 Palette::mutedText);

    // The behaviour is given this pivot, while the resting tilt sits on a child. Turning the pivot
    // therefore adds to the tilt, and a pivot rotation of zero shows the needle at the start of
    // the scale.
    GameObject& pivot = Node("SpeedDialPivot", p);
    PlaceAt(pivot, {0.5f, 0.5f}, {kDial, kDial}, {0, kDialY});
    // At rest the needle points to the start of the scale.
    GameObject& rest = Node("Rest", pivot.transform());
    PlaceAt(rest, {0.5f, 0.5f}, {kDial, kDial}, {0, 0});
    // Rotation about z runs counter-clockwise while Ticks counts clockwise, so +55.5 here is the
    // same direction as the scale's first tick at -55.5. Change the two together. The seven ticks
    // cover 111 degrees in steps of 18.5.
    rest.transform().SetLocalEulerAngles({0, 0, 55.5f});
    // The needle is 40 long and raised by half of that, so its lower end lies on the pivot and it
    // swings from there, not about its own middle. The round hub covers that end.
    Picture("Needle", rest.transform(), {6, 40}, {0, 20}, Sprite::RoundedRect(3), Palette::accent);
    Picture("Hub", pivot.transform(), {14, 14}, {0, 0}, Sprite::Circle(), Palette::accent);

    Text& value = UiKit::Label("VelocityText", p, {120, 30}, {0, kReadoutY}, "0.0", 26,
                               TextAnchor::MiddleCenter, Palette::text);
    value.fontStyle = engine::FontStyle::Bold;

    UISpeedometer& speedometer = panel.AddComponent<UISpeedometer>();
    speedometer.velocityText = &value;
    speedometer.speedDialPivot = &pivot.transform();
    return speedometer;
}

// ---- point of sail ----

GameObject& BuildPointOfSail(Transform& hud, Text*& text) {
    GameObject& panel = Node("PointOfSailDisplay", hud);
    PlaceAt(panel, {0.5f, 1}, {400, 84}, {0, -kEdgeY});
    AddImage(panel, Sprite::RoundedRect(18), kHudPanel, true);
    Caption(panel.transform(), "Label", {360, 22}, {0, 26}, TextKeys::hudPointOfSail, 16);
    // The 50-high text at -10 reaches up to 15, and the 22-high caption at 26 reaches down to 15,
    // so they meet without overlapping.
    text = &UiKit::Label("PointOfSailText", panel.transform(), {372, 50}, {0, -10}, "", 28,
                         TextAnchor::MiddleCenter, Palette::text);
    text->fontStyle = engine::FontStyle::Bold;
    // Long names shrink to stay inside the 372-wide box, but not below the HUD's smallest text
    // size.
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = UiLook::minTextSize;
    text->resizeTextMaxSize = 28;
    return panel;
}

// ---- sliders ----

engine::Slider& HudSlider(std::string name, Transform& hud, Vector2 anchor, Vector2 offset, bool withFill) {
    // Builds the strip, track, fill and handle that both HUD sliders share. The caller sets the
    // range and value afterwards, since nothing here depends on them.
    GameObject& object = Node(std::move(name), hud);
    PlaceAt(object, anchor, {kSliderWidth, kHandle}, offset);
    // The whole strip catches the finger, not just the thin track.
    AddImage(object, Sprite::RoundedRect(kHandle * 0.5f), kHudPanel, true);

    GameObject& track = Node("Background", object.transform());
    engine::RectTransform& trackRect = UiKit::Rect(track);
    // The anchors span the parent's width but share one height, so the size's x is added to that
    // width and its y is the height itself: 440 - 44 = 396 wide and 22 high.
    trackRect.SetAnchors({0, 0.5f}, {1, 0.5f});
    trackRect.SetSizeDelta({-kHandle * 0.5f, kTrack});
    AddImage(track, Sprite::RoundedRect(kTrack * 0.5f), Palette::panelInset);

    GameObject& fillArea = Node("Fill Area", object.transform());
    engine::RectTransform& fillAreaRect = UiKit::Rect(fillArea);
    // Has the same rectangle as the track, so the fill lies exactly over it.
    fillAreaRect.SetAnchors({0, 0.5f}, {1, 0.5f});
    fillAreaRect.SetSizeDelta({-kHandle * 0.5f, kTrack});
    GameObject& fill = Node("Fill", fillArea.transform());
    UiKit::Rect(fill).SetSizeDelta({0, 0});
    AddImage(fill, Sprite::RoundedRect(kTrack * 0.5f), Palette::primary);
    // The fill exists in both cases, but without withFill it is switched off and is not given to
    // the slider below. The rudder goes without it, as its zero is in the middle of the strip.
    fill.SetActive(withFill);

    GameObject& slideArea = Node("Handle Slide Area", object.transform());
    engine::RectTransform& slideRect = UiKit::Rect(slideArea);
    slideRect.Stretch();
    // Half a handle is taken off each end, so the handle's centre travels 352 units, from 44 to
    // 396, and its edges stop at the ends of the 440 strip.
    slideRect.SetOffsetMin({kHandle * 0.5f, 0});
    slideRect.SetOffsetMax({-kHandle * 0.5f, 0});
    GameObject& handle = Node("Handle", slideArea.transform());
    UiKit::Rect(handle).SetSizeDelta(
        {kHandle, 0});  // as tall as the strip: the slider anchors it top to bottom
    // The knob catches the pointer itself and becomes the slider's target graphic, while the small
    // grip drawn on it does not catch the pointer.
    Image& knob = AddImage(handle, Sprite::Circle(), Palette::text, true);
    Picture("Grip", handle.transform(), {30, 30}, {0, 0}, Sprite::Circle(), Palette::primary);

    engine::Slider& slider = object.AddComponent<engine::Slider>();
    // Left unset for a slider without a fill, so the slider has no fill rectangle to drive.
    if (withFill) slider.fillRect = &UiKit::Rect(fill);
    slider.handleRect = &UiKit::Rect(handle);
    slider.targetGraphic = &knob;
    slider.navigation = engine::Selectable::Navigation::None;
    return slider;
}

// Draws a ship's wheel from convex pieces in the unit square: a rim, six spokes and a hub. Here
// cosine gives x, so angles start at the right and run counter-clockwise, unlike those in Ticks.
SpritePtr WheelSprite() {
    std::vector<std::vector<Vector2>> pieces;
    const int segments = 16;
    auto at = [](float a, float r) { return Vector2(0.5f + r * std::cos(a), 0.5f + r * std::sin(a)); };
    // A ring is not convex, so the rim is cut into 16 four-sided pieces of 22.5 degrees each.
    // Neighbours share an edge because one piece's end angle is the next one's start.
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * engine::Mathf::PI * static_cast<float>(i) / segments;
        const float a1 = 2 * engine::Mathf::PI * static_cast<float>(i + 1) / segments;
        pieces.push_back({at(a0, 0.36f), at(a0, 0.46f), at(a1, 0.46f), at(a1, 0.36f)});
    }
    // The spokes stand 60 degrees apart and run from 0.09 to 0.50, past the rim's outer radius of
    // 0.46, so their tips stick out as handles. Each is 0.11 radians to either side at the hub and
    // 0.02 at the tip.
    for (int i = 0; i < 6; ++i) {
        const float a = 2 * engine::Mathf::PI * static_cast<float>(i) / 6;
        const float w = 0.05f;
        pieces.push_back({at(a - w * 2.2f, 0.09f), at(a - w * 0.4f, 0.50f), at(a + w * 0.4f, 0.50f),
                          at(a + w * 2.2f, 0.09f)});
    }
    // A ten-sided disc of radius 0.12 covers the inner ends of the spokes at 0.09.
    std::vector<Vector2> hub;
    for (int i = 0; i < 10; ++i) hub.push_back(at(2 * engine::Mathf::PI * static_cast<float>(i) / 10, 0.12f));
    pieces.push_back(hub);
    return Sprite::FromPolygons("SteeringWheel", std::move(pieces));
}

// The shaft ends at 0.80 and the grip begins at 0.78; that small overlap, like the one between the
// shaft and the rudder head, leaves no gap between pieces.
SpritePtr TillerSprite() {
    // Seen from above: the rudder head at the bottom, the tiller running forward to a rounded grip.
    return Sprite::FromPolygons("Tiller", {{{0.44f, 0.05f}, {0.56f, 0.05f}, {0.54f, 0.80f}, {0.46f, 0.80f}},
                                           {{0.42f, 0.78f}, {0.58f, 0.78f}, {0.56f, 0.97f}, {0.44f, 0.97f}},
                                           {{0.36f, 0.0f}, {0.64f, 0.0f}, {0.60f, 0.14f}, {0.40f, 0.14f}}});
}

engine::Slider& BuildRudderSlider(Transform& hud, const SailingHudOptions& options) {
    engine::Slider& slider = HudSlider("RudderSlider", hud, {0, 0}, {kEdgeX, kEdgeY}, false);
    // The limits go in before the value, so that the starting value meets the final range. They
    // are symmetrical, which puts 0 at the middle of the strip, where the centre mark is.
    slider.SetMinValue(-options.rudderRange);
    slider.SetMaxValue(options.rudderRange);
    slider.SetValue(0);
    // HudSlider has already made Background, Fill Area and Handle Slide Area as children 0 to 2.
    // Giving the centre mark index 2 puts it after the track and before the handle's area, so a
    // child added to HudSlider may require a different index.
    Transform& s = slider.transform();
    // The centre mark: the rudder springs back to it.
    Picture("Centre", s, {4, 40}, {0, 0}, Sprite::RoundedRect(2), Color(1, 1, 1, 0.5f))
        .transform()
        .SetSiblingIndex(2);
    Text& label =
        Caption(s, "Label", {150, 24}, {-kSliderWidth * 0.5f + 95, kHandle * 0.5f + 16}, TextKeys::hudRudder);
    // Caption centres its text, so the alignment is changed afterwards. The 150-wide box is
    // centred at -220 + 95 = -125, which starts the words 20 units in from the strip's left end.
    label.alignment = TextAnchor::MiddleLeft;

    // The helm drawn over the strip's middle, turned with the rudder.
    GameObject& steering = Node("SteeringMechanism", s);
    // Anchored by its top edge, 76 above the strip's top; at 72 high, its lower edge is 4 above
    // the strip. It spans 36 to either side of the middle and so clears the label, which ends at
    // -50.
    PlaceAt(steering, {0.5f, 1}, {72, 72}, {0, 76});
    GameObject& wheel =
        Picture("SteeringWheel", steering.transform(), {64, 64}, {0, 0}, WheelSprite(), Palette::text);
    GameObject& tiller =
        Picture("Tiller", steering.transform(), {64, 64}, {0, 0}, TillerSprite(), Palette::text);
    // Both helm pictures occupy the same place, and the controller is given the two images
    // together with the slider.
    auto& controller = steering.AddComponent<SteeringMechanismSpriteController>();
    controller.steeringWheelImage = wheel.GetComponent<Image>();
    controller.tillerImage = tiller.GetComponent<Image>();
    controller.parentRudderSlider = &slider;

    // Sits on the same object as the engine slider, and must be pointed at it explicitly.
    slider.gameObject().AddComponent<RudderSlider>().slider = &slider;
    return slider;
}

engine::Slider& BuildBoomSlider(Transform& hud, const SailingHudOptions& options) {
    engine::Slider& slider = HudSlider("BoomSlider", hud, {1, 0}, {-kEdgeX, kEdgeY}, true);
    // The range starts at 0, so the fill grows from the left end. With the default options the
    // handle begins at 30 / 80 = 0.375 of its travel.
    slider.SetMinValue(0);
    slider.SetMaxValue(options.boomMax);
    slider.SetValue(options.boomStart);
    Text& label = Caption(slider.transform(), "Label", {150, 24},
                          {kSliderWidth * 0.5f - 95, kHandle * 0.5f + 16}, TextKeys::hudMainsheet);
    // Mirrors the rudder's label: the box is centred at 220 - 95 = 125, and right alignment ends
    // the words 20 units in from the strip's right end.
    label.alignment = TextAnchor::MiddleRight;
    slider.gameObject().AddComponent<BoomSlider>().slider = &slider;
    return slider;
}

// ---- messages, hint, score, stopwatch ----

Messages& BuildMessages(Transform& hud) {
    GameObject& panel = Node("Messages", hud);
    // Below the row of dials, between the score and the stopwatch when a lesson shows those.
    PlaceAt(panel, {0.5f, 1}, {460, 120}, {0, -(kEdgeY + kDialPanel.y + 12)});
    AddImage(panel, Sprite::RoundedRect(22), Color(0.05f, 0.11f, 0.20f, 0.90f), true);
    // The two texts lie in the same place with the same box, so they would print over each other
    // if both were on. Messages turns one off before it shows the other.
    Text& warning = UiKit::Label("WarningText", panel.transform(), {430, 104}, {0, 0}, "", 34,
                                 TextAnchor::MiddleCenter, kWarningText);
    warning.fontStyle = engine::FontStyle::Bold;
    Text& congratulation = UiKit::Label("CongratulationText", panel.transform(), {430, 104}, {0, 0}, "", 32,
                                        TextAnchor::MiddleCenter, Palette::accent);
    congratulation.fontStyle = engine::FontStyle::Bold;
    Messages& messages = panel.AddComponent<Messages>();
    messages.warningText = &warning;
    messages.congratulationText = &congratulation;
    // Starts in the state that Messages::Hide leaves: both texts and the panel off. The show calls
    // switch on the panel as well as one text, so nothing else is needed to bring it up.
    warning.gameObject().SetActive(false);
    congratulation.gameObject().SetActive(false);
    panel.SetActive(false);
    return messages;
}

GameObject& BuildDirectionHint(Transform& hud) {
    GameObject& hint = Node("DirectionHint", hud);
    // Fills the safe area only so that the arrows can be anchored to its side edges. It has no
    // image of its own and so catches no touches over the rest of the screen.
    UiKit::Rect(hint).Stretch();
    GameObject& left = Node("LeftHint", hint.transform());
    PlaceAt(left, {0, 0.5f}, {60, 96}, {kEdgeX, 0});
    AddImage(left, Sprite::Arrow(Sprite::Direction::Left), Palette::accent);
    GameObject& right = Node("RightHint", hint.transform());
    PlaceAt(right, {1, 0.5f}, {60, 96}, {-kEdgeX, 0});
    AddImage(right, Sprite::Arrow(Sprite::Direction::Right), Palette::accent);
    // Only the arrows are switched off; the object that carries the behaviour stays active.
    left.SetActive(false);
    right.SetActive(false);
    auto& behaviour = hint.AddComponent<DirectionHint>();
    behaviour.leftHint = &left;
    behaviour.rightHint = &right;
    return hint;
}

ScoreDisplay& BuildScore(Transform& hud) {
    GameObject& panel = Node("ScoreDisplay", hud);
    // Shares its left edge with the wind dial and hangs 12 below it. Its right edge, at 36 + 200 =
    // 236, is well short of the message panel, which begins at 410 in a 1280-wide layout.
    PlaceAt(panel, {0, 1}, {200, 56}, {kEdgeX, -(kEdgeY + kDialPanel.y + 12)});
    AddImage(panel, Sprite::RoundedRect(16), kHudPanel, true);
    Text& label = UiKit::Label("ScoreText", panel.transform(), {180, 48}, {0, 0}, "0", 28,
                               TextAnchor::MiddleCenter, Palette::text);
    label.fontStyle = engine::FontStyle::Bold;
    ScoreDisplay& score = panel.AddComponent<ScoreDisplay>();
    score.scoreText = &label;
    // Hides the panel and the text with it, so showing the score means activating this object.
    panel.SetActive(false);
    return score;
}

StopWatch& BuildStopWatch(Transform& hud) {
    GameObject& panel = Node("StopWatch", hud);
    PlaceAt(panel, {1, 1}, {200, 56}, {-kMenuButtonRoom, -(kEdgeY + kDialPanel.y + 12)});
    AddImage(panel, Sprite::RoundedRect(16), kHudPanel, true);
    // The first text comes from the stopwatch's own formatter, so zero is written in the same form
    // as later times that use it.
    Text& label = UiKit::Label("TimeLabel", panel.transform(), {180, 48}, {0, 0}, StopWatch::FormatTime(0),
                               28, TextAnchor::MiddleCenter, Palette::text);
    label.fontStyle = engine::FontStyle::Bold;
    StopWatch& watch = panel.AddComponent<StopWatch>();
    watch.timeLabel = &label;
    panel.SetActive(false);
    return watch;
}

}  // namespace

void PlaceAt(GameObject& object, Vector2 anchor, Vector2 size, Vector2 offset) {
    engine::RectTransform& rect = UiKit::Rect(object);
    // With both anchors at one point the rectangle does not stretch with its parent, so the size
    // delta is the actual size. The matching pivot keeps the offset independent of size: {1, 0}
    // with {-36, 24} puts the object's bottom-right corner 36 left of and 24 above the parent's.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
}

// Matches names exactly, including case. Each icon is a function-local static, so it is built on
// the first request for it and the same sprite is shared by later calls.
SpritePtr BoatIcon(std::string_view templateName) {
    // Top views, bow up, as convex pieces in the unit square.
    if (templateName == "DaySailor") {
        static const SpritePtr icon = Sprite::FromPolygons("DaySailorIcon", {{{0.50f, 0.98f},
                                                                              {0.70f, 0.74f},
                                                                              {0.76f, 0.42f},
                                                                              {0.72f, 0.04f},
                                                                              {0.28f, 0.04f},
                                                                              {0.24f, 0.42f},
                                                                              {0.30f, 0.74f}}});
        return icon;
    }
    if (templateName == "Catamaran") {
        // Two hulls and the deck between them; the deck's sides lie on the hulls' inner edges at
        // 0.27 and 0.73, so the three pieces join up.
        static const SpritePtr icon = Sprite::FromPolygons(
            "CatamaranIcon",
            {{{0.18f, 0.98f}, {0.27f, 0.72f}, {0.27f, 0.02f}, {0.09f, 0.02f}, {0.09f, 0.72f}},
             {{0.82f, 0.98f}, {0.91f, 0.72f}, {0.91f, 0.02f}, {0.73f, 0.02f}, {0.73f, 0.72f}},
             {{0.27f, 0.30f}, {0.73f, 0.30f}, {0.73f, 0.66f}, {0.27f, 0.66f}}});
        return icon;
    }
    if (templateName == "CruisingMonohull") {
        static const SpritePtr icon = Sprite::FromPolygons(
            "CruisingMonohullIcon", {{{0.50f, 1.00f},
                                      {0.64f, 0.80f},
                                      {0.70f, 0.50f},
                                      {0.66f, 0.04f},
                                      {0.34f, 0.04f},
                                      {0.30f, 0.50f},
                                      {0.36f, 0.80f}},
                                     {{0.40f, 0.00f}, {0.60f, 0.00f}, {0.60f, 0.05f}, {0.40f, 0.05f}}});
        return icon;
    }
    // The fallback for names not matched above, so a caller always gets an icon.
    static const SpritePtr hull = Sprite::FromPolygons(
        "BoatIcon", {{{0.50f, 0.98f}, {0.68f, 0.70f}, {0.70f, 0.04f}, {0.30f, 0.04f}, {0.32f, 0.70f}}});
    return hull;
}

SailingHud BuildSailingHud(const SailingHudOptions& options) {
    // Holds plain pointers to objects that live in the scene; it does not own them, and they are
    // valid only while the HUD exists.
    SailingHud hud;
    GameObject& root = UiKit::Canvas("HUD", options.sortingOrder);
    UiKit::Rect(root).Stretch();
    hud.root = &root;
    // Every widget keeps clear of a phone's notch.
    Transform& t = UiKit::SafeArea(root);
    hud.safeArea = &t;

    // All widgets are children of the safe area and not of the root, which keeps their anchors off
    // the screen's raw edges.
    hud.directionHint = &BuildDirectionHint(t);
    hud.windIndicator = &BuildWindIndicator(t);
    hud.compass = &BuildCompass(t);
    hud.speedometer = &BuildSpeedometer(t);
    // The text pointer is filled in by this call and is null before it, so it has to come ahead of
    // SetPointOfSailText.
    hud.pointOfSailDisplay = &BuildPointOfSail(t, hud.pointOfSailText);
    hud.rudderSlider = &BuildRudderSlider(t, options);
    hud.boomSlider = &BuildBoomSlider(t, options);
    hud.scoreDisplay = &BuildScore(t);
    hud.stopWatch = &BuildStopWatch(t);
    hud.messages = &BuildMessages(t);

    // Added to the root once every widget exists, so each setter receives a finished one. A new
    // widget has to be assigned in the struct and registered here too.
    CommonUI& common = root.AddComponent<CommonUI>();
    common.SetSpeedometer(hud.speedometer);
    common.SetWindIndicator(hud.windIndicator);
    common.SetCompass(hud.compass);
    common.SetPointOfSailDisplay(hud.pointOfSailDisplay);
    common.SetPointOfSailText(hud.pointOfSailText);
    common.SetBoomSlider(hud.boomSlider);
    common.SetRudderSlider(hud.rudderSlider);
    common.SetDirectionHint(hud.directionHint);
    common.SetScoreDisplay(hud.scoreDisplay);
    common.SetStopWatch(hud.stopWatch);
    common.SetMessages(hud.messages);
    hud.commonUI = &common;
    root.AddComponent<CrashNotice>();
    return hud;
}
