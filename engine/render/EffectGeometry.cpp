/*
 * Turns lines, trails and particles into triangles appended to vertex and index lists. Lines and
 * trails first become ribbon points with a width and colour, which AppendRibbon widens into a
 * strip; particles go straight to squares. Indices count from the vertices already in the list, so
 * several effects can share one pair of lists.
 */
#include "engine/render/EffectGeometry.h"

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

std::vector<RibbonPoint> LinePoints(const LineRenderer& line) {
    std::vector<Vector3> world = line.WorldPositions();
    std::vector<RibbonPoint> out;
    if (world.size() < 2) return out;
    std::vector<float> along(world.size(), 0.0f);
    // Running length up to each point, so unevenly spaced points still blend evenly: points at 0,
    // 1 and 4 metres get t = 0, 0.25 and 1.
    for (size_t i = 1; i < world.size(); ++i) along[i] = along[i - 1] + Vec::Distance(world[i - 1], world[i]);
    float total = along.back();
    for (size_t i = 0; i < world.size(); ++i) {
        // When all points coincide there is no length to divide by, and the blend goes by index;
        // the size check above keeps that divisor at least 1.
        float t = total > 0 ? along[i] / total : static_cast<float>(i) / static_cast<float>(world.size() - 1);
        out.push_back({world[i], Mathf::Lerp(line.startWidth, line.endWidth, t),
                       glm::mix(line.startColor, line.endColor, t)});
    }
    return out;
}

std::vector<RibbonPoint> TrailPoints(const TrailRenderer& trail) {
    std::vector<RibbonPoint> out;
    for (const auto& point : trail.points()) {
        float age = trail.AgeFraction(point);
        out.push_back({point.position, trail.WidthAt(age), trail.colorGradient.Evaluate(age)});
    }
    // Joins the trail to the object's present position, with the width and colour of age 0.
    if (trail.emitting && !out.empty()) {
        Vector3 here = trail.transform().position();
        if (trail.pointHeight) here.y = *trail.pointHeight;
        // A point on top of the last one would add a segment without a direction, so it is left
        // out.
        if (Vec::Distance(here, out.back().position) > 1e-4f) {
            out.push_back({here, trail.WidthAt(0), trail.colorGradient.Evaluate(0)});
        }
    }
    return out;
}

void AppendRibbon(const std::vector<RibbonPoint>& points, bool loop, LineAlignment alignment,
                  Vector3 cameraPosition, std::vector<GpuVertex>& vertices, std::vector<uint32_t>& indices) {
    const size_t n = points.size();
    if (n < 2) return;
    // The repeated point gets vertices of its own because v is 1 there and 0 at the start.
    const size_t count = loop ? n + 1 : n;  // a loop repeats its first point at the end
    auto at = [&](size_t i) -> const RibbonPoint& { return points[i % n]; };
    const auto base = static_cast<uint32_t>(vertices.size());
    Vector3 lastSide{1, 0, 0};
    for (size_t i = 0; i < count; ++i) {
        // The direction at a point runs between its two neighbours, which turns corners evenly;
        // the ends of an open strip use their single segment. In a loop the first and repeated
        // points both see the last and the second point, so the seam meets without a gap.
        Vector3 previous = (i == 0) ? (loop ? at(n - 1).position : at(0).position) : at(i - 1).position;
        Vector3 next = (i + 1 >= count) ? (loop ? at(1).position : at(i).position) : at(i + 1).position;
        Vector3 tangent = Vec::Normalized(next - previous);
        Vector3 facing =
            alignment == LineAlignment::Flat ? Vec::up : Vec::Normalized(cameraPosition - at(i).position);
        // Across the strip and square to the facing, so a flat ribbon widens horizontally and the
        // other kind turns its broad side to the camera.
        Vector3 side = Vec::Normalized(glm::cross(tangent, facing));
        if (Vec::SqrMagnitude(side) == 0.0f) side = lastSide;  // seen end-on: keep the last good side
        lastSide = side;
        const RibbonPoint& p = at(i);
        // Advances by point index, not by length, and the at least two points keep the divisor
        // above zero.
        float v = static_cast<float>(i) / static_cast<float>(count - 1);
        Vector3 half = side * (p.width * 0.5f);
        vertices.push_back({p.position - half, facing, p.color, {v, 0}});
        vertices.push_back({p.position + half, facing, p.color, {v, 1}});
    }
    // Two triangles join each pair of neighbouring points. Three open points make six vertices,
    // and with base 0 the second step gives (2, 3, 4) and (3, 5, 4).
    for (uint32_t i = 0; i + 1 < count; ++i) {
        uint32_t a = base + i * 2;
        indices.insert(indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
}

void AppendParticles(const ParticleSystem& system, Vector3 cameraRight, Vector3 cameraUp,
                     std::vector<GpuVertex>& vertices, std::vector<uint32_t>& indices) {
    // Particles simulated in world space are already placed; the others follow the system's
    // transform. It moves only their centres, so its scale does not change a square's size.
    Matrix4 toWorld = system.worldSpace ? Matrix4(1.0f) : system.transform().localToWorldMatrix();
    // In these left-handed axes right cross up points away from the camera, hence the minus sign
    // on the normals below.
    Vector3 facing = glm::cross(cameraRight, cameraUp);
    for (const Particle& p : system.particles()) {
        // Particles with no size or fully transparent would show nothing, so they cost no
        // vertices.
        if (p.size <= 0 || p.color.a <= 0) continue;
        Vector3 centre = Vector3(toWorld * Vector4(p.position, 1.0f));
        Vector3 r = cameraRight * (p.size * 0.5f);
        Vector3 u = cameraUp * (p.size * 0.5f);
        auto first = static_cast<uint32_t>(vertices.size());
        vertices.push_back({centre - r - u, -facing, p.color, {0, 0}});
        vertices.push_back({centre + r - u, -facing, p.color, {1, 0}});
        vertices.push_back({centre + r + u, -facing, p.color, {1, 1}});
        vertices.push_back({centre - r + u, -facing, p.color, {0, 1}});
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
}

}  // namespace engine
