#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

// Holds the mesh an object shows. Meshes are shared (one buoy model, many buoys): mesh() gives the shared
// one, creating an empty mesh of the object's own when there is none yet.
class MeshFilter : public Component {
public:
    Mesh& mesh() {
        if (!_mesh) _mesh = std::make_shared<Mesh>();
        return *_mesh;
    }
    const std::shared_ptr<Mesh>& sharedMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }
    // A new mesh of this object's own from the data.
    Mesh& SetMesh(MeshData data) {
        _mesh = std::make_shared<Mesh>(std::move(data), gameObjectName());
        return *_mesh;
    }

private:
    std::string gameObjectName() const;
    std::shared_ptr<Mesh> _mesh;
};

}  // namespace engine
