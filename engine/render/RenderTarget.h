#pragma once

// An offscreen frame buffer of a given size: screenshots, certificates and headless pictures are drawn
// here and read back. With multisampling the picture is resolved into a plain buffer before reading.

#include "engine/render/GL.h"
#include "engine/render/Texture2D.h"

namespace engine {

class RenderTarget {
public:
    RenderTarget(int width, int height, int samples);
    bool complete() const { return _complete; }
    int width() const { return _width; }
    int height() const { return _height; }
    // Samples per pixel asked for (the driver may have been given fewer).
    int samples() const { return _requestedSamples; }

    void Bind() const;
    // The picture drawn so far, rows top to bottom.
    Texture2D Read() const;

private:
    int _width;
    int _height;
    int _samples;
    int _requestedSamples;
    bool _complete = false;
    gl::Framebuffer _drawBuffer;
    gl::Renderbuffer _colour;
    gl::Renderbuffer _depth;
    gl::Framebuffer _resolveBuffer;  // multisampled targets only
    gl::Renderbuffer _resolveColour;
};

}  // namespace engine
