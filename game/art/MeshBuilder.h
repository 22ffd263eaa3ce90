#pragma once

// The toolbox every model of the harbour is made with. All meshes are flat-shaded: each triangle owns its
// three vertices, so its normal is the face normal and its colour is one flat colour. Sizes are metres;
// models face +Z with +Y up and +X to starboard, their origin on the waterline.
//
// Winding: a triangle (a, b, c) faces the side that cross(b - a, c - a) points to. In the game's left-handed
// world that is a clockwise triangle seen from the side it faces.

#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/MeshData.h"

namespace art {

using engine::Color;
using engine::Matrix4;
using engine::MeshData;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

struct Bounds {
    Vector3 min{0};
    Vector3 max{0};
    Vector3 size() const { return max - min; }
    Vector3 center() const { return (min + max) * 0.5f; }
};

// The box around every vertex; a zero box for an empty mesh.
Bounds ComputeBounds(const MeshData& mesh);

// ---- faces ----

// One flat triangle. A triangle too small to have a direction is skipped (it would have no normal).
void AddTriangle(MeshData& mesh, Vector3 a, Vector3 b, Vector3 c, Color color);
// The same with texture coordinates for its corners.
void AddTriangle(MeshData& mesh, Vector3 a, Vector3 b, Vector3 c, Color color, Vector2 uvA, Vector2 uvB,
                 Vector2 uvC);
// A flat four-sided face, corners in order around it, split along a-c.
void AddQuad(MeshData& mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color);
// A simple polygon (no self-crossings), corners in order around it; cut into triangles by ear clipping so
// concave outlines (arrows, piers) come out right. `facing` says which side the face shows.
void AddPolygon(MeshData& mesh, std::span<const Vector3> corners, Vector3 facing, Color color);

// ---- combining and moving ----

// Adds `part` to `into`. Blend shapes are matched by name; vertices of a mesh without a shape get zero
// offsets for it, so every shape still has one offset per vertex.
void Append(MeshData& into, const MeshData& part);
MeshData Merge(std::initializer_list<MeshData> parts);
MeshData Merge(std::span<const MeshData> parts);

// Moves, turns and scales positions, normals and blend offsets alike. A mirroring matrix flips the winding
// so faces keep showing outward.
MeshData Transformed(MeshData mesh, const Matrix4& matrix);
MeshData Translated(MeshData mesh, Vector3 offset);
MeshData Rotated(MeshData mesh, Quaternion rotation);
// Euler angles in degrees, as the engine applies them (Z, then X, then Y).
MeshData Rotated(MeshData mesh, Vector3 eulerDegrees);
MeshData Scaled(MeshData mesh, Vector3 scale);
// Every vertex takes `color`.
MeshData Recolored(MeshData mesh, Color color);
// The mesh and its mirror image, as one mesh; the mirror is across the plane x = 0.
MeshData MirroredX(const MeshData& mesh, bool keepOriginal = true);
// Adds the back face of every triangle (sails and flags are seen from both sides).
MeshData DoubleSided(MeshData mesh);

// ---- blend shapes ----

// Index of the shape with that name, or -1.
int FindBlendShape(const MeshData& mesh, std::string_view name);
// The mesh posed by blend weights (one per shape, in the mesh's order; missing ones count as 0), with face
// normals recomputed for the new shape and the shapes dropped.
MeshData Posed(const MeshData& mesh, std::span<const float> weights);
// Recomputes every normal from its triangle; works because each triangle owns its vertices.
void RecomputeFlatNormals(MeshData& mesh);

// ---- primitives ----

// A box centred at `center`.
MeshData Box(Vector3 size, Color color, Vector3 center = Vector3(0));
MeshData BoxBetween(Vector3 min, Vector3 max, Color color);
// A frustum standing on y = 0, `height` tall, along +Y; radiusTop 0 gives a cone. `sides` at least 3.
MeshData Cylinder(float radiusBottom, float radiusTop, float height, int sides, Color color,
                  bool capBottom = true, bool capTop = true);
MeshData Cone(float radius, float height, int sides, Color color);
// A rod from `from` to `to` (spars, piles, rails) of `sides` faces.
MeshData Rod(Vector3 from, Vector3 to, float radius, int sides, Color color);
// A low-poly globe centred on the origin: `rings` bands from pole to pole, `segments` around.
MeshData Sphere(float radius, int rings, int segments, Color color);
// A ring lying in the XZ plane around the Y axis (life rings, collars).
MeshData Torus(float ringRadius, float tubeRadius, int segments, int sides, Color color);
// A turned shape around the Y axis: `profile` holds (radius, y) from the bottom up, `bandColors` one colour
// per segment between profile points (the last repeats). Ends with a radius above 0 are capped.
MeshData Lathe(std::span<const Vector2> profile, int sides, std::span<const Color> bandColors);
// A flat outline in the XZ plane (corners in order), raised from y0 to y1 into a slab with walls.
MeshData ExtrudeOutline(std::span<const Vector2> outlineXZ, float y0, float y1, Color color);
// A flat outline in the YZ plane, given as (z, y) points, made `thickness` thick across x: rudder blades,
// keels, fins.
MeshData PlateYZ(std::span<const Vector2> outlineZY, float thickness, Color color);
// A convex block from eight corners: the bottom four, then the top four above them, each four in order
// around (cabins, consoles, roofs that lean in).
MeshData Block(std::span<const Vector3, 8> corners, Color color);

// ---- hulls ----

// One cross-section of a hull: the starboard half from the keel (x = 0) up to the sheer. Points carry their
// own z so a stem can rake forward as it rises. Every section of a hull has the same number of points; a
// section whose points all sit on x = 0 is a stem or a sharp stern.
struct HullSection {
    std::vector<Vector3> halfProfile;  // (x >= 0, y, z), keel first, sheer last
};

// Colours of a hull by band: band j is the skin between profile points j and j + 1 (keel upward); when
// there are fewer colours than bands the last one repeats. `deck` caps the top, `transom` the stern.
struct HullPaint {
    std::vector<Color> bands;
    Color deck;
    Color transom;
    // An open boat: the deck sits `deckDrop` below the sheer inside bulwarks `bulwark` thick, painted
    // `inside`, with a capping rail along their top. 0 puts a flush deck on the sheer.
    float deckDrop = 0.0f;
    float bulwark = 0.06f;
    Color inside{1, 1, 1, 1};
    Color rail{1, 1, 1, 1};
};

// The skin between consecutive sections, mirrored to port, a flat deck over the sheer and caps on the
// first (stern) and last (bow) sections. Sections run from stern to bow (z increasing).
MeshData ExtrudeHull(std::span<const HullSection> sections, const HullPaint& paint, bool withDeck = true);

}  // namespace art
