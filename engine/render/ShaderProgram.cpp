/*
 * Turns a pair of GLSL stage texts into a linked GL program and then feeds it uniforms by name.
 * Build sends each stage through PrepareStage and Compile, links the two and returns an object
 * only when every step succeeded. Afterwards Set and SetArray go through Location, which remembers
 * the driver's answers. All of it needs a current GL context, and since glUniform calls write to
 * the program in use, Use has to come before any Set.
 */
#include "engine/render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

std::string PrepareStage(std::string_view text, bool gles, std::string_view defines) {
    std::string out(text);
    constexpr std::string_view kEsVersion = "#version 300 es";
    if (!gles && out.compare(0, kEsVersion.size(), kEsVersion) == 0)
        out.replace(0, kEsVersion.size(), "#version 330 core");
    // Defines go after the first line because GLSL wants #version ahead of them: version, then
    // "#define STARS", then the precision lines. The text is inserted as it stands, so it must end
    // in a newline or it would run into the next line.
    if (!defines.empty()) {
        size_t lineEnd = out.find('\n');
        out.insert(lineEnd == std::string::npos ? out.size() : lineEnd + 1, defines);
    }
    constexpr std::string_view kFrame = "#pragma frame";
    // Done after the defines are in, so conditionals in the shared text see them; only the first
    // marker is replaced.
    if (auto at = out.find(kFrame); at != std::string::npos)
        out.replace(at, kFrame.size(), shaders::kFrameCommon);
    return out;
}

namespace {
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The reported length counts the closing zero and is 0 when there is no log; keeping at least
    // one zero byte lets the string below end either way.
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return std::string(text.data());
}

GLuint Compile(GLenum stage, const std::string& text, const std::string& name) {
    GLuint shader = glCreateShader(stage);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Log::Error("Shader " + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                   " does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Build(const shaders::Source& source, bool gles) {
    const std::string_view defines = source.defines ? source.defines : "";
    GLuint vertex = Compile(GL_VERTEX_SHADER, PrepareStage(source.vertex, gles, defines), source.name);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, PrepareStage(source.fragment, gles, defines), source.name);
    // Both stages are compiled before this test, so one run logs the errors of both.
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return nullptr;
    }
    gl::Program program(glCreateProgram());
    glAttachShader(program.id(), vertex);
    glAttachShader(program.id(), fragment);
    glLinkProgram(program.id());
    // Attached shaders live on until the program lets go of them; this only marks them for
    // deletion.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program.id(), GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error(std::string("Shader ") + source.name + " does not link: " + InfoLog(program.id(), true));
        return nullptr;
    }
    auto built = std::make_unique<ShaderProgram>();
    built->_name = source.name;
    built->_program = std::move(program);
    return built;
}

GLint ShaderProgram::Location(const char* uniform) {
    auto found = _locations.find(uniform);
    if (found != _locations.end()) return found->second;
    GLint location = glGetUniformLocation(_program.id(), uniform);
    // A name the program lacks gives -1, which is cached too; glUniform calls ignore that
    // location, so setting an unused uniform does nothing.
    _locations.emplace(uniform, location);
    return location;
}

void ShaderProgram::Set(const char* uniform, const glm::mat3& m) {
    glUniformMatrix3fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}

void ShaderProgram::Set(const char* uniform, const Matrix4& m) {
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}

void ShaderProgram::SetArray(const char* uniform, const Vector4* values, int count) {
    // The count is in vectors, not floats. Testing it first keeps values[0] from being touched
    // when the array is empty.
    if (count > 0) glUniform4fv(Location(uniform), count, glm::value_ptr(values[0]));
}

void ShaderProgram::SetArray(const char* uniform, const Vector3* values, int count) {
    if (count > 0) glUniform3fv(Location(uniform), count, glm::value_ptr(values[0]));
}

}  // namespace engine
