/*
 * Builds the congratulations pop-up: a holder with the component, and below it two full covers,
 * one with the congratulations and one with the share screens. The buttons made here share one
 * route: OnClick attaches a handler that beeps and then calls a method of the pop-up. Build ends
 * by handing the parts to the pop-up's references and switching both covers off, so nothing is
 * drawn until one of them is activated.
 */
#include "game/ui/awards/CongratulationsLayout.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PlayBeep.h"
#include "game/localization/TextKeys.h"
#include "game/ui/UiKit.h"
#include "game/ui/UiLook.h"
#include "game/ui/awards/CongratulationsPopUp.h"

namespace CongratulationsLayout {

namespace {

using engine::GameObject;
using engine::Vector2;
namespace Palette = UiKit::Palette;

constexpr Vector2 kButtonSize{180, UiLook::touchHeight};

engine::Button& BeepingButton(const char* name, engine::Transform& parent, Vector2 position,
                              std::string_view key, engine::Color color) {
    engine::Button& button = UiKit::Button(name, parent, kButtonSize, position, key, color);
    // A button may come without a label, so the fitting is conditional; long translations shrink
    // from 26 to no less than 18.
    if (engine::Text* label = UiKit::ButtonLabel(button)) UiLook::FitText(*label, 18, 26);
    button.gameObject().AddComponent<PlayBeep>();
    return button;
}

void OnClick(engine::Button& button, std::function<void(CongratulationsPopUp&)> action,
             CongratulationsPopUp& popUp) {
    // Relies on BeepingButton having added the PlayBeep already; on a button without one the Ref
    // stays empty and the click is silent. The pop-up is also held by Ref, so a late click after
    // its destruction runs no action.
    engine::Ref<CongratulationsPopUp> ref(popUp);
    engine::Ref<PlayBeep> beep(button.gameObject().GetComponent<PlayBeep>());
    button.onClick.AddListener([ref, beep, action] {
        if (beep) beep->Beep();
        if (ref) action(*ref);
    });
}

}  // namespace

CongratulationsPopUp& Build(engine::Transform& parent) {
    // The parts wake once all of them are wired.
    engine::BuildScope scope;
    GameObject& holder = UiKit::Node("CongratulationsPopUp", &parent);
    UiKit::Rect(holder).Stretch();
    // The component sits on the holder, which stays active, and not on a cover. Hiding the covers
    // therefore does not disable it.
    CongratulationsPopUp& popUp = holder.AddComponent<CongratulationsPopUp>();

    GameObject& cover = UiKit::Cover("CongratsPanel", holder.transform(), Palette::dim);
    GameObject& panel = UiKit::Panel("Panel", cover.transform(), {700, 440});
    engine::Transform& p = panel.transform();
    // Measured from the panel's centre, the trophy covers 58 to 178, the description -77 to 53 and
    // the buttons -194 to -106, inside the panel's half height of 220.
    GameObject& trophy = UiKit::Node("Trophy", &p);
    UiKit::Rect(trophy).SetSizeDelta({120, 120});
    UiKit::Rect(trophy).SetAnchoredPosition({0, 118});
    engine::Image& cup = trophy.AddComponent<engine::Image>();
    cup.sprite = UiLook::TrophySprite();
    cup.color = Palette::accent;
    cup.raycastTarget = false;
    // The phrase itself opens with the congratulations, so it is the panel's headline.
    engine::Text& description = UiKit::Label("Description", p, {620, 130}, {0, -12}, "", 34);
    description.fontStyle = engine::FontStyle::Bold;
    UiLook::FitText(description, 20, 34);

    engine::Button& mainMenu =
        BeepingButton("MainMenuButton", p, {0, -150}, TextKeys::uiMainMenu, Palette::secondary);
    OnClick(
        mainMenu, [](CongratulationsPopUp& c) { c.PressedMainMenu(); }, popUp);
    // The offset to the left is the pop-up class's own constant, so changing it there moves this
    // button too. The main menu button starts in the centre of the same line.
    engine::Button& share = BeepingButton("ShareButton", p, {-CongratulationsPopUp::shareButtonRoom, -150},
                                          TextKeys::sumShare, Palette::primary);
    OnClick(
        share, [](CongratulationsPopUp& c) { c.PressedShare(); }, popUp);

    GameObject& screens = UiKit::Cover("ShareScreens", holder.transform(), Palette::dim);
    GameObject& standard = UiKit::Panel("DefaultShareScreen", screens.transform(), {700, 380});
    engine::Transform& s = standard.transform();
    engine::Text& status = UiKit::Label("StatusText", s, {620, 90}, {0, 100}, "", 28);
    UiLook::FitText(status, 18, 28);
    engine::Text& second = UiKit::Label("SecondText", s, {620, 90}, {0, 0}, "", 24,
                                        engine::TextAnchor::MiddleCenter, Palette::mutedText);
    UiLook::FitText(second, 16, 24);
    engine::Button& back =
        BeepingButton("MainMenuButton", s, {0, -120}, TextKeys::uiMainMenu, Palette::secondary);
    OnClick(
        back,
        [](CongratulationsPopUp& c) {
            // This button lies on the share screen, so that screen is put away before the same
            // main menu action runs as on the first panel.
            c.HideShareScreen();
            c.PressedMainMenu();
        },
        popUp);
    GameObject& alternative = UiKit::Panel("IOSShareScreen", screens.transform(), {700, 380});

    popUp.congratsPanel = &cover;
    popUp.descriptionOfActionText = &description;
    popUp.mainMenuButton = &mainMenu.gameObject();
    popUp.shareButton = &share.gameObject();
    popUp.shareScreensParent = &screens;
    popUp.defaultShareScreen = &standard;
    popUp.iOSShareScreen = &alternative;
    popUp.shareScreenMainMenuButton = &back.gameObject();
    popUp.ShareScreenText1 = &status;
    popUp.shareScreenText2 = &second;
    // This panel is switched off by itself, while the default one stays active under its hidden
    // parent. Activating the parent alone therefore shows the default share screen.
    alternative.SetActive(false);
    screens.SetActive(false);
    cover.SetActive(false);
    return popUp;
}

}  // namespace CongratulationsLayout
