/*
 * Draws the menus' pictures from polygons and simple sprites: lesson and award badges, side views
 * of boats, page dots and a sea backdrop. Shape functions return sprites outlined in a unit
 * square, and the art functions place them through Picture, with sizes and positions as fractions
 * of the badge or view, so a drawing scales with its box. Within a drawing, pieces are added from
 * back to front, so the order of the calls is part of the picture. Sprites kept in function
 * statics are built once and shared by the pictures that use them.
 */
#include "game/ui/menus/MenuArt.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/TackLook.h"
#include "game/ui/UiKit.h"
#include "game/ui/UiLook.h"
#include "game/ui/hud/SailingHud.h"

namespace MenuArt {

namespace {

using engine::Sprite;
using engine::SpritePtr;
using engine::Vector2;
using Polygon = std::vector<Vector2>;

// A ring as quads round the centre of the unit square.
std::vector<Polygon> Ring(float inner, float outer, int segments) {
    std::vector<Polygon> ring;
    for (int i = 0; i < segments; ++i) {
        // Each quad starts at the angle where the one before ended, so neighbours share an edge
        // and the ring has no gaps. With 40 segments a step is 9 degrees.
        const float a0 = 2 * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2 * engine::Mathf::PI * static_cast<float>(i + 1) / static_cast<float>(segments);
        auto at = [](float r, float a) { return Vector2{0.5f + r * std::cos(a), 0.5f + r * std::sin(a)}; };
        ring.push_back({at(inner, a0), at(outer, a0), at(outer, a1), at(inner, a1)});
    }
    return ring;
}

SpritePtr Shape(const char* name, std::vector<Polygon> pieces) {
    return Sprite::FromPolygons(name, std::move(pieces));
}

// A mainsail: luff up the mast on the left, foot along the boom, leech curving from head to clew.
SpritePtr Mainsail() {
    // Points are fractions of the sprite's box, x to the right and y up, so Picture's size sets
    // the proportions: at 0.28 by 0.44 of a badge the sail comes out taller than wide.
    static const SpritePtr sprite =
        Shape("Mainsail", {{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.78f, 0.34f}, {0.46f, 0.70f}, {0.0f, 1.0f}}});
    return sprite;
}

SpritePtr Jib() {
    static const SpritePtr sprite = Shape("Jib", {{{1.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}}});
    return sprite;
}

SpritePtr MonohullSide() {
    static const SpritePtr sprite =
        Shape("MonohullSide",
              {{{0.0f, 1.0f}, {1.0f, 1.0f}, {0.88f, 0.30f}, {0.70f, 0.0f}, {0.12f, 0.0f}, {0.02f, 0.55f}}});
    return sprite;
}

SpritePtr Wave() {
    // Three crests along a band.
    static const SpritePtr sprite = [] {
        std::vector<Polygon> pieces;
        pieces.push_back({{0, 0}, {1, 0}, {1, 0.45f}, {0, 0.45f}});
        for (int i = 0; i < 3; ++i) {
            const float x = static_cast<float>(i) / 3.0f;
            // Each crest is a third of the width at its base and narrows to 0.11 at the top; the
            // second one runs from 0.33 to 0.67, with its top from 0.44 to 0.55.
            pieces.push_back({{x, 0.45f}, {x + 1.0f / 3.0f, 0.45f}, {x + 0.22f, 1.0f}, {x + 0.11f, 1.0f}});
        }
        return Shape("Wave", std::move(pieces));
    }();
    return sprite;
}

SpritePtr Wedge() {
    // The tip is at the bottom centre and the wide side at the top. In PointsOfSailArt the tip
    // lands 0.02 of the badge's size above its centre, so the wedge opens upward from the boat.
    static const SpritePtr sprite = Shape("NoGoWedge", {{{0.5f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}}});
    return sprite;
}

SpritePtr Rose() {
    static const SpritePtr sprite =
        Shape("Rose", {{{0.5f, 1.0f}, {0.58f, 0.58f}, {0.5f, 0.5f}, {0.42f, 0.58f}},
                       {{0.5f, 0.0f}, {0.42f, 0.42f}, {0.5f, 0.5f}, {0.58f, 0.42f}},
                       {{1.0f, 0.5f}, {0.58f, 0.42f}, {0.5f, 0.5f}, {0.58f, 0.58f}},
                       {{0.0f, 0.5f}, {0.42f, 0.58f}, {0.5f, 0.5f}, {0.42f, 0.42f}}});
    return sprite;
}

engine::GameObject& Plate(const char* name, engine::Transform& parent, float size, Vector2 position) {
    engine::GameObject& badge = UiKit::Node(name, &parent);
    engine::RectTransform& rect = UiKit::Rect(badge);
    rect.SetSizeDelta({size, size});
    rect.SetAnchoredPosition(position);
    // The smaller plate covers the rim's middle and leaves 4% of the size showing all round: at
    // size 130 the plate is 119.6 and the visible rim 5.2 wide.
    Picture("Rim", badge.transform(), {size, size}, {0, 0}, Sprite::Circle("BadgeRim"), Colors::seaLight);
    Picture("Plate", badge.transform(), {size * 0.92f, size * 0.92f}, {0, 0}, Sprite::Circle("BadgePlate"),
            Colors::seaDeep);
    return badge;
}

void PointsOfSailArt(engine::Transform& badge, float s) {
    Picture("NoGo", badge, {s * 0.42f, s * 0.36f}, {0, s * 0.2f}, Wedge(), {0.90f, 0.30f, 0.26f, 0.55f});
    Picture("Ring", badge, {s * 0.78f, s * 0.78f}, {0, 0}, Shape("PickerRing", Ring(0.47f, 0.5f, 40)),
            {1, 1, 1, 0.35f});
    for (int i = 0; i < 10; ++i) {
        // Degrees clockwise from the top, where the wind arrow is. Entries 1 to 4 lie on the right
        // half and 6 to 9 on the left; 0 and 5 lie on the wind's axis.
        static const float headings[10] = {0, 45, 60, 90, 135, 180, 225, 270, 300, 315};
        const float a = headings[i] * engine::Mathf::Deg2Rad;
        // Port red cans and starboard green cones, as the buoys are: the shape tells the tack as well.
        const bool ahead = i == 0 || i == 5;
        const engine::Color c = ahead ? Colors::foam : (i < 5 ? TackLook::port : TackLook::starboard);
        const SpritePtr mark = ahead   ? Sprite::Circle("ZoneDot")
                               : i < 5 ? Sprite::RoundedRect(1)
                                       : Sprite::Triangle(Sprite::Direction::Up);
        // Sine gives x and cosine y because the headings start at the top: 90 lands at 0.39 of the
        // size to the right, level with the centre. The radius of 0.39 is half the ring's 0.78, so
        // the marks sit on its outer edge.
        Picture("Zone" + std::to_string(i), badge, {s * 0.09f, s * 0.09f},
                {std::sin(a) * s * 0.39f, std::cos(a) * s * 0.39f}, mark, c);
    }
    Picture("Wind", badge, {s * 0.12f, s * 0.16f}, {0, s * 0.36f}, Sprite::Arrow(Sprite::Direction::Down),
            Colors::gold);
    // A boat close hauled on port tack, bow up and to the right.
    Picture("Boat", badge, {s * 0.16f, s * 0.36f}, {0, 0}, BoatIcon("DaySailor"), Colors::sail, -45);
}

void FreeSailingArt(engine::Transform& badge, float s) {
    Picture("Sun", badge, {s * 0.2f, s * 0.2f}, {s * 0.2f, s * 0.22f}, Sprite::Circle("Sun"), Colors::gold);
    Picture("Main", badge, {s * 0.28f, s * 0.44f}, {-s * 0.02f, s * 0.08f}, Mainsail(), Colors::sail);
    Picture("Jib", badge, {s * 0.16f, s * 0.34f}, {-s * 0.16f, s * 0.03f}, Jib(), {0.86f, 0.90f, 0.95f, 1});
    Picture("Hull", badge, {s * 0.5f, s * 0.1f}, {-s * 0.03f, -s * 0.2f}, MonohullSide(), Colors::redHull);
    // Added last, so the water covers the hull's lower edge: the hull reaches down to -0.25 of the
    // size and the wave up to -0.22.
    Picture("Wave", badge, {s * 0.72f, s * 0.1f}, {0, -s * 0.27f}, Wave(), Colors::seaLight);
}

void CompassArt(engine::Transform& badge, float s) {
    Picture("Rose", badge, {s * 0.7f, s * 0.7f}, {0, 0}, Rose(), Colors::foam);
    Picture("North", badge, {s * 0.14f, s * 0.14f}, {0, s * 0.3f}, Sprite::Triangle(Sprite::Direction::Up),
            Colors::gold);
}

}  // namespace

engine::Image& Picture(std::string name, engine::Transform& parent, Vector2 size, Vector2 position,
                       SpritePtr sprite, engine::Color color, float rotation) {
    engine::GameObject& object = UiKit::Node(std::move(name), &parent);
    engine::RectTransform& rect = UiKit::Rect(object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    if (rotation != 0) rect.SetLocalEulerAngles({0, 0, rotation});
    engine::Image& image = object.AddComponent<engine::Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    // Pictures ignore the pointer, so an icon on a button doesn't take the tap meant for the
    // button.
    image.raycastTarget = false;
    return image;
}

engine::GameObject& LessonBadge(std::string_view sceneName, engine::Transform& parent, float size,
                                Vector2 position) {
    engine::GameObject& badge = Plate("Badge", parent, size, position);
    // A scene name other than the two tested gets the compass, so a new lesson has a badge without
    // a change here.
    if (sceneName == "POS")
        PointsOfSailArt(badge.transform(), size);
    else if (sceneName == "FreeSail")
        FreeSailingArt(badge.transform(), size);
    else
        CompassArt(badge.transform(), size);
    return badge;
}

engine::GameObject& AwardsBadge(engine::Transform& parent, float size, Vector2 position) {
    engine::GameObject& badge = Plate("Badge", parent, size, position);
    Picture("Cup", badge.transform(), {size * 0.5f, size * 0.5f}, {0, -size * 0.02f}, UiLook::TrophySprite(),
            Colors::gold);
    for (int i = 0; i < 3; ++i) {
        // Gives -0.2, 0 and 0.2 of the size for the three stars; the middle one sits 0.04 higher,
        // which makes an arc.
        const float x = (static_cast<float>(i) - 1) * size * 0.2f;
        Picture("Star" + std::to_string(i), badge.transform(), {size * 0.14f, size * 0.14f},
                {x, size * (i == 1 ? 0.34f : 0.3f)}, UiLook::StarSprite(), Colors::foam);
    }
    return badge;
}

engine::GameObject& BoatSideView(std::string_view type, engine::Transform& parent, Vector2 size,
                                 Vector2 position) {
    engine::GameObject& view = UiKit::Node("BoatView", &parent);
    engine::RectTransform& rect = UiKit::Rect(view);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    engine::Transform& t = view.transform();
    const float w = size.x, h = size.y;
    // Here the wave comes first, so the hull is drawn over it, the other way round from
    // FreeSailingArt.
    Picture("Wave", t, {w, h * 0.12f}, {0, -h * 0.42f}, Wave(), Colors::seaLight);
    if (type == "Catamaran") {
        Picture("Main", t, {w * 0.42f, h * 0.66f}, {-w * 0.02f, h * 0.1f}, Mainsail(), Colors::sail);
        Picture("Jib", t, {w * 0.22f, h * 0.46f}, {-w * 0.24f, h * 0.0f}, Jib(), {0.86f, 0.90f, 0.95f, 1});
        Picture("Beam", t, {w * 0.7f, h * 0.04f}, {0, -h * 0.24f}, Sprite::RoundedRect(2), Colors::foam);
        Picture("HullFar", t, {w * 0.62f, h * 0.1f}, {w * 0.04f, -h * 0.3f}, MonohullSide(),
                {0.70f, 0.18f, 0.16f, 1});
        Picture("Hull", t, {w * 0.7f, h * 0.11f}, {0, -h * 0.33f}, MonohullSide(), Colors::redHull);
    } else if (type == "CruisingMonohull") {
        Picture("Main", t, {w * 0.36f, h * 0.72f}, {w * 0.04f, h * 0.1f}, Mainsail(), Colors::sail);
        Picture("Jib", t, {w * 0.3f, h * 0.62f}, {-w * 0.16f, h * 0.05f}, Jib(), {0.86f, 0.90f, 0.95f, 1});
        Picture("Cabin", t, {w * 0.3f, h * 0.07f}, {w * 0.12f, -h * 0.23f}, Sprite::RoundedRect(6),
                Colors::foam);
        Picture("Hull", t, {w * 0.86f, h * 0.16f}, {0, -h * 0.33f}, MonohullSide(), Colors::hull);
    } else {
        // A type other than the two named above is drawn as this small single hull with a stripe.
        Picture("Main", t, {w * 0.34f, h * 0.6f}, {w * 0.02f, h * 0.06f}, Mainsail(), Colors::sail);
        Picture("Jib", t, {w * 0.2f, h * 0.44f}, {-w * 0.17f, h * 0.0f}, Jib(), {0.86f, 0.90f, 0.95f, 1});
        Picture("Hull", t, {w * 0.6f, h * 0.12f}, {0, -h * 0.3f}, MonohullSide(), Colors::sail);
        Picture("Stripe", t, {w * 0.58f, h * 0.025f}, {0, -h * 0.265f}, Sprite::RoundedRect(2), Colors::hull);
    }
    return view;
}

SpritePtr DotOff() {
    // The open ring sets it apart from DotOn's full disc by shape alone.
    static const SpritePtr sprite = Shape("PageDotOff", Ring(0.32f, 0.5f, 24));
    return sprite;
}

SpritePtr DotOn() {
    static const SpritePtr sprite = Sprite::Circle("PageDotOn");
    return sprite;
}

void SeaBackdrop(engine::Transform& parent, bool withSun) {
    UiKit::Cover("Sky", parent, Colors::seaDeep).GetComponent<engine::Image>()->raycastTarget = false;
    // Bands of sea growing lighter toward the bottom, stretched across the screen.
    const struct {
        const char* name;
        float height;
        engine::Color color;
    } bands[] = {{"SeaFar", 0.44f, Colors::seaMid}, {"SeaNear", 0.22f, {0.06f, 0.32f, 0.48f, 1}}};
    for (const auto& band : bands) {
        engine::GameObject& object = UiKit::Node(band.name, &parent);
        engine::RectTransform& rect = UiKit::Rect(object);
        // Anchored to the full width and from the bottom up to the band's height, with a zero size
        // delta, the band follows any screen size. SeaNear covers the lower half of SeaFar, so it
        // must come after it.
        rect.SetAnchors({0, 0}, {1, band.height});
        rect.SetSizeDelta({0, 0});
        engine::Image& image = object.AddComponent<engine::Image>();
        image.color = band.color;
        image.raycastTarget = false;
    }
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& crest = UiKit::Node("Crests" + std::to_string(i), &parent);
        engine::RectTransform& rect = UiKit::Rect(crest);
        // Gives 0.44, 0.33 and 0.22: the first row lies on SeaFar's top edge and the last on
        // SeaNear's.
        const float y = 0.44f - 0.11f * static_cast<float>(i);
        rect.SetAnchors({0, y}, {1, y});
        rect.SetPivot({0.5f, 0});
        rect.SetSizeDelta({0, 14});
        // Each row is moved 40 further to the right than the one above, so the crests don't line
        // up in columns.
        rect.SetAnchoredPosition({static_cast<float>(i) * 40.0f, -4});
        engine::Image& image = crest.AddComponent<engine::Image>();
        // A static inside the loop: built on the first pass and shared by all three rows and by
        // later backdrops.
        static const SpritePtr crests = [] {
            std::vector<Polygon> pieces;
            for (int k = 0; k < 24; ++k) {
                const float x = static_cast<float>(k) / 24.0f;
                pieces.push_back({{x, 0}, {x + 1.0f / 24.0f, 0}, {x + 0.5f / 24.0f, 1}});
            }
            return Shape("Crests", std::move(pieces));
        }();
        image.sprite = crests;
        image.color = {0.55f, 0.78f, 0.90f, 0.18f - 0.04f * static_cast<float>(i)};
        image.raycastTarget = false;
    }
    if (withSun) {
        engine::Image& sun =
            Picture("Sun", parent, {120, 120}, {0, 0}, Sprite::Circle("Sun"), {0.98f, 0.82f, 0.45f, 0.9f});
        // Picture was given a zero offset, so moving both anchors to one point puts the sun there
        // on any screen shape.
        UiKit::Rect(sun.gameObject()).SetAnchors({0.84f, 0.6f}, {0.84f, 0.6f});
    }
    // Far-off boats on the horizon.
    const struct {
        float x;
        float scale;
    } boats[] = {{0.12f, 1.0f}, {0.3f, 0.7f}, {0.68f, 0.85f}};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& boat = UiKit::Node("FarBoat" + std::to_string(i), &parent);
        engine::RectTransform& rect = UiKit::Rect(boat);
        rect.SetAnchors({boats[i].x, 0.44f}, {boats[i].x, 0.44f});
        // The pivot at the bottom edge stands the boat's box on the horizon line at 0.44, whatever
        // its scale; a scale of 0.7 makes the box 32.2 on a side.
        rect.SetPivot({0.5f, 0});
        const float s = 46 * boats[i].scale;
        rect.SetSizeDelta({s, s});
        Picture("Sail", boat.transform(), {s * 0.45f, s * 0.8f}, {0, s * 0.08f}, Mainsail(),
                {0.9f, 0.92f, 0.95f, 0.55f});
        Picture("Hull", boat.transform(), {s * 0.8f, s * 0.14f}, {0, -s * 0.4f}, MonohullSide(),
                {0.9f, 0.92f, 0.95f, 0.45f});
    }
}

}  // namespace MenuArt
