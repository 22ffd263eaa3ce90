/*
 * Holds the finer points of the look on top of UiKit: texts that shrink to fit, centred rows and
 * columns, the badge, and pictures drawn from polygons. The layout helpers change an object the
 * caller already has, while Badge creates a new one. Each picture is put together from convex
 * pieces in a unit square with y upward, built on first use and kept in a function static, so
 * later calls share the same sprite.
 */
#include "game/ui/UiLook.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/UiKit.h"

namespace UiLook {

namespace {

// Takes the common base of both group types, so rows and columns behave alike. With control and
// expansion off, children keep the sizes they were given and sit packed around the centre;
// otherwise the group would resize them or spread them out.
void Arrange(engine::HorizontalOrVerticalLayoutGroup& group, float spacing) {
    group.spacing = spacing;
    group.childAlignment = engine::TextAnchor::MiddleCenter;
    group.childControlWidth = false;
    group.childControlHeight = false;
    group.childForceExpandWidth = false;
    group.childForceExpandHeight = false;
}

}  // namespace

// Both limits are raised to minTextSize when they fall below it, so no caller can ask for smaller
// text. minSize should not exceed maxSize, as the two are not compared with each other.
void FitText(engine::Text& text, int minSize, int maxSize) {
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = std::max(minSize, minTextSize);
    text.resizeTextMaxSize = std::max(maxSize, minTextSize);
    text.fontSize = text.resizeTextMaxSize;
}

// Adds a new layout group on each call, so call it once per object.
void CentredRow(engine::GameObject& row, float spacing) {
    Arrange(row.AddComponent<engine::HorizontalLayoutGroup>(), spacing);
}

void CentredColumn(engine::GameObject& column, float spacing) {
    Arrange(column.AddComponent<engine::VerticalLayoutGroup>(), spacing);
}

engine::GameObject& Badge(std::string name, engine::Transform& parent, engine::Vector2 size,
                          engine::Vector2 position, std::string_view key) {
    engine::GameObject& badge =
        UiKit::Panel(std::move(name), parent, size, position, UiKit::Palette::accent, size.y * 0.5f);
    engine::Text& label = UiKit::Phrase("Label", badge.transform(), size, {0, 0}, key, 24,
                                        engine::TextAnchor::MiddleCenter, UiKit::Palette::panel);
    label.fontStyle = engine::FontStyle::Bold;
    FitText(label, 16, 24);
    UiKit::Rect(label.gameObject()).Stretch();
    // Insets the text by 16 on each side, clear of the round ends: a badge 320 wide leaves 288 for
    // it. This has to follow Stretch, which sets the rectangle anew.
    UiKit::Rect(label.gameObject()).SetOffsetMin({16, 0});
    UiKit::Rect(label.gameObject()).SetOffsetMax({-16, 0});
    return badge;
}

engine::SpritePtr StarSprite() {
    static const engine::SpritePtr star = [] {
        // Five outer points and five inner corners around the centre; the inner pentagon is one convex
        // piece and each point a triangle on one of its edges.
        const float outer = 0.5f, inner = 0.2f;
        std::vector<engine::Vector2> tips, corners;
        for (int i = 0; i < 5; ++i) {
            // Starts at 90 degrees so that the first tip points straight up, at {0.5, 1}, and goes
            // round counter-clockwise. Each inner corner lies 36 degrees past its tip, halfway to
            // the next one.
            const float a = engine::Mathf::Deg2Rad * (90.0f + 72.0f * static_cast<float>(i));
            const float b = a + engine::Mathf::Deg2Rad * 36.0f;
            tips.push_back({0.5f + outer * std::cos(a), 0.5f + outer * std::sin(a)});
            corners.push_back({0.5f + inner * std::cos(b), 0.5f + inner * std::sin(b)});
        }
        std::vector<std::vector<engine::Vector2>> pieces{corners};
        // Tip i stands between corners i - 1 and i; adding 4 modulo 5 steps back by one without
        // going negative. Tip 0 at 90 degrees thus joins corner 4 at 54 and corner 0 at 126.
        for (int i = 0; i < 5; ++i) pieces.push_back({corners[(i + 4) % 5], tips[i], corners[i]});
        return engine::Sprite::FromPolygons("Star", std::move(pieces));
    }();
    return star;
}

engine::SpritePtr TrophySprite() {
    // The stem meets the cup at y 0.48 and the foot at 0.22, so those edges must be moved
    // together.
    static const engine::SpritePtr trophy = engine::Sprite::FromPolygons(
        "Trophy",
        {
            // the cup
            {{0.22f, 0.95f}, {0.78f, 0.95f}, {0.74f, 0.62f}, {0.62f, 0.48f}, {0.38f, 0.48f}, {0.26f, 0.62f}},
            // the handles
            {{0.08f, 0.90f}, {0.22f, 0.90f}, {0.25f, 0.70f}, {0.14f, 0.74f}},
            {{0.78f, 0.90f}, {0.92f, 0.90f}, {0.86f, 0.74f}, {0.75f, 0.70f}},
            // the stem and the foot
            {{0.44f, 0.48f}, {0.56f, 0.48f}, {0.56f, 0.22f}, {0.44f, 0.22f}},
            {{0.26f, 0.22f}, {0.74f, 0.22f}, {0.78f, 0.05f}, {0.22f, 0.05f}},
        });
    return trophy;
}

engine::SpritePtr FullScreenSprite(bool pointingOut) {
    // In each corner an L of two bars. Pointing out, the L's elbow sits in the corner of the square;
    // pointing in, it sits a third of the way in and its arms reach out toward the edges.
    auto build = [](bool out) {
        const float elbow = out ? 0.08f : 0.38f, arm = 0.30f, bar = 0.09f;
        // The arms run away from the corner when pointing out, from 0.08 to 0.38, and back toward
        // it when pointing in, from 0.38 to 0.08. The bar's thickness is laid off in the same
        // direction, giving an inner edge of 0.17 or 0.29.
        const float tip = out ? elbow + arm : elbow - arm;
        const float inner = out ? elbow + bar : elbow - bar;
        std::vector<std::vector<engine::Vector2>> pieces;
        for (bool right : {false, true}) {
            for (bool top : {false, true}) {
                // Points are written for the bottom left corner and mirrored into the other three.
                auto at = [right, top](float x, float y) {
                    return engine::Vector2{right ? 1 - x : x, top ? 1 - y : y};
                };
                pieces.push_back({at(elbow, elbow), at(tip, elbow), at(tip, inner), at(elbow, inner)});
                // Starts at the inner edge of the first bar, so the two meet at the elbow without
                // overlapping.
                pieces.push_back({at(elbow, inner), at(inner, inner), at(inner, tip), at(elbow, tip)});
            }
        }
        return engine::Sprite::FromPolygons(out ? "FullScreenOut" : "FullScreenIn", std::move(pieces));
    };
    static const engine::SpritePtr out = build(true);
    static const engine::SpritePtr in = build(false);
    return pointingOut ? out : in;
}

}  // namespace UiLook
