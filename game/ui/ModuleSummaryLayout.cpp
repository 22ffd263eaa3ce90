/*
 * Builds the summary's object tree in one pass, from the dimmed cover down to the button row, and
 * hands each part the summary needs back through its pointer fields. Positions inside the panel
 * are offsets from its centre with y upward, while the members of the stats and button rows are
 * created at {0, 0} and placed by their layout group. Stat makes each value together with its
 * caption; the remaining pieces come from UiKit and UiLook. The main-menu button is the only one
 * given its click action here.
 */
#include "game/ui/ModuleSummaryLayout.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/PlayBeep.h"
#include "game/localization/TextKeys.h"
#include "game/ui/ModuleSummary.h"
#include "game/ui/UiKit.h"
#include "game/ui/UiLook.h"

namespace ModuleSummaryLayout {

namespace {

using engine::GameObject;
using engine::Vector2;
namespace Palette = UiKit::Palette;

// The blocks are stacked by hand within -280 to 280: message 140 to 250, badge 84 to 132, stats
// -85 to 65, share row -156 to -96, buttons -254 to -166. Changing one height means checking its
// neighbours.
constexpr Vector2 kPanelSize{780, 560};
// Four values and three gaps of 18 take 694 of the stats panel's 720 units.
constexpr Vector2 kStatSize{160, 60};
constexpr float kCaptionHeight = 46;
// Three buttons and two gaps of 20 take 730 of the row's 740 units.
constexpr Vector2 kButtonSize{230, UiLook::touchHeight};

// A value with its caption just above it. The value text is the object a lesson's show rules switch (the
// caption goes with it); the row lays out the values, the captions hang over them.
engine::Text& Stat(const char* name, engine::Transform& row, std::string_view captionKey) {
    engine::Text& value =
        UiKit::Label(name, row, kStatSize, {0, 0}, "", 40, engine::TextAnchor::MiddleCenter);
    value.fontStyle = engine::FontStyle::Bold;
    UiLook::FitText(value, 24, 40);
    engine::Text& caption =
        UiKit::Phrase("Caption", value.transform(), {kStatSize.x, kCaptionHeight}, {0, 0}, captionKey, 20,
                      engine::TextAnchor::LowerCenter, Palette::mutedText);
    UiLook::FitText(caption, 14, 20);
    engine::RectTransform& rect = UiKit::Rect(caption.gameObject());
    // Both anchors lie on the value's top edge and the pivot on the caption's bottom edge, so the
    // caption stands on the value and takes its width. This replaces the centred placing that
    // Phrase gave it.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 0});
    rect.SetSizeDelta({0, kCaptionHeight});
    rect.SetAnchoredPosition({0, 0});
    return value;
}

}  // namespace

// Each call adds a new tree and points the fields at it, so it is meant to run once per summary.
void Build(ModuleSummary& summary) {
    // The parts wake once all of them are wired.
    engine::BuildScope scope;
    engine::Transform& root = summary.transform();
    UiKit::Cover("Cover", root, Palette::dim);
    GameObject& panel = UiKit::Panel("Panel", root, kPanelSize);
    engine::Transform& p = panel.transform();

    engine::Text& message = UiKit::Label("Message", p, {700, 110}, {0, 195}, "", 34);
    message.fontStyle = engine::FontStyle::Bold;
    UiLook::FitText(message, 22, 34);
    summary.messageText = &message;

    GameObject& badge = UiLook::Badge("NewPersonalBest", p, {320, 48}, {0, 108}, TextKeys::sumNewBest);
    summary.newPersonalBest = &badge;

    GameObject& stats = UiKit::Panel("StatsPanel", p, {720, 150}, {0, -10}, Palette::panelInset, 18);
    // Has to come before the padding: this adds the layout group that the next statement fetches
    // without a null check.
    UiLook::CentredRow(stats, 18);
    // Room above the values for their captions, so value and caption sit centred together.
    stats.GetComponent<engine::HorizontalLayoutGroup>()->padding.top = kCaptionHeight;
    engine::Transform& s = stats.transform();
    summary.timeText = &Stat("TimeText", s, TextKeys::sumYourTime);
    summary.fastestTimeText = &Stat("FastestTimeText", s, TextKeys::sumBestTime);
    // Drawn at the panel's centre rather than laid out: it is shown only with all four values, which the
    // row centres on either side of it.
    GameObject& divider = UiKit::Node("Divider", &s);
    UiKit::Rect(divider).SetSizeDelta({3, 110});
    // Otherwise the row would count the divider as a fifth member and push the values apart.
    divider.AddComponent<engine::LayoutElement>().ignoreLayout = true;
    engine::Image& line = divider.AddComponent<engine::Image>();
    line.color = Palette::secondary;
    line.raycastTarget = false;
    summary.dividers = {&divider};
    summary.accuracyText = &Stat("AccuracyText", s, TextKeys::sumAccuracy);
    summary.highestAccuracyText = &Stat("HighestAccuracyText", s, TextKeys::sumBestAccuracy);
    summary.statsPannel = &stats;

    GameObject& share = UiKit::Node("ShareButtons", &p);
    UiKit::Rect(share).SetSizeDelta({700, 60});
    UiKit::Rect(share).SetAnchoredPosition({0, -126});
    UiLook::CentredRow(share, 16);
    summary.shareButtons = &share;

    GameObject& buttons = UiKit::Node("Buttons", &p);
    UiKit::Rect(buttons).SetSizeDelta({740, kButtonSize.y});
    UiKit::Rect(buttons).SetAnchoredPosition({0, -210});
    UiLook::CentredRow(buttons, 20);
    engine::Transform& b = buttons.transform();
    engine::Button& tryAgain =
        UiKit::Button("TryAgainButton", b, kButtonSize, {0, 0}, TextKeys::uiTryAgain, Palette::secondary);
    engine::Button& next = UiKit::Button("ContinueButton", b, kButtonSize, {0, 0}, TextKeys::uiContinue);
    engine::Button& mainMenu =
        UiKit::Button("MainMenuButton", b, kButtonSize, {0, 0}, TextKeys::uiMainMenu, Palette::secondary);
    for (engine::Button* button : {&tryAgain, &next, &mainMenu}) {
        button->gameObject().AddComponent<PlayBeep>();
        if (engine::Text* label = UiKit::ButtonLabel(*button)) UiLook::FitText(*label, 18, 26);
    }
    // Taken after the loop, which adds the PlayBeep. The handler holds a Ref and tests it, since
    // the component may be gone by the time of a click.
    engine::Ref<PlayBeep> beep(mainMenu.gameObject().GetComponent<PlayBeep>());
    mainMenu.onClick.AddListener([beep] {
        if (beep) beep->Beep();
        if (GameManager* manager = GameManager::existingInstance()) manager->LoadMainMenu();
    });
    summary.tryAgainButton = &tryAgain;
    summary.continueButton = &next;
    summary.mainMenuButton = &mainMenu;
}

}  // namespace ModuleSummaryLayout
