#pragma once

// The menus' pictures, drawn in code from flat shapes: a round badge per lesson, side views of the three
// sailboats for the boat chooser, the page dots and the sea behind the main menu.

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

namespace MenuArt {

namespace Colors {
inline constexpr engine::Color seaDeep{0.03f, 0.16f, 0.30f, 1};
inline constexpr engine::Color seaMid{0.05f, 0.26f, 0.42f, 1};
inline constexpr engine::Color seaLight{0.10f, 0.42f, 0.58f, 1};
inline constexpr engine::Color foam{0.80f, 0.92f, 0.97f, 1};
inline constexpr engine::Color sail{0.98f, 0.96f, 0.90f, 1};
inline constexpr engine::Color hull{0.12f, 0.22f, 0.45f, 1};
inline constexpr engine::Color gold{0.98f, 0.78f, 0.36f, 1};
inline constexpr engine::Color redHull{0.90f, 0.26f, 0.22f, 1};
inline constexpr engine::Color card{0.07f, 0.17f, 0.29f, 1};
}  // namespace Colors

// A picture of `size` at `position` in its parent, not catching the pointer.
engine::Image& Picture(std::string name, engine::Transform& parent, engine::Vector2 size,
                       engine::Vector2 position, engine::SpritePtr sprite, engine::Color color,
                       float rotation = 0);

// The round badge of a lesson, by its scene name; an unknown lesson gets a compass rose.
engine::GameObject& LessonBadge(std::string_view sceneName, engine::Transform& parent, float size,
                                engine::Vector2 position);
// The awards badge: a golden cup on a round plate.
engine::GameObject& AwardsBadge(engine::Transform& parent, float size, engine::Vector2 position);
// A sailboat seen from the side on a little wave, by its template name.
engine::GameObject& BoatSideView(std::string_view templateName, engine::Transform& parent,
                                 engine::Vector2 size, engine::Vector2 position);

// Page dots: a ring for the other pages, a filled disc for the shown one.
engine::SpritePtr DotOff();
engine::SpritePtr DotOn();

// The sea and sky behind the main menu, filling `parent`; the title screen has the sun in it too.
void SeaBackdrop(engine::Transform& parent, bool withSun = false);

}  // namespace MenuArt
