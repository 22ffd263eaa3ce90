/*
 * Tests, grows and clamps against an axis-aligned box, with its faces counted as part of it.
 */
#include "engine/core/Bounds.h"

namespace engine {

bool Bounds::Contains(Vector3 point) const {
    Vector3 d = glm::abs(point - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    Vector3 d = glm::abs(other.center - center);
    Vector3 reach = extents + other.extents;
    return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
}

// Works on the corners because centre and extents both change: 0..2 taking in 6 becomes 0..6,
// centre 3, extent 3.
void Bounds::Encapsulate(Vector3 point) {
    *this = FromMinMax(glm::min(min(), point), glm::max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

Vector3 Bounds::ClosestPoint(Vector3 point) const {
    return glm::clamp(point, min(), max());
}

}  // namespace engine
