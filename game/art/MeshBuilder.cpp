/*
 * Builds and reshapes flat-shaded triangle meshes. The primitives and the hull send their faces
 * through AddTriangle, directly or by way of AddQuad and AddPolygon, and it gives a triangle three
 * vertices of its own with one shared normal. Corners run counter-clockwise seen from the front,
 * so winding and normal agree, and the transforms keep it that way. Finished meshes are passed by
 * value through Translated, Rotated or Scaled and joined with Append, which shifts indices and
 * matches blend shapes by name. Positions, normals, colours, uvs and blend shape deltas are meant
 * to stay one entry per vertex.
 */
#include "game/art/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace art {

namespace {

// Below this squared doubled area a triangle has no trustworthy direction.
constexpr float kDegenerateArea2 = 1e-12f;

// Not normalised: the length is twice the triangle's area, which callers use to spot flat
// triangles, and the direction follows the winding by the right-hand rule.
Vector3 FaceNormal(Vector3 a, Vector3 b, Vector3 c) {
    return glm::cross(b - a, c - a);
}

// Shoelace sum, positive for a counter-clockwise outline. The unit square (0,0), (1,0), (1,1),
// (0,1) adds up to 2 and gives 1; reversed it gives -1. The modulo closes the ring.
float SignedArea2D(std::span<const Vector2> points) {
    float area = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector2 p = points[i];
        const Vector2 q = points[(i + 1) % points.size()];
        area += p.x * q.y - q.x * p.y;
    }
    return area * 0.5f;
}

// Twice the signed area of the triangle o, a, b: positive when b lies to the left of the line from
// o to a, zero when the three are in line.
float Cross2(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool InsideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Counter-clockwise triangle: inside (or on an edge) when left of every edge.
    return Cross2(a, b, p) >= 0 && Cross2(b, c, p) >= 0 && Cross2(c, a, p) >= 0;
}

// Ear clipping of a simple polygon; returns index triples into `points`.
std::vector<int> Triangulate(std::vector<Vector2> points) {
    std::vector<int> order(points.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // Reversing the index list, not the points, makes the walk counter-clockwise while the results
    // still refer to the caller's numbering.
    if (SignedArea2D(points) < 0) std::reverse(order.begin(), order.end());

    std::vector<int> triangles;
    // A pass removes one corner or leaves the loop, so it ends well within this count; the guard
    // is a backstop.
    int guard = static_cast<int>(order.size()) * static_cast<int>(order.size()) + 8;
    while (order.size() > 3 && guard-- > 0) {
        bool clipped = false;
        const size_t n = order.size();
        for (size_t i = 0; i < n; ++i) {
            // Adding n before subtracting 1 keeps the unsigned index from wrapping at i = 0.
            const int ia = order[(i + n - 1) % n], ib = order[i], ic = order[(i + 1) % n];
            const Vector2 a = points[ia], b = points[ib], c = points[ic];
            const float turn = Cross2(a, b, c);
            if (turn <= 0) {
                if (std::fabs(turn) < 1e-9f) {  // collinear corner: drop it, it adds nothing
                    order.erase(order.begin() + static_cast<long>(i));
                    clipped = true;
                    break;
                }
                continue;  // reflex corner
            }
            bool empty = true;
            // Checking the corners still in `order` is enough: those cut off earlier lie outside
            // what remains. A corner on the ear's edge counts as inside and blocks the cut.
            for (int other : order) {
                if (other == ia || other == ib || other == ic) continue;
                if (InsideTriangle(points[other], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            triangles.insert(triangles.end(), {ia, ib, ic});
            // Erasing makes `n` and `i` stale, so the scan must stop here and start again on the
            // shorter ring.
            order.erase(order.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon; give what has been cut so far
    }
    // The last three corners are the final triangle. A polygon of n corners with none in line
    // gives n - 2 triangles, so 5 corners give 3. If cutting stopped early, more than three are
    // left and nothing is added.
    if (order.size() == 3) triangles.insert(triangles.end(), {order[0], order[1], order[2]});
    return triangles;
}

// Fills in the same defaults as Append when a stream is too short, so the copy has an entry in all
// four.
void CopyVertex(MeshData& into, const MeshData& from, uint32_t index) {
    into.positions.push_back(from.positions[index]);
    into.normals.push_back(index < from.normals.size() ? from.normals[index] : Vector3(0, 1, 0));
    into.colors.push_back(index < from.colors.size() ? from.colors[index] : Color(1));
    into.uvs.push_back(index < from.uvs.size() ? from.uvs[index] : Vector2(0));
}

}  // namespace

Bounds ComputeBounds(const MeshData& mesh) {
    if (mesh.positions.empty()) return {};
    // Starts from a real vertex, not from zero, which would pull the origin into the box of a mesh
    // that lies far from it.
    Bounds b{mesh.positions.front(), mesh.positions.front()};
    for (const Vector3& p : mesh.positions) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

void AddTriangle(MeshData& mesh, Vector3 a, Vector3 b, Vector3 c, Color color, Vector2 uvA, Vector2 uvB,
                 Vector2 uvC) {
    const Vector3 n = FaceNormal(a, b, c);
    const float length2 = glm::dot(n, n);
    // Written as a negated comparison so that NaN corners are dropped too. Callers rely on flat
    // triangles vanishing here: cone tips, sphere poles and lathe points on the axis pass quads
    // with two equal corners.
    if (!(length2 > kDegenerateArea2)) return;
    const Vector3 normal = n / std::sqrt(length2);
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    mesh.positions.insert(mesh.positions.end(), {a, b, c});
    mesh.normals.insert(mesh.normals.end(), {normal, normal, normal});
    mesh.colors.insert(mesh.colors.end(), {color, color, color});
    mesh.uvs.insert(mesh.uvs.end(), {uvA, uvB, uvC});
    mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2});
    // Existing blend shapes get zero offsets for the new corners, so the triangle stays put when
    // the mesh is posed.
    for (auto& shape : mesh.blendShapes) shape.deltas.resize(mesh.positions.size(), Vector3(0));
}

void AddTriangle(MeshData& mesh, Vector3 a, Vector3 b, Vector3 c, Color color) {
    // Barycentric corners: a shader can draw the facet edges from them.
    AddTriangle(mesh, a, b, c, color, {0, 0}, {1, 0}, {0, 1});
}

// Takes the corners in order around the face and splits along a-c. If two neighbouring corners
// coincide, one half is dropped and the other still closes the surface. A quad that isn't flat
// becomes two facets with separate normals.
void AddQuad(MeshData& mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color) {
    AddTriangle(mesh, a, b, c, color);
    AddTriangle(mesh, a, c, d, color);
}

// The corners may run either way round and the outline may be concave; `facing` decides which side
// shows. They should lie close to one plane, since the cutting is done in 2D.
void AddPolygon(MeshData& mesh, std::span<const Vector3> corners, Vector3 facing, Color color) {
    if (corners.size() < 3) return;
    // Drop repeated corners (a stem where two profile points meet) before cutting.
    std::vector<Vector3> unique;
    for (const Vector3& p : corners) {
        if (unique.empty() || glm::distance(unique.back(), p) > 1e-6f) unique.push_back(p);
    }
    while (unique.size() > 1 && glm::distance(unique.front(), unique.back()) <= 1e-6f) unique.pop_back();
    if (unique.size() < 3) return;

    // Flatten onto the plane across the dominant axis of `facing`.
    const Vector3 f = glm::abs(facing);
    // Dropping the axis where `facing` is largest keeps the flattened outline from collapsing to a
    // line. For facing (0, -1, 0) y is dropped and the pairs become (z, x). Ties go to x first,
    // then y.
    int drop = 2;
    if (f.x >= f.y && f.x >= f.z)
        drop = 0;
    else if (f.y >= f.z)
        drop = 1;
    std::vector<Vector2> flat;
    flat.reserve(unique.size());
    for (const Vector3& p : unique) {
        if (drop == 0)
            flat.emplace_back(p.y, p.z);
        else if (drop == 1)
            flat.emplace_back(p.z, p.x);
        else
            flat.emplace_back(p.x, p.y);
    }
    const std::vector<int> tris = Triangulate(flat);
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vector3 a = unique[tris[i]], b = unique[tris[i + 1]], c = unique[tris[i + 2]];
        // Triangulate winds its triangles one way whatever the sign of `facing`, so those that
        // look the other way are turned. That is how a top and a bottom cap can share one corner
        // order.
        if (glm::dot(FaceNormal(a, b, c), facing) < 0) std::swap(b, c);
        AddTriangle(mesh, a, b, c, color);
    }
}

// `part` must be a different mesh from `into`, because the inserts read from it while `into`
// grows.
void Append(MeshData& into, const MeshData& part) {
    // Taken before the streams grow: it is both the index shift for the new part and the number of
    // older vertices that a new blend shape must cover with zeros.
    const size_t base = into.positions.size();
    for (const auto& shape : part.blendShapes) {
        if (FindBlendShape(into, shape.name) < 0) {
            into.blendShapes.push_back({shape.name, std::vector<Vector3>(base, Vector3(0))});
        }
    }
    into.positions.insert(into.positions.end(), part.positions.begin(), part.positions.end());
    into.normals.insert(into.normals.end(), part.normals.begin(), part.normals.end());
    into.colors.insert(into.colors.end(), part.colors.begin(), part.colors.end());
    into.uvs.insert(into.uvs.end(), part.uvs.begin(), part.uvs.end());
    // A part built by hand may lack some streams; keep every stream one entry per vertex.
    into.normals.resize(into.positions.size(), Vector3(0, 1, 0));
    into.colors.resize(into.positions.size(), Color(1));
    into.uvs.resize(into.positions.size(), Vector2(0));
    // The part's indices count from its own first vertex: with 6 vertices already present, index 2
    // becomes 8.
    for (uint32_t index : part.indices) into.indices.push_back(static_cast<uint32_t>(base) + index);
    for (auto& shape : into.blendShapes) {
        const int own = FindBlendShape(part, shape.name);
        if (own >= 0) {
            const auto& deltas = part.blendShapes[static_cast<size_t>(own)].deltas;
            shape.deltas.insert(shape.deltas.end(), deltas.begin(), deltas.end());
        }
        // Shapes the part doesn't have get zeros for its vertices, so all deltas end up as long as
        // the positions.
        shape.deltas.resize(into.positions.size(), Vector3(0));
    }
}

MeshData Merge(std::span<const MeshData> parts) {
    MeshData out;
    for (const MeshData& part : parts) Append(out, part);
    return out;
}

MeshData Merge(std::initializer_list<MeshData> parts) {
    // The span points into the list's own storage, which lives until the call returns.
    return Merge(std::span<const MeshData>(parts.begin(), parts.size()));
}

MeshData Transformed(MeshData mesh, const Matrix4& matrix) {
    const glm::mat3 linear(matrix);
    // The inverse transpose keeps normals at right angles to their faces under uneven scaling. For
    // scale (2, 1, 1) a normal along (1, 1, 0) turns to (0.5, 1, 0) before it is normalised. The
    // matrix must be invertible, so a scale of zero on an axis is not allowed.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    for (Vector3& p : mesh.positions) p = Vector3(matrix * glm::vec4(p, 1.0f));
    for (Vector3& n : mesh.normals) {
        const Vector3 turned = normalMatrix * n;
        const float length = glm::length(turned);
        if (length > 0) n = turned / length;
    }
    for (auto& shape : mesh.blendShapes) {
        // Deltas are offsets, not places, so they take the rotation and scale but not the
        // translation.
        for (Vector3& d : shape.deltas) d = linear * d;
    }
    // A mirroring matrix reverses the winding. Swapping two corners turns it back, so that it
    // agrees with the transformed normals again.
    if (glm::determinant(linear) < 0) {
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
            std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
    }
    return mesh;
}

// Moving changes neither normals nor blend shape offsets, so the matrix path isn't needed.
MeshData Translated(MeshData mesh, Vector3 offset) {
    for (Vector3& p : mesh.positions) p += offset;
    return mesh;
}

MeshData Rotated(MeshData mesh, Quaternion rotation) {
    return Transformed(std::move(mesh), glm::mat4_cast(rotation));
}

MeshData Rotated(MeshData mesh, Vector3 eulerDegrees) {
    return Rotated(std::move(mesh), engine::Quat::Euler(eulerDegrees));
}

// A negative factor mirrors the mesh, and Transformed then repairs the winding. No factor may be
// zero.
MeshData Scaled(MeshData mesh, Vector3 scale) {
    return Transformed(std::move(mesh), glm::scale(glm::mat4(1.0f), scale));
}

MeshData Recolored(MeshData mesh, Color color) {
    for (Color& c : mesh.colors) c = color;
    return mesh;
}

// With `keepOriginal` the result holds both halves, the original first. Vertices on the middle
// plane are not joined.
MeshData MirroredX(const MeshData& mesh, bool keepOriginal) {
    MeshData mirror = Scaled(mesh, Vector3(-1, 1, 1));
    if (!keepOriginal) return mirror;
    return Merge({mesh, mirror});
}

MeshData DoubleSided(MeshData mesh) {
    MeshData back;
    // The shapes are created in the same order as in `mesh`, so that index `s` means the same
    // shape in both while the deltas are copied.
    for (auto& shape : mesh.blendShapes) back.blendShapes.push_back({shape.name, {}});
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        // Taking the corners as 0, 2, 1 reverses the winding to match the negated normal. The back
        // needs its own vertices, since one vertex can't hold two normals.
        for (uint32_t corner : {mesh.indices[i], mesh.indices[i + 2], mesh.indices[i + 1]}) {
            CopyVertex(back, mesh, corner);
            back.normals.back() = -back.normals.back();
            for (size_t s = 0; s < mesh.blendShapes.size(); ++s) {
                back.blendShapes[s].deltas.push_back(mesh.blendShapes[s].deltas[corner]);
            }
        }
        const auto first = static_cast<uint32_t>(back.positions.size() - 3);
        back.indices.insert(back.indices.end(), {first, first + 1, first + 2});
    }
    Append(mesh, back);
    return mesh;
}

// Returns the first match, or -1 when there is none; callers must test for that before indexing.
int FindBlendShape(const MeshData& mesh, std::string_view name) {
    for (size_t i = 0; i < mesh.blendShapes.size(); ++i) {
        if (mesh.blendShapes[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Expects triangles that don't share vertices, as AddTriangle makes them. On a shared vertex the
// last triangle would win.
void RecomputeFlatNormals(MeshData& mesh) {
    mesh.normals.resize(mesh.positions.size(), Vector3(0, 1, 0));
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t ia = mesh.indices[i], ib = mesh.indices[i + 1], ic = mesh.indices[i + 2];
        const Vector3 n = FaceNormal(mesh.positions[ia], mesh.positions[ib], mesh.positions[ic]);
        const float length2 = glm::dot(n, n);
        if (!(length2 > kDegenerateArea2)) continue;  // squeezed flat by the pose: keep the old normal
        const Vector3 normal = n / std::sqrt(length2);
        mesh.normals[ia] = mesh.normals[ib] = mesh.normals[ic] = normal;
    }
}

// Bakes the weighted shapes into the positions and drops them, so the result can't be posed again.
// Weights pair with shapes by index: missing ones count as zero and surplus ones are ignored. A
// delta of (0, 2, 0) at weight 0.25 lifts its vertex by 0.5.
MeshData Posed(const MeshData& mesh, std::span<const float> weights) {
    MeshData out = mesh;
    out.blendShapes.clear();
    for (size_t s = 0; s < mesh.blendShapes.size() && s < weights.size(); ++s) {
        const float w = weights[s];
        if (w == 0.0f || !std::isfinite(w)) continue;
        const auto& deltas = mesh.blendShapes[s].deltas;
        const size_t n = std::min(deltas.size(), out.positions.size());
        for (size_t v = 0; v < n; ++v) out.positions[v] += deltas[v] * w;
    }
    // The old normals belong to the unposed faces, so they are worked out again from the moved
    // corners.
    RecomputeFlatNormals(out);
    return out;
}

// ---- primitives ----

MeshData BoxBetween(Vector3 lo, Vector3 hi, Color color) {
    MeshData m;
    const float x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
    // The corner orders below make the faces look outward as long as `lo` is below `hi` on every
    // axis; swapping one pair would turn the box inside out. For +X the edges (0, dy, 0) and (0,
    // dy, dz) cross to (dy * dz, 0, 0).
    AddQuad(m, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, color);  // +X
    AddQuad(m, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, color);  // -X
    AddQuad(m, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, color);  // +Y
    AddQuad(m, {x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, color);  // -Y
    AddQuad(m, {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, color);  // +Z
    AddQuad(m, {x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, color);  // -Z
    return m;
}

MeshData Box(Vector3 size, Color color, Vector3 center) {
    return BoxBetween(center - size * 0.5f, center + size * 0.5f, color);
}

// Stands on y = 0 and rises to `height`; it is not centred. Fewer than 3 sides are raised to 3.
MeshData Cylinder(float radiusBottom, float radiusTop, float height, int sides, Color color, bool capBottom,
                  bool capTop) {
    MeshData m;
    sides = std::max(sides, 3);
    std::vector<Vector3> bottom, top;
    for (int k = 0; k < sides; ++k) {
        const float a = 2.0f * engine::Mathf::PI * static_cast<float>(k) / static_cast<float>(sides);
        const float c = std::cos(a), s = std::sin(a);
        bottom.emplace_back(radiusBottom * c, 0.0f, radiusBottom * s);
        top.emplace_back(radiusTop * c, height, radiusTop * s);
    }
    for (int k = 0; k < sides; ++k) {
        // Wraps to 0, so the last side ends on the very points where the first began.
        const int n = (k + 1) % sides;
        AddQuad(m, bottom[k], top[k], top[n], bottom[n], color);
    }
    // An end of radius zero is a single point and needs no cap.
    if (capTop && radiusTop > 0) AddPolygon(m, top, Vector3(0, 1, 0), color);
    if (capBottom && radiusBottom > 0) AddPolygon(m, bottom, Vector3(0, -1, 0), color);
    return m;
}

// A cylinder with a top radius of zero: the side quads shrink to one triangle each, meeting at the
// tip.
MeshData Cone(float radius, float height, int sides, Color color) {
    return Cylinder(radius, 0.0f, height, sides, color, true, false);
}

MeshData Rod(Vector3 from, Vector3 to, float radius, int sides, Color color) {
    const Vector3 span = to - from;
    const float length = glm::length(span);
    // Equal ends give an empty mesh, and the division by `length` below never sees zero.
    if (length <= 0) return {};
    MeshData rod = Cylinder(radius, radius, length, sides, color);
    // The rotation turns about the origin, where the cylinder's foot stands, so it must come
    // before the move to `from`.
    rod = Rotated(std::move(rod), engine::Quat::FromToRotation(Vector3(0, 1, 0), span / length));
    return Translated(std::move(rod), from);
}

MeshData Sphere(float radius, int rings, int segments, Color color) {
    MeshData m;
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    auto point = [&](int ring, int segment) {
        // The poles exactly on the axis: cos(pi / 2) rounds to a hair off zero, which would leave slivers
        // that collapse once the globe is moved far from the origin.
        if (ring == 0) return Vector3(0, -radius, 0);
        if (ring == rings) return Vector3(0, radius, 0);
        // Latitude runs from -90 to 90 degrees: with 4 rings, ring 1 is at -45 and ring 2 on the
        // equator.
        const float lat = engine::Mathf::PI * (static_cast<float>(ring) / static_cast<float>(rings) - 0.5f);
        const float lon =
            2.0f * engine::Mathf::PI * static_cast<float>(segment) / static_cast<float>(segments);
        return Vector3(radius * std::cos(lat) * std::cos(lon), radius * std::sin(lat),
                       radius * std::cos(lat) * std::sin(lon));
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // In the first and last ring one edge of the quad is a pole and half of it is dropped,
            // so 4 rings of 6 segments give 36 triangles, not 48.
            AddQuad(m, point(r, s), point(r + 1, s), point(r + 1, s + 1), point(r, s + 1), color);
        }
    }
    return m;
}

MeshData Torus(float ringRadius, float tubeRadius, int segments, int sides, Color color) {
    MeshData m;
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    auto point = [&](int segment, int side) {
        const float phi =
            2.0f * engine::Mathf::PI * static_cast<float>(segment) / static_cast<float>(segments);
        const float psi = 2.0f * engine::Mathf::PI * static_cast<float>(side) / static_cast<float>(sides);
        // Distance from the Y axis: ringRadius + tubeRadius on the outer edge, ringRadius -
        // tubeRadius on the inner. The ring lies flat in the XZ plane.
        const float r = ringRadius + tubeRadius * std::cos(psi);
        return Vector3(r * std::cos(phi), tubeRadius * std::sin(psi), r * std::sin(phi));
    };
    for (int k = 0; k < segments; ++k) {
        for (int j = 0; j < sides; ++j) {
            AddQuad(m, point(k, j), point(k, j + 1), point(k + 1, j + 1), point(k + 1, j), color);
        }
    }
    return m;
}

// Spins a profile of (radius, height) points about the Y axis. The steps between points are the
// bands, so n points need n - 1 colours; a shorter list repeats its last colour, and a single
// entry paints everything.
MeshData Lathe(std::span<const Vector2> profile, int sides, std::span<const Color> bandColors) {
    MeshData m;
    if (profile.size() < 2) return m;
    sides = std::max(sides, 3);
    auto ring = [&](size_t i) {
        std::vector<Vector3> points;
        for (int k = 0; k < sides; ++k) {
            const float a = 2.0f * engine::Mathf::PI * static_cast<float>(k) / static_cast<float>(sides);
            points.emplace_back(profile[i].x * std::cos(a), profile[i].y, profile[i].x * std::sin(a));
        }
        return points;
    };
    auto band = [&](size_t i) {
        if (bandColors.empty()) return Color(1);
        return bandColors[std::min(i, bandColors.size() - 1)];
    };
    std::vector<Vector3> lower = ring(0);
    // An end away from the axis is closed with a flat disc in the colour of its band; an end on
    // the axis is closed already.
    if (profile.front().x > 0) AddPolygon(m, lower, Vector3(0, -1, 0), band(0));
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        std::vector<Vector3> upper = ring(i + 1);
        // Faces show to the right of the walk along the profile: outward as long as the profile runs up the
        // outside (out along a bottom, in along a top, down only under an overhang).
        for (int k = 0; k < sides; ++k) {
            const int n = (k + 1) % sides;
            AddQuad(m, lower[k], upper[k], upper[n], lower[n], band(i));
        }
        // The upper ring is the next band's lower ring, so neighbouring bands meet on identical
        // points.
        lower = std::move(upper);
    }
    if (profile.back().x > 0) AddPolygon(m, lower, Vector3(0, 1, 0), band(profile.size() - 2));
    return m;
}

MeshData ExtrudeOutline(std::span<const Vector2> outlineXZ, float y0, float y1, Color color) {
    MeshData m;
    if (outlineXZ.size() < 3) return m;
    std::vector<Vector2> outline(outlineXZ.begin(), outlineXZ.end());
    // The walls take their facing from the order of the outline, unlike the caps, which are given
    // theirs. They face outward for a counter-clockwise outline with `y0` below `y1`.
    if (SignedArea2D(outline) < 0) std::reverse(outline.begin(), outline.end());
    std::vector<Vector3> bottom, top;
    for (const Vector2& p : outline) {
        bottom.emplace_back(p.x, y0, p.y);
        top.emplace_back(p.x, y1, p.y);
    }
    const size_t n = outline.size();
    for (size_t k = 0; k < n; ++k) {
        const size_t next = (k + 1) % n;
        AddQuad(m, bottom[k], top[k], top[next], bottom[next], color);
    }
    AddPolygon(m, top, Vector3(0, 1, 0), color);
    AddPolygon(m, bottom, Vector3(0, -1, 0), color);
    return m;
}

MeshData PlateYZ(std::span<const Vector2> outlineZY, float thickness, Color color) {
    // Built as a slab in XZ with x standing for height, then stood up: a quarter turn about Z maps
    // (x, y, z) to (-y, x, z), so the slab's thickness ends up across x.
    std::vector<Vector2> outline;
    outline.reserve(outlineZY.size());
    // Swaps (z, y) to (y, z). The point z = 2, y = 3 becomes x = 3, z = 2 in the slab and comes
    // back to y = 3, z = 2 after the turn. The swap also reverses the outline's direction, which
    // ExtrudeOutline corrects.
    for (const Vector2& p : outlineZY) outline.emplace_back(p.y, p.x);
    MeshData slab = ExtrudeOutline(outline, -thickness * 0.5f, thickness * 0.5f, color);
    return Rotated(std::move(slab), engine::Quat::AngleAxis(90.0f, Vector3(0, 0, 1)));
}

// Corners 0 to 3 go round one face and 4 to 7 round the opposite one in the same order, with 4
// next to 0, 5 next to 1 and so on.
MeshData Block(std::span<const Vector3, 8> c, Color color) {
    MeshData m;
    Vector3 centre(0);
    for (const Vector3& p : c) centre += p * 0.125f;
    auto face = [&](int a, int b, int cc, int d) {
        const Vector3 mid = (c[a] + c[b] + c[cc] + c[d]) * 0.25f;
        // Each face shows away from the middle of the block.
        const Vector3 out = mid - centre;
        // The halves are turned outward one by one, so the caller's corner order needn't fix the
        // winding and a warped face still shows on both halves.
        for (auto [i, j, k] : {std::array<int, 3>{a, b, cc}, std::array<int, 3>{a, cc, d}}) {
            Vector3 p = c[i], q = c[j], r = c[k];
            if (glm::dot(FaceNormal(p, q, r), out) < 0) std::swap(q, r);
            AddTriangle(m, p, q, r, color);
        }
    };
    face(0, 1, 2, 3);  // bottom
    face(4, 5, 6, 7);  // top
    face(0, 1, 5, 4);
    face(1, 2, 6, 5);
    face(2, 3, 7, 6);
    face(3, 0, 4, 7);
    return m;
}

// ---- hulls ----

MeshData ExtrudeHull(std::span<const HullSection> sections, const HullPaint& paint, bool withDeck) {
    MeshData starboard;
    if (sections.size() < 2) return starboard;
    // The skin joins point j of one section to point j of the next, so all sections need the same
    // number of points, at least two. Otherwise the result is empty.
    const size_t points = sections.front().halfProfile.size();
    for (const HullSection& s : sections) {
        if (s.halfProfile.size() != points || points < 2) return {};
    }
    auto at = [&](size_t section, size_t point) { return sections[section].halfProfile[point]; };
    auto paintFor = [&](size_t band) {
        if (paint.bands.empty()) return Color(1);
        return paint.bands[std::min(band, paint.bands.size() - 1)];
    };
    for (size_t i = 0; i + 1 < sections.size(); ++i) {
        for (size_t j = 0; j + 1 < points; ++j) {
            // Faces starboard, +X, when the profiles run from the keel up and the sections run
            // towards +Z. The strip between points j and j + 1 takes one colour for the whole
            // length.
            AddQuad(starboard, at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j), paintFor(j));
        }
    }
    // The deck is added after mirroring because its faces already reach across both sides.
    MeshData hull = MirroredX(starboard);

    if (withDeck) {
        // A negative drop counts as zero, which selects the flush deck from edge to edge.
        const float drop = std::max(paint.deckDrop, 0.0f);
        for (size_t i = 0; i + 1 < sections.size(); ++i) {
            const Vector3 s0 = at(i, points - 1), s1 = at(i + 1, points - 1);
            if (drop <= 0.0f) {
                const Vector3 p0(-s0.x, s0.y, s0.z), p1(-s1.x, s1.y, s1.z);
                AddQuad(hull, p0, p1, s1, s0, paint.deck);
                continue;
            }
            // Inner edge of the bulwark, the inner wall down to the deck, and the deck between the walls.
            const Vector3 i0(std::max(s0.x - paint.bulwark, 0.0f), s0.y, s0.z);
            const Vector3 i1(std::max(s1.x - paint.bulwark, 0.0f), s1.y, s1.z);
            const Vector3 d0 = i0 - Vector3(0, drop, 0), d1 = i1 - Vector3(0, drop, 0);
            MeshData side;
            AddQuad(side, i0, i1, s1, s0, paint.rail);    // capping rail, facing up
            AddQuad(side, d0, d1, i1, i0, paint.inside);  // inner wall, facing inboard (-X)
            // Rail and inner wall are made for starboard and mirrored, while the deck below them
            // is one quad across.
            Append(hull, MirroredX(side));
            AddQuad(hull, Vector3(-d0.x, d0.y, d0.z), Vector3(-d1.x, d1.y, d1.z), d1, d0, paint.deck);
        }
        if (drop > 0.0f) {
            // The inside of the transom, seen from the cockpit.
            const Vector3 s = at(0, points - 1);
            const float x = std::max(s.x - paint.bulwark, 0.0f);
            const std::array<Vector3, 4> wall{
                {{-x, s.y - drop, s.z}, {x, s.y - drop, s.z}, {x, s.y, s.z}, {-x, s.y, s.z}}};
            AddPolygon(hull, wall, Vector3(0, 0, 1), paint.inside);
        }
    }
    // Caps: the whole outline of the first and last section, starboard up, port down.
    auto cap = [&](size_t section, Vector3 facing, Color color) {
        // A stem (every point on the middle line) closes on its own; a cap there would be a fin.
        float widest = 0;
        for (size_t j = 0; j < points; ++j) widest = std::max(widest, at(section, j).x);
        if (widest < 1e-4f) return;
        std::vector<Vector3> outline;
        for (size_t j = 0; j < points; ++j) outline.push_back(at(section, j));
        // Counts down from points - 1 to 0; the test before the decrement keeps the unsigned index
        // from wrapping. Points on the middle line come up twice, and AddPolygon drops such
        // repeats when they are neighbours.
        for (size_t j = points; j-- > 0;) {
            const Vector3 p = at(section, j);
            outline.emplace_back(-p.x, p.y, p.z);
        }
        AddPolygon(hull, outline, facing, color);
    };
    cap(0, Vector3(0, 0, -1), paint.transom);
    // The index lies past the last side band, so a paint list no longer than the bands gives its
    // last colour here.
    cap(sections.size() - 1, Vector3(0, 0, 1), paintFor(points));
    return hull;
}

}  // namespace art
