#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A picture an Image shows. Most of the game's pictures are shapes our code draws (rounded panels, dots,
// arrows, icons made of polygons); a sprite can also name an image the renderer holds (a rendered icon, a
// certificate) and show part of it through `uvRect`.
struct Sprite {
    enum class Shape { Rectangle, RoundedRectangle, Circle, Triangle, Arrow, Polygons };
    enum class Direction { Up, Down, Left, Right };

    std::string name;
    Shape shape = Shape::Rectangle;
    float cornerRadius = 8;               // canvas units, for RoundedRectangle
    Direction direction = Direction::Up;  // where a Triangle or Arrow points
    // For Polygons: convex outlines in the unit square (0,0 lower-left to 1,1 upper-right), stretched over
    // the image's rectangle. A concave icon is several convex pieces.
    std::vector<std::vector<Vector2>> polygons;
    uint32_t imageId = 0;        // a renderer image; 0 draws flat colour
    Vector4 uvRect{0, 0, 1, 1};  // u, v, width, height of the part shown (v = 0 at the image's top)
    Vector2 nativeSize{0, 0};    // size in canvas units for SetNativeSize and layout; 0 for none

    static std::shared_ptr<const Sprite> RoundedRect(float radius, std::string name = "RoundedRect");
    static std::shared_ptr<const Sprite> Circle(std::string name = "Circle");
    static std::shared_ptr<const Sprite> Triangle(Direction direction, std::string name = "Triangle");
    static std::shared_ptr<const Sprite> Arrow(Direction direction, std::string name = "Arrow");
    static std::shared_ptr<const Sprite> FromPolygons(std::string name,
                                                      std::vector<std::vector<Vector2>> polygons);
    static std::shared_ptr<const Sprite> FromImage(std::string name, uint32_t imageId, Vector2 nativeSize,
                                                   Vector4 uvRect = {0, 0, 1, 1});
};

using SpritePtr = std::shared_ptr<const Sprite>;

// Convex polygon helpers the image fill uses; points in any consistent plane.
namespace PolygonOps {
// Twice the signed area: positive for counter-clockwise points (y up).
float SignedArea2(const std::vector<Vector2>& polygon);
float Area(const std::vector<Vector2>& polygon);
// The part of `subject` inside the convex `clip` polygon (either winding).
std::vector<Vector2> ClipConvex(const std::vector<Vector2>& subject, const std::vector<Vector2>& clip);
}  // namespace PolygonOps

}  // namespace engine
