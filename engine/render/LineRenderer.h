#pragma once

// A line through a list of points, drawn as a ribbon of the given width: the wind triangle's sides, a
// drawn circle round a mark. Points are world positions, or the object's local ones when useWorldSpace
// is off.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

enum class LineAlignment {
    View,  // the ribbon turns to face the camera (reads as a line from everywhere)
    Flat,  // the ribbon lies flat, facing up (markings on the water)
};

class LineRenderer : public Component {
public:
    bool useWorldSpace = true;
    bool loop = false;  // joins the last point back to the first
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Colors::White;
    Color endColor = Colors::White;
    LineAlignment alignment = LineAlignment::View;
    // Unlit and alpha-blended unless the scene gives another.
    std::shared_ptr<Material> material = Material::MakeTransparent(Colors::White, false, "Line");

    int positionCount() const { return static_cast<int>(_positions.size()); }
    // New points start at the origin; points past the count are dropped.
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 position);  // an index past the end is ignored with a warning
    Vector3 GetPosition(int index) const;           // the origin for an index past the end
    void SetPositions(std::vector<Vector3> positions) { _positions = std::move(positions); }
    const std::vector<Vector3>& positions() const { return _positions; }
    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColor(Color color) { startColor = endColor = color; }

    // The points in world space.
    std::vector<Vector3> WorldPositions() const;

private:
    std::vector<Vector3> _positions;
};

}  // namespace engine
