#pragma once

// The pieces the lesson panels, award notices and hints add to UiKit's look: touch-sized buttons, rows that
// close up around hidden items, badges, stars and hint cards.

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"
#include "game/localization/PhraseFormat.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace UiLook {

using ::FillPhrase;

// The height of every button a learner taps in these panels, in canvas units. The overlay's canvas maps
// its 1280 x 720 layout onto a 2340 x 1080 phone at about 1.65 pixels a unit, so 88 units are 145 pixels:
// 9 mm at the 410 pixels per inch of such a phone.
inline constexpr float touchHeight = 88;

// How far the overlay's pause button has its centre from the top and the right edge of the safe area; the
// main menu's top bar centres its buttons on the same line, so the row reads as one.
inline constexpr float overlayButtonCentreFromTop = 62;

// No text the learner reads is drawn smaller than this, in canvas units of the 1280 x 720 layout.
inline constexpr int minTextSize = 16;

// Lets a text shrink between the two sizes until it fits its rectangle (long German words); never below
// minTextSize.
void FitText(engine::Text& text, int minSize, int maxSize);

// Arranges the object's active children side by side, centred, each at its own size, `spacing` apart.
void CentredRow(engine::GameObject& row, float spacing);
// The same, top to bottom.
void CentredColumn(engine::GameObject& column, float spacing);

// A rounded golden pill with a dark bold phrase: "New personal best!".
engine::GameObject& Badge(std::string name, engine::Transform& parent, engine::Vector2 size,
                          engine::Vector2 position, std::string_view key);

// A five-pointed star, drawn as convex pieces.
engine::SpritePtr StarSprite();
// A trophy cup, for the award and congratulations panels.
engine::SpritePtr TrophySprite();
// Four corner marks pointing outward (switch to full screen) or inward (back to a window).
engine::SpritePtr FullScreenSprite(bool pointingOut);

}  // namespace UiLook
