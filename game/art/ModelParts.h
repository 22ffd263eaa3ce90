#pragma once

// A model made of parts the game moves on their own: a boom that swings, a rudder that turns, engines that
// steer, a tail that flaps. Each part's mesh is built around its own pivot; `localPosition` puts that pivot
// in the frame of its parent part (or of the model when it has none). A part with an empty mesh is a pure
// pivot that others hang from.

#include <string>
#include <string_view>
#include <vector>

#include "game/art/MeshBuilder.h"

namespace art {

struct ModelPart {
    std::string name;
    std::string parent;  // empty: hangs from the model's origin
    Vector3 localPosition{0};
    MeshData mesh;
    bool emissive = false;  // lanterns and lit windows glow in their own colour
    bool cloth = false;     // sails: thin cloth the sun shines through, so its shaded side stays bright
};

struct ModelParts {
    std::string name;
    std::vector<ModelPart> parts;  // a parent always comes before its children

    const ModelPart* Find(std::string_view partName) const;
    ModelPart* Find(std::string_view partName);
    // The pivot of a part in the model's frame, all parents at rest; the origin when there is no such part.
    Vector3 PivotInModel(std::string_view partName) const;
    // Every part at rest, merged in the model's frame (for bounds, thumbnails and distant copies).
    MeshData Flattened() const;
    int TriangleCount() const;

    // Appends a part; the reference returned holds until the next Add.
    ModelPart& Add(std::string partName, MeshData mesh, Vector3 localPosition = Vector3(0),
                   std::string parentName = {});
};

}  // namespace art
