/*
 * Builds the lever panel under the safe area and ties it to the boat. Lever makes a slider strip,
 * Snap adds the neutral zone and the keys to that same object, and BuildPowerboatControls places
 * the three levers, then the gauges, the balance strip and the two buttons. Slider values reach
 * the engines through a PowerboatControls component put on the controller's object. The engine
 * references are copied out of the controller while building, so both engines must be set on it
 * beforehand. The returned struct holds plain pointers into the scene and owns nothing.
 */
#include "game/powerboat/PowerboatControlsPanel.h"

#include <string>

#include "engine/audio/SoundLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/localization/TextKeys.h"
#include "game/powerboat/BoatEngine.h"
#include "game/powerboat/PowerboatController.h"
#include "game/powerboat/PowerboatControls.h"
#include "game/ui/UiKit.h"
#include "game/ui/course/EngineDisplays.h"
#include "game/ui/course/SliderSetter.h"
#include "game/ui/course/SnapzoneSlider.h"
#include "game/ui/hud/SailingHud.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Sprite;
using engine::Transform;
using engine::Vector2;
namespace Palette = UiKit::Palette;

namespace {

// A thumb on a phone is about 9 mm: the levers' handles are as wide as the sailing sliders' (88 units) and
// the throttles run most of the screen's height, so a small movement is a small change.
constexpr float kThrottleWidth = 120;
constexpr float kThrottleHeight = 340;
// Also the height of the wheel's strip; half of it is the inset that keeps a knob inside its
// strip.
constexpr float kHandle = 88;
constexpr float kTrack = 22;
constexpr float kWheelWidth = 460;
constexpr float kEdge = 28;
const Color kPanelColour{0.05f, 0.13f, 0.23f, 0.78f};
const Color kAhead{0.30f, 0.80f, 0.45f, 1};
const Color kAstern{0.95f, 0.45f, 0.30f, 1};

// Pointer catching is off unless asked for, so the track, the neutral mark and the grip don't take
// a press away from the strip or the knob.
Image& AddImage(GameObject& object, engine::SpritePtr sprite, Color color, bool catchesPointer = false) {
    Image& image = object.AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    image.raycastTarget = catchesPointer;
    return image;
}

GameObject& Node(std::string name, Transform& parent) {
    return UiKit::Node(std::move(name), &parent);
}

// A lever from -1 to 1: vertical for a throttle, horizontal for the wheel. The whole strip catches the
// finger.
engine::Slider& Lever(std::string name, Transform& parent, bool vertical, Color fillColour) {
    GameObject& object = Node(std::move(name), parent);
    UiKit::Rect(object).SetSizeDelta(vertical ? Vector2(kThrottleWidth, kThrottleHeight)
                                              : Vector2(kWheelWidth, kHandle));
    AddImage(object, Sprite::RoundedRect(kHandle * 0.5f), kPanelColour, true);

    GameObject& track = Node("Background", object.transform());
    engine::RectTransform& trackRect = UiKit::Rect(track);
    if (vertical) {
        trackRect.SetAnchors({0.5f, 0}, {0.5f, 1});
        // The anchors stretch the track over the strip's height and the size is added to that: 340
        // - 44 leaves a track 296 long and 22 wide.
        trackRect.SetSizeDelta({kTrack, -kHandle * 0.5f});
    } else {
        trackRect.SetAnchors({0, 0.5f}, {1, 0.5f});
        trackRect.SetSizeDelta({-kHandle * 0.5f, kTrack});
    }
    AddImage(track, Sprite::RoundedRect(kTrack * 0.5f), Palette::panelInset);
    // The neutral mark across the middle.
    GameObject& mark = Node("Neutral", object.transform());
    // Stops 12 units short of the strip on both sides: 96 by 6 on a throttle, 6 by 64 on the
    // wheel.
    UiKit::Rect(mark).SetSizeDelta(vertical ? Vector2(kThrottleWidth - 24, 6) : Vector2(6, kHandle - 24));
    AddImage(mark, Sprite::RoundedRect(3), fillColour);

    GameObject& slideArea = Node("Handle Slide Area", object.transform());
    engine::RectTransform& slideRect = UiKit::Rect(slideArea);
    slideRect.Stretch();
    if (vertical) {
        // Half a handle is cut from both ends so that the knob stays within the strip at full
        // travel. A throttle's knob therefore runs 340 - 88 = 252 units, 126 from neutral to full;
        // the wheel's runs 460 - 88 = 372.
        slideRect.SetOffsetMin({0, kHandle * 0.5f});
        slideRect.SetOffsetMax({0, -kHandle * 0.5f});
    } else {
        slideRect.SetOffsetMin({kHandle * 0.5f, 0});
        slideRect.SetOffsetMax({-kHandle * 0.5f, 0});
    }
    GameObject& handle = Node("Handle", slideArea.transform());
    UiKit::Rect(handle).SetSizeDelta(vertical ? Vector2(0, kHandle) : Vector2(kHandle, 0));
    Image& knob = AddImage(handle, Sprite::Circle(), Palette::text, true);
    GameObject& grip = Node("Grip", handle.transform());
    UiKit::Rect(grip).SetSizeDelta({34, 34});
    AddImage(grip, Sprite::Circle(), fillColour);

    engine::Slider& slider = object.AddComponent<engine::Slider>();
    slider.SetDirection(vertical ? engine::Slider::Direction::BottomToTop
                                 : engine::Slider::Direction::LeftToRight);
    // The range goes in before the value; 0 is its middle, so a new lever stands at neutral.
    slider.SetMinValue(-1);
    slider.SetMaxValue(1);
    slider.SetValue(0);
    slider.handleRect = &UiKit::Rect(handle);
    slider.targetGraphic = &knob;
    // Snap gives the arrow keys to the right throttle and the wheel, so they must not also move
    // the selection from one lever to another.
    slider.navigation = engine::Selectable::Navigation::None;
    return slider;
}

// Adds the snapping and the key handling to the slider's own object. There is one zone, at 0, and
// neutralRange sets its reach; the axis name must be one the input setup knows.
SnapzoneSlider& Snap(engine::Slider& slider, float neutralRange, std::vector<engine::KeyCode> up,
                     std::vector<engine::KeyCode> down, const char* axis) {
    SnapzoneSlider& snap = slider.gameObject().AddComponent<SnapzoneSlider>();
    snap.snapZones = {{0, neutralRange}};
    snap.positiveKeys = std::move(up);
    snap.negativeKeys = std::move(down);
    // Equal to the default of PowerboatNeutralKey::key, so one press of Space reaches the levers
    // and the Stop button alike.
    snap.resetKey = engine::KeyCode::Space;
    snap.inputAxis = axis;
    snap.snapAudioClip = engine::SoundLibrary::Load("beep");
    snap.snapVolume = 0.25f;  // a soft tick as the lever clicks into neutral
    return snap;
}

// Returns the ring, not the disc behind it, because the ring is the part whose fill amount shows
// the output. The 56-unit ring leaves a rim of 4 units on the 64-unit disc.
Image& Gauge(const char* name, Transform& parent, Vector2 at) {
    GameObject& object = Node(name, parent);
    UiKit::Pinned(object, {0.5f, 0.5f}, {64, 64}, at);
    AddImage(object, Sprite::Circle(), kPanelColour);
    GameObject& ring = Node("Ring", object.transform());
    UiKit::Rect(ring).SetSizeDelta({56, 56});
    Image& fill = AddImage(ring, Sprite::Circle(), kAhead);
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Radial360;
    return fill;
}

// The button is made at the parent's middle and then pinned to the anchor the caller wants. The
// size appears in both calls, and the two must agree.
engine::Button& SmallButton(const char* name, Transform& parent, Vector2 anchor, Vector2 offset,
                            std::string_view key) {
    engine::Button& button = UiKit::Button(name, parent, {150, 64}, {0, 0}, key, Palette::secondary, 22);
    UiKit::Pinned(button.gameObject(), anchor, {150, 64}, offset);
    return button;
}

}  // namespace

// Meant to run once for a controller: every call adds another panel and another PowerboatControls
// component on the controller's object.
PowerboatControlsPanel BuildPowerboatControls(Transform& safeArea, PowerboatController& controller) {
    PowerboatControlsPanel panel;
    GameObject& root = Node("PowerboatControls", safeArea);
    UiKit::Rect(root).Stretch();
    panel.root = &root;
    Transform& r = root.transform();

    using K = engine::KeyCode;
    engine::Slider& left = Lever("LeftThrottle", r, true, kAhead);
    // Pinned by their outer bottom corners.
    UiKit::Pinned(left.gameObject(), {0, 0}, {kThrottleWidth, kThrottleHeight}, {kEdge, kEdge});
    engine::Slider& right = Lever("RightThrottle", r, true, kAhead);
    // Mirror image of the left throttle: with the anchor on the right edge, a negative x moves the
    // lever inwards.
    UiKit::Pinned(right.gameObject(), {1, 0}, {kThrottleWidth, kThrottleHeight}, {-kEdge, kEdge});
    engine::Slider& wheel = Lever("Wheel", r, false, Palette::accent);
    UiKit::Pinned(wheel.gameObject(), {0.5f, 0}, {kWheelWidth, kHandle}, {0, kEdge});
    UiKit::Phrase("WheelLabel", wheel.transform(), {kWheelWidth, 30}, {0, kHandle * 0.5f + 18},
                  TextKeys::pbWheel, 20, engine::TextAnchor::MiddleCenter, Palette::mutedText);
    // The label is 80 units wider than the lever and shifted 40 inwards, so their outer edges line
    // up. Centred, it would stick out 40 units, past the 28-unit margin. The right label mirrors
    // this.
    UiKit::Phrase("Label", left.transform(), {kThrottleWidth + 80, 30}, {40, kThrottleHeight * 0.5f + 18},
                  TextKeys::pbPortEngine, 20, engine::TextAnchor::MiddleCenter, Palette::mutedText);
    UiKit::Phrase("Label", right.transform(), {kThrottleWidth + 80, 30}, {-40, kThrottleHeight * 0.5f + 18},
                  TextKeys::pbStarboardEngine, 20, engine::TextAnchor::MiddleCenter, Palette::mutedText);

    panel.leftThrottle = &left;
    panel.rightThrottle = &right;
    panel.wheel = &wheel;
    // The first key list raises the value and the second lowers it, so W and the Up arrow push
    // towards 1, full ahead, while D and the Right arrow turn the wheel towards 1.
    panel.leftSnap = &Snap(left, 0.08f, {K::W}, {K::S}, "Left Throttle");
    panel.rightSnap = &Snap(right, 0.08f, {K::UpArrow}, {K::DownArrow}, "Right Throttle");
    panel.wheelSnap = &Snap(wheel, 0.1f, {K::D, K::RightArrow}, {K::A, K::LeftArrow}, "Wheel");

    // An engine gauge inside each throttle's edge: the ring fills with the engine's output.
    for (int side = 0; side < 2; ++side) {
        BoatEngine* engineBehaviour =
            side == 0 ? controller._leftEngine.get() : controller._rightEngine.get();
        // 28 + 120 + 20 = 168 units in from the side, which leaves a gap of 20 beside the
        // throttle; the right side is the same with the sign turned.
        const float x = side == 0 ? kEdge + kThrottleWidth + 20 : -kEdge - kThrottleWidth - 20;
        GameObject& holder = Node(side == 0 ? "LeftGauge" : "RightGauge", r);
        UiKit::Pinned(holder, {side == 0 ? 0.0f : 1.0f, 0}, {64, 64}, {x, kEdge + 12});
        Image& fill = Gauge("Gauge", holder.transform(), {0, 0});
        EngineOutputHint& hint = holder.AddComponent<EngineOutputHint>();
        hint.engine = engineBehaviour;
        hint.hintImage = &fill;
        // A flat curve at 0: the ring isn't rotated by the output, and the fill alone shows it.
        hint.rotationForOutput = engine::AnimationCurve::Constant(-1, 1.5f, 0);
        // Empty at idle and full at 1.5, so an output of 0.75 fills half the ring. Full astern
        // (-1) fills 0.66, close to the 0.67 that an output of 1 ahead gives, so equal effort
        // looks alike both ways.
        hint.fillForOutput = engine::AnimationCurve::PiecewiseLinear({{-1, 0.66f}, {0, 0}, {1.5f, 1}});
    }
    GameObject& balance = Node("EngineBalance", r);
    // The strip starts at 28 + 88 + 40 = 156 units up, just clear of the wheel's label, whose top
    // is at 149.
    UiKit::Pinned(balance, {0.5f, 0}, {kWheelWidth, 12}, {0, kEdge + kHandle + 40});
    Image& leftBar = AddImage(Node("Left", balance.transform()), Sprite::RoundedRect(6), kAstern);
    UiKit::Rect(leftBar.gameObject()).SetAnchors({0, 0}, {0.5f, 1});
    UiKit::Rect(leftBar.gameObject()).SetSizeDelta({0, 0});  // each bar fills its half of the strip
    leftBar.type = Image::Type::Filled;
    leftBar.fillMethod = Image::FillMethod::Horizontal;
    // Filling from its right edge makes the left bar grow outwards from the middle of the strip;
    // the right bar keeps the default origin.
    leftBar.fillOrigin = static_cast<int>(Image::OriginHorizontal::Right);
    Image& rightBar = AddImage(Node("Right", balance.transform()), Sprite::RoundedRect(6), kAstern);
    UiKit::Rect(rightBar.gameObject()).SetAnchors({0.5f, 0}, {1, 1});
    UiKit::Rect(rightBar.gameObject()).SetSizeDelta({0, 0});
    rightBar.type = Image::Type::Filled;
    rightBar.fillMethod = Image::FillMethod::Horizontal;
    EngineBalanceDisplay& display = balance.AddComponent<EngineBalanceDisplay>();
    display.leftEngine = controller._leftEngine;
    display.rightEngine = controller._rightEngine;
    display.leftEngineImage = &leftBar;
    display.rightEngineImage = &rightBar;

    SliderSetter& setter = root.AddComponent<SliderSetter>();
    // Just the throttles are added, which is why Stop and Even leave the wheel where it is.
    setter.Add(&left);
    setter.Add(&right);
    panel.throttles = &setter;
    // The button handlers hold this reference by value and test it at each press, so a press after
    // the setter has gone does nothing.
    engine::Ref<SliderSetter> setterRef = &setter;
    engine::Button& stop =
        SmallButton("StopButton", r, {0, 0}, {kEdge + kThrottleWidth + 20, kEdge + 100}, TextKeys::pbStop);
    stop.onClick.AddListener([setterRef] {
        if (setterRef) setterRef->SetTo(0);
    });
    // Takes the button made just above, so the Stop button has to exist first.
    root.AddComponent<PowerboatNeutralKey>().stopButton = &stop;
    SmallButton("EvenButton", r, {1, 0}, {-kEdge - kThrottleWidth - 20, kEdge + 100}, TextKeys::pbEven)
        .onClick.AddListener([setterRef] {
            if (setterRef) setterRef->SetToAverage();
        });

    // The binding sits on the controller's object and not under root, so it doesn't depend on the
    // panel being shown.
    PowerboatControls& binding = controller.gameObject().AddComponent<PowerboatControls>();
    binding.leftThrottle = &left;
    binding.rightThrottle = &right;
    binding.wheel = &wheel;
    binding.leftEngine = controller._leftEngine;
    binding.rightEngine = controller._rightEngine;
    binding.controller = &controller;
    controller.powerboatControls = &root;
    return panel;
}
