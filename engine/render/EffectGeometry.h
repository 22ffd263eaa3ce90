#pragma once

// The triangles of lines, trails and particles, rebuilt on the CPU each frame for the camera that looks
// at them.

#include <vector>

#include "engine/render/GpuGeometry.h"
#include "engine/render/LineRenderer.h"

namespace engine {

class TrailRenderer;
class ParticleSystem;

struct RibbonPoint {
    Vector3 position;
    float width;
    Color color;
};

// The line's points in world space with their width and colour, blended from start to end by length.
std::vector<RibbonPoint> LinePoints(const LineRenderer& line);
// The trail's points from the oldest to the newest, ending at the object itself while it emits.
std::vector<RibbonPoint> TrailPoints(const TrailRenderer& trail);

// A strip through the points, each `width` wide across: turned toward `cameraPosition`, or lying flat.
void AppendRibbon(const std::vector<RibbonPoint>& points, bool loop, LineAlignment alignment,
                  Vector3 cameraPosition, std::vector<GpuVertex>& vertices, std::vector<uint32_t>& indices);

// One square per particle facing the camera (whose right and up axes are given), uv 0..1 across it.
void AppendParticles(const ParticleSystem& system, Vector3 cameraRight, Vector3 cameraUp,
                     std::vector<GpuVertex>& vertices, std::vector<uint32_t>& indices);

}  // namespace engine
