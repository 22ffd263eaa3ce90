#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle: its lower-left corner (`x`, `y`) and its size, in canvas units or in screen
// pixels (which, like Input's positions, count from the bottom-left corner of the window, y growing upward).
struct UiRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    UiRect() = default;
    UiRect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static UiRect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }

    // Edges count as inside, so a press on the border of a button still hits it.
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool Overlaps(const UiRect& o) const {
        return o.x < x + width && o.x + o.width > x && o.y < y + height && o.y + o.height > y;
    }
    UiRect Intersect(const UiRect& o) const {
        Vector2 lo = glm::max(min(), o.min());
        Vector2 hi = glm::min(max(), o.max());
        hi = glm::max(hi, lo);
        return MinMax(lo, hi);
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace engine
