/*
 * Turns the compass pointer and names the heading from the yaw of the player's boat. LateUpdate
 * takes that yaw plus degreesOffset as the heading, rotates the indicator Awake settled on, and
 * has the heading's letters looked up as a phrase for the label. With no boat present, the pointer
 * and label keep what they last showed.
 */
#include "game/ui/hud/UICompass.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextKeys.h"
#include "game/sailing/PlayerBoat.h"

namespace Quat = engine::Quat;

std::string_view UICompass::HeadingName(float heading) {
    const float h = engine::Mathf::Repeat(heading, 359.999f);
    // Tested in this order with inclusive bounds, so a boundary value takes the earlier name.
    if (h <= 22.5f || h >= 338.5f) return "N";
    if (h <= 67.5f) return "NE";
    if (h <= 112.5f) return "E";
    if (h <= 157.5f) return "SE";
    if (h <= 202.5f) return "S";
    if (h <= 247.5f) return "SW";
    if (h <= 292.5f) return "W";
    return "NW";
}

std::string UICompass::LocalizedHeadingName(float heading) {
    // The letters must match HeadingName's results exactly, since the lookup below compares them.
    static const std::pair<std::string_view, std::string_view> keys[] = {
        {"N", TextKeys::compassN},   {"NE", TextKeys::compassNE}, {"E", TextKeys::compassE},
        {"SE", TextKeys::compassSE}, {"S", TextKeys::compassS},   {"SW", TextKeys::compassSW},
        {"W", TextKeys::compassW},   {"NW", TextKeys::compassNW},
    };
    const std::string_view name = HeadingName(heading);
    for (const auto& [letters, key] : keys) {
        if (letters != name) continue;
        // A language file without the letters shows the English ones.
        std::string phrase = LocalizationManager::GetPhrase(key);
        return phrase.empty() ? std::string(name) : phrase;
    }
    return std::string(name);
}

void UICompass::Awake() {
    if (!childedCompassIndicator && transform().childCount() > 0)
        childedCompassIndicator = transform().GetChild(0);
}

void UICompass::LateUpdate() {
    PlayerBoat* boat = PlayerBoat::instance();
    if (!boat) return;
    // The sum is stored unwrapped: a yaw of 350 with an offset of 20 gives 370, which HeadingName
    // wraps to about 10 and names N.
    _heading = boat->transform().eulerAngles().y + degreesOffset;
    // Positive z turns counter-clockwise on screen, so the sign is flipped: a heading of 90 turns
    // the pointer a quarter turn clockwise.
    if (engine::Transform* dial = childedCompassIndicator.get())
        dial->SetLocalRotation(Quat::Euler(0, 0, -_heading));
    if (engine::Text* text = headingText.get()) text->text = LocalizedHeadingName(_heading);
}

void UICompass::Inspect(engine::Inspector& out) const {
    out.Field("heading", engine::Mathf::Repeat(_heading, 359.999f));
    out.Field("headingText", headingText ? headingText->text : std::string());
    out.Field("degreesOffset", degreesOffset);
}
