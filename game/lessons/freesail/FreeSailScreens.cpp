/*
 * Builds the free-sailing interface on top of a sailing HUD that already exists: a play panel, a
 * cover with instructions and one card per boat, and a strip of one-time hints.
 * BuildFreeSailScreens makes the nodes, hides what belongs to sailing and hands back pointers
 * through which the caller shows it later. Each card comes from BoatCard: a click goes to the
 * card's ProductSelector, and the listeners on the selector's two events repaint the card.
 */
#include "game/lessons/freesail/FreeSailScreens.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/localization/NumberFormat.h"
#include "game/localization/TextKeys.h"
#include "game/sailing/ProductSelector.h"
#include "game/save/PrefKeys.h"
#include "game/ui/UiKit.h"
#include "game/ui/UiLook.h"
#include "game/ui/hud/SailingHud.h"
#include "game/ui/hud/UICompass.h"
#include "game/ui/hud/UISpeedometer.h"
#include "game/ui/hud/UIWindIndicator.h"
#include "game/ui/popups/HintLayout.h"
#include "game/ui/popups/OneTimePopup.h"

using engine::GameObject;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;
namespace Palette = UiKit::Palette;

namespace {

constexpr Vector2 kPanel{900, 540};
// Three cards with gaps of 20 take 3 * 250 + 2 * 20 = 790, which fits the chooser row of 860. A
// fourth would need 1060, more than the whole panel.
constexpr Vector2 kCard{250, 196};
const engine::Color kCardIdle{0.04f, 0.11f, 0.20f, 1.0f};

std::string Knots(float knots) {
    return LocalizedDecimal(knots, 1) + " kn";
}

// The click handler changes no colours itself. It only calls Select, and the look follows from
// OnSelected and OnDeselected, so a selection made by code can look the same as one made by hand.
ProductSelector& BoatCard(engine::Transform& row, const BoatChoice& boat, float x) {
    engine::Button& button =
        UiKit::Button(boat.templateName, row, kCard, {x, 0}, boat.nameKey, kCardIdle, 24);
    engine::Image* face = button.gameObject().GetComponent<engine::Image>();
    engine::Transform& card = button.transform();

    GameObject& icon = UiKit::Node("Icon", &card);
    PlaceAt(icon, {0.5f, 1}, {58, 78}, {0, -16});
    auto& iconImage = icon.AddComponent<engine::Image>();
    iconImage.sprite = BoatIcon(boat.templateName);
    iconImage.color = Palette::text;
    // The icon stays out of pointer hit tests, so a press on it lands on the card beneath.
    iconImage.raycastTarget = false;

    // The button's own label carries the boat's name, under the icon.
    Text& name = *UiKit::ButtonLabel(button);
    PlaceAt(name.gameObject(), {0.5f, 0.5f}, {230, 34}, {0, -30});
    // A long translated name shrinks towards size 16 instead of running out of its 230-wide box.
    name.resizeTextForBestFit = true;
    name.resizeTextMinSize = 16;
    name.resizeTextMaxSize = 24;
    Text& topSpeed = UiKit::Label("TopSpeed", card, {230, 26}, {0, -62}, Knots(boat.topSpeedKnots), 19,
                                  TextAnchor::MiddleCenter, Palette::mutedText);

    GameObject& mark = UiKit::Node("SelectedMark", &card);
    PlaceAt(mark, {0.5f, 0}, {120, 8}, {0, 10});
    auto& markImage = mark.AddComponent<engine::Image>();
    markImage.sprite = engine::Sprite::RoundedRect(4);
    markImage.color = Palette::accent;
    markImage.raycastTarget = false;
    // A new card starts in the look that OnDeselected restores: idle face, no mark, muted speed.
    mark.SetActive(false);

    ProductSelector& selector = button.gameObject().AddComponent<ProductSelector>();
    // The listeners capture Refs and test each one before use, because the parts may be gone when
    // an event comes and the face, found by GetComponent, may be null from the start.
    engine::Ref<engine::Image> faceRef(face);
    engine::Ref<GameObject> markRef(&mark);
    engine::Ref<Text> speedRef(topSpeed);
    // On the chosen card's bright face the muted grey would fade: the speed turns white there.
    selector.OnSelected.AddListener([faceRef, markRef, speedRef] {
        if (faceRef) faceRef->color = Palette::primary;
        if (markRef) markRef->SetActive(true);
        if (speedRef) speedRef->color = Palette::text;
    });
    // Must undo everything the OnSelected listener does; a property changed only there would stay
    // on a card after another boat is chosen.
    selector.OnDeselected.AddListener([faceRef, markRef, speedRef] {
        if (faceRef) faceRef->color = kCardIdle;
        if (markRef) markRef->SetActive(false);
        if (speedRef) speedRef->color = Palette::mutedText;
    });
    engine::Ref<ProductSelector> selectorRef(selector);
    button.onClick.AddListener([selectorRef] {
        if (selectorRef) selectorRef->Select();
    });
    return selector;
}

}  // namespace

// Needs hud.root, which is used unchecked; the safe area, the compass and the other widgets may be
// missing. Each call adds a fresh set of nodes, so call it once per HUD.
FreeSailScreens BuildFreeSailScreens(SailingHud& hud, const std::vector<BoatChoice>& boats) {
    FreeSailScreens screens;
    engine::Transform& root = hud.root->transform();

    // The play panel holds what only free sailing shows while sailing; the compass belongs with it.
    GameObject& play = UiKit::Node("GameplayUI", hud.safeArea ? hud.safeArea : &root);
    UiKit::Rect(play).Stretch();
    // First among its siblings, so the widgets already in the HUD come after it and keep their
    // place on top.
    play.transform().SetSiblingIndex(0);
    if (hud.compass) hud.compass->transform().SetParent(&play.transform());
    screens.gameplayUI = &play;

    GameObject& cover = UiKit::Cover("Instructions", root, Palette::dim);
    GameObject& panel = UiKit::Panel("Panel", cover.transform(), kPanel);
    engine::Transform& p = panel.transform();
    Text& title = UiKit::Phrase("Title", p, {820, 56}, {0, 226}, TextKeys::lessonFreeSailing, 40);
    title.fontStyle = engine::FontStyle::Bold;
    title.color = Palette::accent;
    Text& body = UiKit::Phrase("Text", p, {820, 76}, {0, 160}, TextKeys::freeInstructions, 25);
    body.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    body.resizeTextForBestFit = true;
    body.resizeTextMinSize = 16;
    body.resizeTextMaxSize = 25;
    UiKit::Phrase("ChooseBoat", p, {820, 34}, {0, 98}, TextKeys::mmChooseBoat, 22, TextAnchor::MiddleCenter,
                  Palette::mutedText);

    GameObject& row = UiKit::Node("BoatChooser", &p);
    // Centred 26 below the panel's middle, the row reaches from 72 down to -124 and leaves 20 free
    // at either side of the panel.
    PlaceAt(row, {0.5f, 0.5f}, {kPanel.x - 40, kCard.y}, {0, -26});
    const float spacing = kCard.x + 20;
    // Centres the cards whatever their number: with a spacing of 270, three stand at -270, 0 and
    // 270, and two at -135 and 135. The size is cast before 1 is taken off, so an empty list
    // cannot wrap round as an unsigned number.
    const float first = -spacing * (static_cast<float>(boats.size()) - 1) * 0.5f;
    for (size_t i = 0; i < boats.size(); ++i) {
        // Selectors are added in the order of the boats, so boatSelectors[i] belongs to boats[i].
        screens.boatSelectors.push_back(
            &BoatCard(row.transform(), boats[i], first + spacing * static_cast<float>(i)));
    }

    screens.startButton =
        &UiKit::Button("StartButton", p, {320, 72}, {0, -204}, TextKeys::uiStart, Palette::primary, 30);
    screens.instructions = &cover;
    // The boat chosen in the menu is already marked: the keyboard starts on the way out.
    cover.GetComponent<engine::FocusScope>()->firstSelected = screens.startButton;

    // A strip under the point-of-sail panel, between the dials and clear of the boat.
    const engine::Vector2 strip{600, UiLook::touchHeight};
    GameObject& hints = UiKit::Node("Hints", hud.safeArea ? hud.safeArea : &root);
    engine::RectTransform& band = UiKit::Rect(hints);
    // Anchored to both ends of the top edge with a width delta of 0, the band is as wide as its
    // parent; with the pivot at its top, -120 is the gap above it.
    band.SetAnchors({0, 1}, {1, 1});
    band.SetPivot({0.5f, 1});
    band.SetSizeDelta({0, strip.y});
    band.SetAnchoredPosition({0, -120});
    OneTimePopup& group = hints.AddComponent<OneTimePopup>();
    const engine::Vector2 at{0, 0};
    HintLayout::AddHint(group, PrefKeys::slidersHint, TextKeys::hintSliders, at, strip);
    HintLayout::AddHint(group, PrefKeys::keyboardHint, TextKeys::hintKeyboard, at, strip);
    // back() means the hint added just above, so this line must stay directly after the keyboard
    // hint or another hint would be limited to desktops.
    group.popups.back().deviceTypes = {engine::DeviceKind::Desktop};  // a phone has no arrow keys
    HintLayout::AddHint(group, PrefKeys::cameraHint, TextKeys::hintCamera, at, strip);
    hints.SetActive(false);
    screens.hints = &hints;

    // Nothing of the sailing HUD shows until the learner sets off.
    play.SetActive(false);
    // Each widget is tested before its game object is taken, and the loop skips the nulls. The
    // compass is not listed because it is now a child of the play panel and hides with it.
    for (GameObject* widget : {hud.boomSlider ? &hud.boomSlider->gameObject() : nullptr,
                               hud.rudderSlider ? &hud.rudderSlider->gameObject() : nullptr,
                               hud.speedometer ? &hud.speedometer->gameObject() : nullptr,
                               hud.windIndicator ? &hud.windIndicator->gameObject() : nullptr,
                               hud.pointOfSailDisplay, hud.directionHint}) {
        if (widget) widget->SetActive(false);
    }
    return screens;
}
