/*
 * Replays a 2D draw list with one indexed draw call per usable command, in list order. The
 * constructor records the vertex layout once in a vertex array; Draw then refills the two buffers
 * it refers to, sets the blend, depth and viewport state, and picks texture, shader mode and
 * scissor for each command. Scissor test, texture and vertex array are reset at the end, but
 * blending stays on and depth testing, depth writes and culling stay off, so code drawing
 * afterwards has to set those itself.
 */
#include "engine/render/OverlayPass.h"

#include <cmath>
#include <cstddef>

#include "engine/render/DrawList2D.h"
#include "engine/render/ImageRegistry.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TextureCache.h"

namespace engine {

OverlayPass::OverlayPass(ShaderProgram& program)
    : _program(program),
      _vao(gl::MakeVertexArray()),
      _vertices(gl::MakeBuffer()),
      _indices(gl::MakeBuffer()) {
    glBindVertexArray(_vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.id());
    // The vertex array remembers its element buffer binding, so Draw gets the index buffer back by
    // binding the array alone. The GL_ARRAY_BUFFER binding is not remembered that way, which is
    // why Draw binds it again before uploading.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices.id());
    gl::FloatAttribute<DrawVertex2D>(0, 2, offsetof(DrawVertex2D, position));
    gl::FloatAttribute<DrawVertex2D>(1, 2, offsetof(DrawVertex2D, uv));
    gl::FloatAttribute<DrawVertex2D>(2, 4, offsetof(DrawVertex2D, color));
    glBindVertexArray(0);
}

void OverlayPass::Draw(const DrawList2D& list, const FontAtlasImage* atlas, const ImageRegistry* images,
                       TextureCache& textures, Vector2 layoutSize, Vector2 targetSize) {
    if (list.commands.empty() || list.vertices.empty() || layoutSize.x <= 0 || layoutSize.y <= 0) return;

    glBindVertexArray(_vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(DrawVertex2D)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up in the target: 0.5 drawn over 0.5 gives
    // 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, static_cast<GLsizei>(targetSize.x), static_cast<GLsizei>(targetSize.y));

    _program.Use();
    _program.Set("u_layoutSize", layoutSize);
    _program.Set("u_texture", 0);
    glActiveTexture(GL_TEXTURE0);
    Vector2 scale = targetSize / layoutSize;

    for (const DrawCommand2D& command : list.commands) {
        // A command whose range runs past the index list is skipped whole, since drawing it would
        // read outside the uploaded buffer.
        if (command.indexCount == 0 || command.firstIndex + command.indexCount > list.indices.size())
            continue;
        // Mode 0 is untextured, 1 the font atlas, 2 an image; a texture id of 0 counts as missing.
        int mode = 0;
        GLuint texture = 0;
        if (command.texture == DrawCommand2D::Texture::FontAtlas && atlas) {
            texture = textures.FontAtlas(*atlas);
            mode = texture ? 1 : 0;
        } else if (command.texture == DrawCommand2D::Texture::Image && images) {
            texture = textures.ImageTexture(*images, command.imageId);
            mode = texture ? 2 : 0;
        }
        // A command whose picture is missing draws nothing rather than a block of colour.
        if (command.texture != DrawCommand2D::Texture::None && mode == 0) continue;
        glBindTexture(GL_TEXTURE_2D, texture);
        _program.Set("u_mode", mode);

        // In clip, x and y are the corner, z the width and w the height; a width of zero or less
        // means no clipping.
        if (command.clip.z > 0) {
            // Clip rectangles are in the layout's pixels from the top-left; GL's scissor counts from the
            // bottom.
            float x0 = std::floor(command.clip.x * scale.x);
            // Edges round outwards so no partly covered pixel is cut: at scale 1.5, x 3 and width
            // 5 give 4.5 to 12, which becomes 4 to 12.
            float x1 = std::ceil((command.clip.x + command.clip.z) * scale.x);
            float y0 = std::floor(command.clip.y * scale.y);
            float y1 = std::ceil((command.clip.y + command.clip.w) * scale.y);
            glEnable(GL_SCISSOR_TEST);
            // The scissor's lower edge is the clip's bottom measured from below: in a target 600
            // high, y1 = 200 gives 400. Sizes are held at zero because glScissor rejects negative
            // ones.
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(targetSize.y - y1),
                      static_cast<GLsizei>(std::max(x1 - x0, 0.0f)),
                      static_cast<GLsizei>(std::max(y1 - y0, 0.0f)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // With an element buffer bound, the last argument is a byte offset into it, not an
        // address: firstIndex 6 becomes 24.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<size_t>(command.firstIndex) * sizeof(uint32_t)));
    }
    glDisable(GL_SCISSOR_TEST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
}

}  // namespace engine
