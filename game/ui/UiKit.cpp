/*
 * Makes the interface objects of the panels in layers: Node creates an object with a rect
 * transform, Place or Stretch gives it its rectangle, and the builders then add images, texts and
 * controls. Label is the base of all text here, with Phrase adding translation to it, and
 * MakeButton is the shared base of Button and TextButton. The builders return references into the
 * new tree, so callers can go on adjusting what they get. The pieces share the Palette colours,
 * and nearly all placing goes through Rect.
 */
#include "game/ui/UiKit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizableText.h"
#include "game/localization/LocalizationManager.h"
#include "game/ui/screen/MobileSafeArea.h"

namespace UiKit {

namespace {

engine::SpritePtr Rounded(float radius) {
    return engine::Sprite::RoundedRect(radius);
}

// With both anchors on the parent's centre, the size delta is the object's full size and the
// position is an offset from that centre. The pivot is left as it was.
void Place(engine::GameObject& object, engine::Vector2 size, engine::Vector2 position) {
    engine::RectTransform& rect = Rect(object);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
}

engine::Button& MakeButton(std::string name, engine::Transform& parent, engine::Vector2 size,
                           engine::Vector2 position, engine::Color color) {
    engine::GameObject& object = Node(std::move(name), &parent);
    Place(object, size, position);
    engine::Image& image = object.AddComponent<engine::Image>();
    // Half the height is the largest radius that fits, and 16 is the cap: a button 88 high gets
    // 16, one 24 high gets 12 and so has fully round ends.
    image.sprite = Rounded(std::min(size.y * 0.5f, 16.0f));
    image.color = color;
    engine::Button& button = object.AddComponent<engine::Button>();
    button.colors.highlightedColor = {1.12f, 1.12f, 1.12f, 1};
    button.colors.pressedColor = {0.80f, 0.80f, 0.80f, 1};
    button.colors.selectedColor = {1.06f, 1.06f, 1.06f, 1};
    return button;
}

}  // namespace

// The cast is unchecked: the object must have been created with a RectTransform, as Node does. One
// with a plain transform must not be passed.
engine::RectTransform& Rect(engine::GameObject& object) {
    return static_cast<engine::RectTransform&>(object.transform());
}

// The anchor serves as the pivot too, so the matching point of the object meets that point of the
// parent. With anchor {1, 1} and offset {-20, -20}, the object's top right corner lies 20 units
// inside the parent's.
engine::GameObject& Pinned(engine::GameObject& object, engine::Vector2 anchor, engine::Vector2 size,
                           engine::Vector2 offset) {
    engine::RectTransform& rect = Rect(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return object;
}

// A null parent makes a root object, which is how Canvas uses it. The rect transform is there from
// creation, so Rect works on the result at once.
engine::GameObject& Node(std::string name, engine::Transform* parent) {
    return engine::GameObject::CreateWith<engine::RectTransform>(std::move(name), parent);
}

void MakeCanvas(engine::GameObject& object, int sortingOrder) {
    engine::Canvas& canvas = object.AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    engine::CanvasScaler& scaler = object.AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = referenceResolution;
    scaler.screenMatchMode = engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    // Weighs width and height equally. A 1024 by 768 screen has ratios of 0.8 and 1.07 to the
    // reference; their geometric mean, 0.92, gives a canvas about 1108 wide, which is just the
    // minimum set below.
    scaler.matchWidthOrHeight = 0.5f;
    scaler.minimumCanvasSize = minimumCanvasSize;
}

engine::GameObject& Canvas(std::string name, int sortingOrder) {
    engine::GameObject& object = Node(std::move(name), nullptr);
    MakeCanvas(object, sortingOrder);
    return object;
}

engine::Transform& SafeArea(engine::GameObject& parent) {
    engine::GameObject& area = Node("SafeArea", &parent.transform());
    Rect(area).Stretch();
    // One MobileSafeArea serves all the areas of a parent: a second call finds the component and
    // adds its rectangle to the list.
    MobileSafeArea* fit = parent.GetComponent<MobileSafeArea>();
    if (!fit) fit = &parent.AddComponent<MobileSafeArea>();
    fit->safeAreaTransforms.emplace_back(&Rect(area));
    // Applied at once, so the area does not wait for the component's own first run.
    fit->ApplySafeArea();
    return area.transform();
}

engine::GameObject& Cover(std::string name, engine::Transform& parent, engine::Color color) {
    engine::GameObject& object = Node(std::move(name), &parent);
    Rect(object).Stretch();
    // The image's raycastTarget is left alone, unlike a label's, because a cover has to take the
    // pointer.
    object.AddComponent<engine::Image>().color = color;
    // What a cover holds is the screen for the moment: the keyboard works its buttons.
    object.AddComponent<engine::FocusScope>();
    return object;
}

engine::GameObject& Panel(std::string name, engine::Transform& parent, engine::Vector2 size,
                          engine::Vector2 position, engine::Color color, float cornerRadius) {
    engine::GameObject& object = Node(std::move(name), &parent);
    Place(object, size, position);
    engine::Image& image = object.AddComponent<engine::Image>();
    image.sprite = Rounded(cornerRadius);
    image.color = color;
    return object;
}

engine::Text& Label(std::string name, engine::Transform& parent, engine::Vector2 size,
                    engine::Vector2 position, std::string text, int fontSize, engine::TextAnchor alignment,
                    engine::Color color) {
    engine::GameObject& object = Node(std::move(name), &parent);
    Place(object, size, position);
    engine::Text& label = object.AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.color = color;
    // A label often lies on top of a button; clicks must go through it to the button.
    label.raycastTarget = false;
    return label;
}

engine::Text& Phrase(std::string name, engine::Transform& parent, engine::Vector2 size,
                     engine::Vector2 position, std::string_view key, int fontSize,
                     engine::TextAnchor alignment, engine::Color color) {
    // Written now as well, so that a panel shown before its texts first run never flashes up empty.
    engine::Text& label = Label(std::move(name), parent, size, position, LocalizationManager::GetPhrase(key),
                                fontSize, alignment, color);
    // The component gets its own copy of the key, so the caller's view need not outlive this call.
    label.gameObject().AddComponent<LocalizableText>().localizationKey = std::string(key);
    return label;
}

engine::Button& Button(std::string name, engine::Transform& parent, engine::Vector2 size,
                       engine::Vector2 position, std::string_view key, engine::Color color, int fontSize) {
    engine::Button& button = MakeButton(std::move(name), parent, size, position, color);
    // A button with an empty key has no "Label" child, so ButtonLabel returns null for it and
    // callers must check.
    if (!key.empty()) {
        engine::Text& label = Phrase("Label", button.transform(), size, {0, 0}, key, fontSize);
        label.fontStyle = engine::FontStyle::Bold;
        // Replaces the fixed size from Phrase, so the label follows the button if that is resized
        // later.
        Rect(label.gameObject()).Stretch();
    }
    return button;
}

// Unlike Button, this makes the label even when the text is empty, so it can be filled in later
// through ButtonLabel.
engine::Button& TextButton(std::string name, engine::Transform& parent, engine::Vector2 size,
                           engine::Vector2 position, std::string text, engine::Color color, int fontSize) {
    engine::Button& button = MakeButton(std::move(name), parent, size, position, color);
    engine::Text& label = Label("Label", button.transform(), size, {0, 0}, std::move(text), fontSize);
    label.fontStyle = engine::FontStyle::Bold;
    Rect(label.gameObject()).Stretch();
    return button;
}

// Looks the label up by its child name, so the name "Label" here and in the two button builders
// must stay the same. Gives null if there is no such child or it holds no Text.
engine::Text* ButtonLabel(const engine::Button& button) {
    engine::Transform* label = button.transform().Find("Label");
    return label ? label->gameObject().GetComponent<engine::Text>() : nullptr;
}

engine::Slider& Slider(std::string name, engine::Transform& parent, engine::Vector2 size,
                       engine::Vector2 position) {
    const float track = 12;
    const float handle = 34;
    engine::GameObject& object = Node(std::move(name), &parent);
    Place(object, size, position);

    engine::GameObject& background = Node("Background", &object.transform());
    engine::RectTransform& backgroundRect = Rect(background);
    // Anchored across the full width at half height: the size delta adds nothing to the width and
    // sets the height to the track's 12.
    backgroundRect.SetAnchors({0, 0.5f}, {1, 0.5f});
    backgroundRect.SetSizeDelta({0, track});
    engine::Image& backgroundImage = background.AddComponent<engine::Image>();
    backgroundImage.sprite = Rounded(track * 0.5f);
    backgroundImage.color = Palette::panelInset;

    // The fill ends where the handle's centre is: both areas leave half a handle free at each end.
    engine::GameObject& fillArea = Node("Fill Area", &object.transform());
    engine::RectTransform& fillAreaRect = Rect(fillArea);
    fillAreaRect.SetAnchors({0, 0.5f}, {1, 0.5f});
    // On a slider 300 wide this leaves 266 units, from 17 to 283, so at value 0.5 the handle's
    // centre is at 17 + 133 = 150.
    fillAreaRect.SetSizeDelta({-handle, track});
    engine::GameObject& fill = Node("Fill", &fillArea.transform());
    engine::RectTransform& fillRect = Rect(fill);
    // The slider sets the fill's anchors from its value. The extra half handle of width grows
    // leftward from the right-hand pivot and covers the free end of the track: on the 300 wide
    // slider the fill runs from 0 to 17 at value 0 and from 0 to 283 at value 1.
    fillRect.SetSizeDelta({handle * 0.5f, 0});
    fillRect.SetPivot({1, 0.5f});
    engine::Image& fillImage = fill.AddComponent<engine::Image>();
    fillImage.sprite = Rounded(track * 0.5f);
    fillImage.color = Palette::primary;
    fillImage.raycastTarget = false;

    engine::GameObject& slideArea = Node("Handle Slide Area", &object.transform());
    engine::RectTransform& slideRect = Rect(slideArea);
    slideRect.SetAnchors({0, 0.5f}, {1, 0.5f});
    slideRect.SetSizeDelta({-handle, handle});
    engine::GameObject& knob = Node("Handle", &slideArea.transform());
    // No height of its own: the handle is stretched to the slide area's 34 units, which with a
    // width of 34 keeps the circle round.
    Rect(knob).SetSizeDelta({handle, 0});
    engine::Image& knobImage = knob.AddComponent<engine::Image>();
    knobImage.sprite = engine::Sprite::Circle();
    knobImage.color = Palette::text;

    engine::Slider& slider = object.AddComponent<engine::Slider>();
    slider.fillRect = &Rect(fill);
    slider.handleRect = &Rect(knob);
    // The knob is the graphic that shows the slider's hover and press colours.
    slider.targetGraphic = &knobImage;
    slider.SetMinValue(0);
    slider.SetMaxValue(1);
    return slider;
}

engine::Dropdown& Dropdown(std::string name, engine::Transform& parent, engine::Vector2 size,
                           engine::Vector2 position, int fontSize) {
    engine::GameObject& object = Node(std::move(name), &parent);
    Place(object, size, position);
    engine::Image& image = object.AddComponent<engine::Image>();
    image.sprite = Rounded(14);
    image.color = Palette::text;

    // The box is filled with the light text colour, so the caption, like the items below, takes
    // the dark panel colour.
    engine::Text& caption = Label("Label", object.transform(), size, {0, 0}, "", fontSize,
                                  engine::TextAnchor::MiddleLeft, Palette::panel);
    engine::RectTransform& captionRect = Rect(caption.gameObject());
    captionRect.Stretch();
    captionRect.SetOffsetMin({20, 0});
    // Keeps long captions off the arrow, which covers 19 to 41 units from the right edge; 56
    // leaves a gap of 15.
    captionRect.SetOffsetMax({-56, 0});

    engine::GameObject& arrow = Node("Arrow", &object.transform());
    engine::RectTransform& arrowRect = Rect(arrow);
    arrowRect.SetAnchors({1, 0.5f}, {1, 0.5f});
    arrowRect.SetSizeDelta({22, 14});
    arrowRect.SetAnchoredPosition({-30, 0});
    engine::Image& arrowImage = arrow.AddComponent<engine::Image>();
    arrowImage.sprite = engine::Sprite::Triangle(engine::Sprite::Direction::Down);
    arrowImage.color = Palette::primary;
    arrowImage.raycastTarget = false;

    // No options are added here; filling the list is left to the caller.
    engine::Dropdown& dropdown = object.AddComponent<engine::Dropdown>();
    dropdown.captionText = &caption;
    dropdown.itemFontSize = fontSize;
    dropdown.itemTextColor = Palette::panel;
    dropdown.selectedItemColor = {0.80f, 0.92f, 0.96f, 1};
    return dropdown;
}

engine::Image& PauseIcon(std::string name, engine::Transform& parent, engine::Vector2 size) {
    engine::GameObject& object = Node(std::move(name), &parent);
    Place(object, size, {0, 0});
    engine::Image& image = object.AddComponent<engine::Image>();
    // Built on the first call and shared by every icon after that. The points are fractions of the
    // image's square, with the two bars mirrored about x = 0.5.
    static const engine::SpritePtr icon = engine::Sprite::FromPolygons(
        "PauseIcon", {{{0.18f, 0.1f}, {0.40f, 0.1f}, {0.40f, 0.9f}, {0.18f, 0.9f}},
                      {{0.60f, 0.1f}, {0.82f, 0.1f}, {0.82f, 0.9f}, {0.60f, 0.9f}}});
    image.sprite = icon;
    image.color = Palette::text;
    image.raycastTarget = false;
    return image;
}

}  // namespace UiKit
