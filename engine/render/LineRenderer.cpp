/*
 * Keeps a line's points and gives them out in world space. Setting a single point never grows the
 * list, so the count has to be set first.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
    _positions.resize(static_cast<size_t>(std::max(count, 0)), Vec::zero);
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("Line point " + std::to_string(index) + " is past the " +
                     std::to_string(positionCount()) + " points of " + gameObject().name);
        return;
    }
    _positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vec::zero;
    return _positions[static_cast<size_t>(index)];
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return _positions;
    Matrix4 toWorld = transform().localToWorldMatrix();
    std::vector<Vector3> out;
    out.reserve(_positions.size());
    // The fourth component of 1 makes the object's translation apply as well as its rotation and
    // scale.
    for (const Vector3& p : _positions) out.push_back(Vector3(toWorld * Vector4(p, 1.0f)));
    return out;
}

}  // namespace engine
