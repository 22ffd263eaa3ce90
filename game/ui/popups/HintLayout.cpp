/*
 * Builds a hint card in code for a OneTimePopup group: a blinking round mark with a bulb on the
 * left, the phrase in the middle and an OK button on the right. Horizontal positions are measured
 * from the card's centre, and the text gets the width the other two leave. The card is added to
 * group.popups under its preference key, and OK tells the group to dismiss its current popup.
 */
#include "game/ui/popups/HintLayout.h"

#include <algorithm>
#include <string>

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
#include "game/ui/popups/BlinkOnEnable.h"
#include "game/ui/popups/OneTimePopup.h"

namespace HintLayout {

namespace {

namespace Palette = UiKit::Palette;

constexpr float kOkWidth = 140;

engine::SpritePtr BulbSprite() {
    // Built on the first call and shared by all hints after that.
    static const engine::SpritePtr bulb = engine::Sprite::FromPolygons(
        "Bulb", {
                    {{0.50f, 0.98f},
                     {0.76f, 0.88f},
                     {0.86f, 0.64f},
                     {0.74f, 0.42f},
                     {0.62f, 0.32f},
                     {0.38f, 0.32f},
                     {0.26f, 0.42f},
                     {0.14f, 0.64f},
                     {0.24f, 0.88f}},
                    {{0.38f, 0.28f}, {0.62f, 0.28f}, {0.62f, 0.18f}, {0.38f, 0.18f}},
                    {{0.42f, 0.14f}, {0.58f, 0.14f}, {0.54f, 0.04f}, {0.46f, 0.04f}},
                });
    return bulb;
}

}  // namespace

engine::GameObject& AddHint(OneTimePopup& group, std::string_view prefKey, std::string_view phraseKey,
                            engine::Vector2 position, engine::Vector2 size) {
    // The parts wake once all of them are wired.
    engine::BuildScope scope;
    const std::string name = "Hint_" + std::string(prefKey);
    // The margin round the OK button; none on a strip, whose corners then round the button's as well.
    const float margin = std::clamp((size.y - UiLook::touchHeight) * 0.5f, 0.0f, 24.0f);
    // A card 30 taller than touchHeight gets a margin of 15 and corners of 22; one no taller than
    // touchHeight gets no margin and corners of 16.
    const float corner = margin > 0 ? 22 : 16;
    engine::GameObject& card = UiKit::Panel(name, group.transform(), size, position, Palette::panel, corner);
    engine::Transform& c = card.transform();

    // Keeps at least 12 free above and below: a card 80 high gets a mark of 56, and from 96 up it
    // stays at 72. Half of this as corner radius makes the panel round.
    const float markSize = std::min(72.0f, size.y - 24);
    const float markX = -size.x * 0.5f + 24 + markSize * 0.5f;
    engine::GameObject& mark =
        UiKit::Panel("Mark", c, {markSize, markSize}, {markX, 0}, Palette::accent, markSize * 0.5f);
    engine::GameObject& bulb = UiKit::Node("Bulb", &mark.transform());
    UiKit::Rect(bulb).SetSizeDelta({markSize * 2 / 3, markSize * 2 / 3});
    engine::Image& bulbImage = bulb.AddComponent<engine::Image>();
    bulbImage.sprite = BulbSprite();
    bulbImage.color = Palette::panel;
    // The picture is decoration and should not catch presses.
    bulbImage.raycastTarget = false;
    // The mark blinks as the hint appears, so the eye finds it.
    mark.AddComponent<BlinkOnEnable>().onColor = Palette::accent;
    // Same colour with zero alpha: BlinkOnEnable mixes all four channels, so its default white
    // would tint the mark as it fades.
    mark.GetComponent<BlinkOnEnable>()->offColor = {Palette::accent.r, Palette::accent.g, Palette::accent.b,
                                                    0};

    const float okX = size.x * 0.5f - margin - kOkWidth * 0.5f;
    const float textLeft = markX + markSize * 0.5f + 24;
    const float textRight = okX - kOkWidth * 0.5f - 16;
    // For a card 800 wide with a mark of 72 and a margin of 24, the mark sits at -340 and the
    // button at 306, so the text runs from -280 to 220: 500 wide, centred on -30. A very narrow
    // card would make this width negative.
    const engine::Vector2 textSize{textRight - textLeft, std::min(160.0f, size.y - 12)};
    engine::Text& text = UiKit::Phrase("Text", c, textSize, {(textLeft + textRight) * 0.5f, 0}, phraseKey, 26,
                                       engine::TextAnchor::MiddleLeft);
    UiLook::FitText(text, 16, 26);

    engine::Button& ok =
        UiKit::Button("OkButton", c, {kOkWidth, UiLook::touchHeight}, {okX, 0}, TextKeys::uiOk);
    ok.gameObject().AddComponent<PlayBeep>();
    engine::Ref<OneTimePopup> owner(group);
    engine::Ref<PlayBeep> beep(ok.gameObject().GetComponent<PlayBeep>());
    // Both references are tested at the press, since the group or the beep may be gone by then.
    ok.onClick.AddListener([owner, beep] {
        if (beep) beep->Beep();
        if (owner) owner->DismissCurrent();
    });

    PopupData data;
    // Copied into a string of its own, because the view's text need not outlive this call.
    data.key = std::string(prefKey);
    data.popup = &card;
    group.popups.push_back(std::move(data));
    return card;
}

}  // namespace HintLayout
