#pragma once

// Edge smoothing for frames drawn without multisampling (a software rasteriser cannot afford the samples):
// the cameras draw into a picture of the pass's own, and one full-screen pass copies it to the target,
// blending across the few pixels where the brightness jumps. The interface is drawn after it, so text
// stays crisp.

#include "engine/render/GL.h"

namespace engine {

class ShaderProgram;

class EdgeSmoothingPass {
public:
    explicit EdgeSmoothingPass(ShaderProgram& program);

    // Binds the pass's picture of this size for the cameras to draw into; false when it cannot be made.
    bool Begin(int width, int height);
    // Draws the picture, smoothed, over the whole of the frame buffer `target` (0 for the window).
    void Finish(GLuint target);

private:
    ShaderProgram& _program;
    gl::VertexArray _vao;
    gl::Framebuffer _framebuffer;
    gl::Texture _colour;
    gl::Renderbuffer _depth;
    int _width = 0;
    int _height = 0;
    bool _complete = false;
};

}  // namespace engine
