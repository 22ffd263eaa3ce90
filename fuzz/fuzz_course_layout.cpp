// Feeds arbitrary bytes to the course layout reader (assets/levels/*.json). Whatever it reads must give a
// harbour the scene can build: the start on open water inside the sailing area, the world's edge beyond the
// boundary, every number finite, and problem lines short enough to log.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/lessons/freesail/FreeSailLayout.h"

namespace {

bool Finite(engine::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const FreeSailLayoutResult result = ParseFreeSailLayout(text, "levels/fuzz");
    const FreeSailLayout& l = result.layout;
    if (!Finite(l.spawn.position) || !std::isfinite(l.spawn.heading)) std::abort();
    if (l.spawn.heading < 0 || l.spawn.heading >= 360) std::abort();
    if (!l.boundary.Contains({l.spawn.position.x, l.boundary.center.y, l.spawn.position.z})) std::abort();
    if (l.worldEdge.size.x < l.boundary.size.x || l.worldEdge.size.z < l.boundary.size.z) std::abort();
    for (const auto& island : l.islands) {
        if (!Finite(island.position) || !(island.radius > 0)) std::abort();
    }
    for (const auto& pontoon : l.pontoons) {
        for (int finger : pontoon.fingers) {
            if (finger < 0 || finger >= pontoon.segments) std::abort();
        }
    }
    for (const auto& mark : l.marks) {
        if (!Finite(mark.position)) std::abort();
    }
    // A problem line quotes the file: it must stay a line, not a copy of the file.
    for (const auto& problem : result.problems) {
        if (problem.size() > 1000) std::abort();
    }
    return 0;
}
