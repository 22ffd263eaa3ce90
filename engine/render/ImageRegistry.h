#pragma once

// The pictures the interface draws (sprites, certificate backgrounds) by id: DrawCommand2D::imageId names
// one of these, and the renderer uploads each again when it is replaced.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/render/Texture2D.h"

namespace engine {

class ImageRegistry : public EngineModule {
public:
    static ImageRegistry& Get();

    // A new id (never 0) for the picture.
    uint32_t Add(std::shared_ptr<const Texture2D> image);
    // Replaces the picture under an id; false when no picture has that id.
    bool Replace(uint32_t id, std::shared_ptr<const Texture2D> image);
    void Remove(uint32_t id);
    const Texture2D* Find(uint32_t id) const;
    // Moves on each time the picture under `id` is replaced; 0 for an unknown id.
    uint64_t Version(uint32_t id) const;

private:
    struct Entry {
        std::shared_ptr<const Texture2D> image;
        uint64_t version = 1;
    };
    std::unordered_map<uint32_t, Entry> _entries;
    uint32_t _nextId = 1;
    uint64_t _nextVersion = 1;
};

}  // namespace engine
