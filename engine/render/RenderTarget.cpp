/*
 * Creates a colour and depth framebuffer of fixed size, and reads its picture back into memory.
 * The constructor allocates everything and records whether GL accepts the result, so complete()
 * should be checked before Bind and Read. With multisampling, a second single-sample framebuffer
 * receives the resolved colours when Read runs. Both the constructor and Read leave the default
 * framebuffer bound.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

RenderTarget::RenderTarget(int width, int height, int samples)
    : _width(width),
      _height(height),
      _requestedSamples(samples),
      _drawBuffer(gl::MakeFramebuffer()),
      _colour(gl::MakeRenderbuffer()),
      _depth(gl::MakeRenderbuffer()) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Storage uses the clamped count, while samples() keeps reporting the requested one. Renderer
    // compares that with its next request, so a driver limit doesn't make it rebuild the target
    // for every picture.
    _samples = std::clamp(samples, 0, static_cast<int>(maxSamples));

    glBindFramebuffer(GL_FRAMEBUFFER, _drawBuffer.id());
    glBindRenderbuffer(GL_RENDERBUFFER, _colour.id());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colour.id());
    glBindRenderbuffer(GL_RENDERBUFFER, _depth.id());
    // Depth uses the same sample count as colour, because a framebuffer with mixed counts is
    // incomplete; a count of 0 gives ordinary single-sample storage.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth.id());
    _complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    // glReadPixels can't read a multisampled framebuffer, so a plain one is needed as the resolve
    // destination. It has no depth, since only colour is copied.
    if (_complete && _samples > 0) {
        _resolveBuffer = gl::MakeFramebuffer();
        _resolveColour = gl::MakeRenderbuffer();
        glBindFramebuffer(GL_FRAMEBUFFER, _resolveBuffer.id());
        glBindRenderbuffer(GL_RENDERBUFFER, _resolveColour.id());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _resolveColour.id());
        _complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!_complete) {
        Log::Error("Could not make an offscreen picture of " + std::to_string(width) + "x" +
                   std::to_string(height));
    }
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _drawBuffer.id());
}

Texture2D RenderTarget::Read() const {
    Texture2D image(_width, _height);
    GLuint source = _drawBuffer.id();
    if (_samples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _drawBuffer.id());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveBuffer.id());
        // The blit averages the samples of each pixel; source and destination rectangles are the
        // same size, as a multisample resolve requires.
        glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = _resolveBuffer.id();
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    // No padding between rows, so each takes exactly width * 4 bytes, as the copy below assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> bottomUp(image.rgba.size());
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL counts rows from the bottom; pictures are stored from the top.
    size_t row = static_cast<size_t>(_width) * 4;
    for (int y = 0; y < _height; ++y) {
        // With a height of 3, picture row 0 comes from GL row 2 and row 2 from GL row 0.
        std::memcpy(&image.rgba[static_cast<size_t>(y) * row],
                    &bottomUp[static_cast<size_t>(_height - 1 - y) * row], row);
    }
    return image;
}

}  // namespace engine
