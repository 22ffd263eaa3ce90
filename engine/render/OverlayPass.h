#pragma once

// Draws the interface's 2D draw list over the 3D view: alpha-blended textured triangles in the order the
// widgets gave them, each command with its texture and scissor rectangle.

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/GL.h"

namespace engine {

struct DrawList2D;
struct FontAtlasImage;
class ShaderProgram;
class TextureCache;
class ImageRegistry;

class OverlayPass {
public:
    explicit OverlayPass(ShaderProgram& program);
    // `layoutSize` is the pixel size the list was laid out for; it is stretched over `targetSize`.
    void Draw(const DrawList2D& list, const FontAtlasImage* atlas, const ImageRegistry* images,
              TextureCache& textures, Vector2 layoutSize, Vector2 targetSize);

private:
    ShaderProgram& _program;
    gl::VertexArray _vao;
    gl::Buffer _vertices;
    gl::Buffer _indices;
};

}  // namespace engine
