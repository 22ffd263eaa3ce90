#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// What the interface draws in one frame, in screen pixels (origin top-left, y down), back to front. The
// widgets fill it; the renderer draws it over the 3D view. Text arrives as glyph quads on the font atlas.
struct DrawVertex2D {
    Vector2 position;
    Vector2 uv;
    Color color;
};

struct DrawCommand2D {
    enum class Texture : uint8_t { None, FontAtlas, Image };
    Texture texture = Texture::None;
    uint32_t imageId = 0;  // for Texture::Image: an id the renderer's image cache knows
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    // Scissor rectangle in pixels (x, y, width, height); width 0 means none.
    Vector4 clip{0, 0, 0, 0};
};

struct DrawList2D {
    std::vector<DrawVertex2D> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand2D> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

// The CPU side of the font atlas: single-channel coverage the renderer uploads whenever `version` changes.
struct FontAtlasImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
    uint64_t version = 0;
};

}  // namespace engine
