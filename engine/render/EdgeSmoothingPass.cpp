/*
 * Gives the cameras an off-screen picture to draw into, then draws that picture through the
 * smoothing shader onto the target. Begin makes or reuses the picture and leaves it bound; Finish
 * reads its colour and the size stored by Begin, so it belongs after a Begin that returned true.
 */
#include "engine/render/EdgeSmoothingPass.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

// The vertex array has no attributes set; it exists because core-profile OpenGL will not draw
// without one bound.
EdgeSmoothingPass::EdgeSmoothingPass(ShaderProgram& program)
    : _program(program), _vao(gl::MakeVertexArray()) {}

bool EdgeSmoothingPass::Begin(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    // The picture is rebuilt only when the size changes. A size that failed is remembered too, so
    // it is neither retried nor warned about every frame.
    if (width != _width || height != _height) {
        _width = width;
        _height = height;
        // Assigning a new handle deletes the GL object held before, so the context must be current
        // here.
        _framebuffer = gl::MakeFramebuffer();
        _colour = gl::MakeTexture();
        _depth = gl::MakeRenderbuffer();
        glBindTexture(GL_TEXTURE_2D, _colour.id());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps, and with only level 0 present the texture
        // would count as incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Samples taken past the border repeat the edge pixel instead of wrapping round to the
        // opposite side.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth.id());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer.id());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colour.id(), 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth.id());
        _complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!_complete) {
            Log::Warning("Edges are not smoothed: no picture of " + std::to_string(width) + "x" +
                         std::to_string(height) + " to smooth them in");
        }
    }
    if (!_complete) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer.id());
    return true;
}

void EdgeSmoothingPass::Finish(GLuint target) {
    // Switching the target first also unbinds the pass's own framebuffer; sampling a texture while
    // drawing into it is undefined.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, _width, _height);
    // Left on, any of these tests could drop or blend parts of the copy. They stay off afterwards;
    // only depth writing is turned back on at the end, as a later depth clear would otherwise do
    // nothing.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    _program.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _colour.id());
    _program.Set("u_frame", 0);
    // The step from one pixel to the next in texture coordinates, 1/1280 by 1/720 for a 1280 x 720
    // picture.
    _program.Set("u_texel", Vector2(1.0f / static_cast<float>(_width), 1.0f / static_cast<float>(_height)));
    glBindVertexArray(_vao.id());
    // No buffer feeds these three vertices, so the vertex shader has to place them from their
    // index.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
