/*
 * Fetches the object's name here, which keeps GameObject.h out of the header.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/GameObject.h"

namespace engine {

std::string MeshFilter::gameObjectName() const {
    return gameObject().name;
}

}  // namespace engine
