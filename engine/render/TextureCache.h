#pragma once

// GPU copies of the interface's pictures: the font atlas (one channel of coverage) and the registered
// images, each uploaded again when its version moves on.

#include <cstdint>
#include <unordered_map>

#include "engine/render/GL.h"

namespace engine {

struct FontAtlasImage;
class ImageRegistry;

class TextureCache {
public:
    // 0 when the atlas is empty.
    GLuint FontAtlas(const FontAtlasImage& atlas);
    // 0 when no picture has that id.
    GLuint ImageTexture(const ImageRegistry& registry, uint32_t id);

private:
    struct Entry {
        gl::Texture texture;
        uint64_t version = 0;
    };
    Entry _font;
    std::unordered_map<uint32_t, Entry> _images;
};

}  // namespace engine
