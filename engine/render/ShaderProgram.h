#pragma once

// A compiled GL program with its uniform locations looked up once by name.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/GL.h"
#include "engine/render/Shaders.h"

namespace engine {

class ShaderProgram {
public:
    // Compiles and links; none (with the compiler's words logged) when the driver refuses it.
    static std::unique_ptr<ShaderProgram> Build(const shaders::Source& source, bool gles);

    void Use() const { glUseProgram(_program.id()); }
    GLint Location(const char* uniform);

    void Set(const char* uniform, int value) { glUniform1i(Location(uniform), value); }
    void Set(const char* uniform, float value) { glUniform1f(Location(uniform), value); }
    void Set(const char* uniform, Vector2 v) { glUniform2f(Location(uniform), v.x, v.y); }
    void Set(const char* uniform, Vector3 v) { glUniform3f(Location(uniform), v.x, v.y, v.z); }
    void Set(const char* uniform, Vector4 v) { glUniform4f(Location(uniform), v.x, v.y, v.z, v.w); }
    void Set(const char* uniform, const glm::mat3& m);
    void Set(const char* uniform, const Matrix4& m);
    void SetArray(const char* uniform, const Vector4* values, int count);
    void SetArray(const char* uniform, const Vector3* values, int count);

    const std::string& name() const { return _name; }

private:
    std::string _name;
    gl::Program _program;
    std::unordered_map<std::string, GLint> _locations;
};

// The stage's text as this context compiles it: the version line rewritten for desktop OpenGL, the
// program's defines after it and the frame's shared uniforms put where the stage asks for them.
std::string PrepareStage(std::string_view text, bool gles, std::string_view defines = {});

}  // namespace engine
