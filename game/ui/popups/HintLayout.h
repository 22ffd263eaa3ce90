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
namespace HintLayout {

engine::GameObject& AddHint(OneTimePopup& group, std::string_view prefKey, std::string_view phraseKey,
                            engine::Vector2 position = {0, -190});

}  // namespace HintLayout
