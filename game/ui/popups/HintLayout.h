#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}
class OneTimePopup;

// The game's standard one-time hint: a card with a light-bulb mark, the hint's phrase and an "OK" button
// that dismisses it. AddHint builds the card under the group's object at `position` (from the centre of the
// group's rectangle) and appends it to the group under its preference key.
//
// A card no higher than a touch target is a strip for a crowded screen: its "OK" button fills the strip's
// right end, and the mark and the text shrink to the strip's height.
namespace HintLayout {

inline constexpr engine::Vector2 cardSize{720, 200};

engine::GameObject& AddHint(OneTimePopup& group, std::string_view prefKey, std::string_view phraseKey,
                            engine::Vector2 position = {0, -190}, engine::Vector2 size = cardSize);

}  // namespace HintLayout
