#pragma once

// OpenGL through libepoxy on the desktop and OpenGL ES 3.0 (WebGL 2) in the browser, and owning handles
// for GL objects. Only the renderer's own files include this; every handle must be released while the
// window's context is still current.

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <cstddef>
#include <utility>

namespace engine::gl {

// The version of the current context as major * 10 + minor (33 for 3.3), and whether it is desktop GL
// rather than OpenGL ES. The browser's WebGL 2 context is always OpenGL ES 3.0.
inline int ContextVersion() {
#if defined(__EMSCRIPTEN__)
    return 30;
#else
    return epoxy_gl_version();
#endif
}
inline bool ContextIsDesktopGL() {
#if defined(__EMSCRIPTEN__)
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

template <class Deleter>
class Object {
public:
    Object() = default;
    explicit Object(GLuint id) : _id(id) {}
    ~Object() { reset(); }
    Object(Object&& other) noexcept : _id(std::exchange(other._id, 0)) {}
    Object& operator=(Object&& other) noexcept {
        if (this != &other) {
            reset();
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    GLuint id() const { return _id; }
    explicit operator bool() const { return _id != 0; }
    void reset() {
        if (_id) Deleter{}(_id);
        _id = 0;
    }

private:
    GLuint _id = 0;
};

struct DeleteBuffer {
    void operator()(GLuint id) const { glDeleteBuffers(1, &id); }
};
struct DeleteVertexArray {
    void operator()(GLuint id) const { glDeleteVertexArrays(1, &id); }
};
struct DeleteTexture {
    void operator()(GLuint id) const { glDeleteTextures(1, &id); }
};
struct DeleteFramebuffer {
    void operator()(GLuint id) const { glDeleteFramebuffers(1, &id); }
};
struct DeleteRenderbuffer {
    void operator()(GLuint id) const { glDeleteRenderbuffers(1, &id); }
};
struct DeleteProgram {
    void operator()(GLuint id) const { glDeleteProgram(id); }
};

using Buffer = Object<DeleteBuffer>;
using VertexArray = Object<DeleteVertexArray>;
using Texture = Object<DeleteTexture>;
using Framebuffer = Object<DeleteFramebuffer>;
using Renderbuffer = Object<DeleteRenderbuffer>;
using Program = Object<DeleteProgram>;

inline Buffer MakeBuffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return Buffer(id);
}
inline VertexArray MakeVertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return VertexArray(id);
}
inline Texture MakeTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return Texture(id);
}
inline Framebuffer MakeFramebuffer() {
    GLuint id = 0;
    glGenFramebuffers(1, &id);
    return Framebuffer(id);
}
inline Renderbuffer MakeRenderbuffer() {
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    return Renderbuffer(id);
}

// Feeds shader input `location` with `size` floats found `offset` bytes into each vertex of type `Vertex`,
// from the buffer bound to GL_ARRAY_BUFFER.
template <class Vertex>
void FloatAttribute(GLuint location, GLint size, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace engine::gl
