#include "game/ui/popups/HintLayout.h"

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

constexpr engine::Vector2 kCardSize{720, 200};

engine::SpritePtr BulbSprite() {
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
                            engine::Vector2 position) {
    // The parts wake once all of them are wired.
    engine::BuildScope scope;
    const std::string name = "Hint_" + std::string(prefKey);
    engine::GameObject& card = UiKit::Panel(name, group.transform(), kCardSize, position, Palette::panel, 22);
    engine::Transform& c = card.transform();

    engine::GameObject& mark =
        UiKit::Panel("Mark", c, {72, 72}, {-kCardSize.x * 0.5f + 60, 0}, Palette::accent, 36);
    engine::GameObject& bulb = UiKit::Node("Bulb", &mark.transform());
    UiKit::Rect(bulb).SetSizeDelta({48, 48});
    engine::Image& bulbImage = bulb.AddComponent<engine::Image>();
    bulbImage.sprite = BulbSprite();
    bulbImage.color = Palette::panel;
    bulbImage.raycastTarget = false;
    // The mark blinks as the hint appears, so the eye finds it.
    mark.AddComponent<BlinkOnEnable>().onColor = Palette::accent;
    mark.GetComponent<BlinkOnEnable>()->offColor = {Palette::accent.r, Palette::accent.g, Palette::accent.b,
                                                    0};

    engine::Text& text =
        UiKit::Phrase("Text", c, {420, 160}, {-20, 0}, phraseKey, 26, engine::TextAnchor::MiddleLeft);
    UiLook::FitText(text, 16, 26);

    engine::Button& ok = UiKit::Button("OkButton", c, {140, UiLook::touchHeight},
                                       {kCardSize.x * 0.5f - 94, 0}, TextKeys::uiOk);
    ok.gameObject().AddComponent<PlayBeep>();
    engine::Ref<OneTimePopup> owner(group);
    engine::Ref<PlayBeep> beep(ok.gameObject().GetComponent<PlayBeep>());
    ok.onClick.AddListener([owner, beep] {
        if (beep) beep->Beep();
        if (owner) owner->DismissCurrent();
    });

    PopupData data;
    data.key = std::string(prefKey);
    data.popup = &card;
    group.popups.push_back(std::move(data));
    return card;
}

}  // namespace HintLayout
