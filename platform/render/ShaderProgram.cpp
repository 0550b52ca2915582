/*
 * Turns a pair of GLSL sources into a linked program and feeds its uniforms. Build() compiles both
 * stages through Compile(), links them and stores the program only once the link succeeds, so a
 * failed build leaves valid() false. The setters go through Location(), which caches what GL
 * answers until Release(). Call Use() before them: glUniform writes to the program in use,
 * whichever object the setter is called on.
 */
#include "platform/render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Gl.h"

namespace engine {
namespace {

// Desktop GL 3.3; the bodies also compile as GLSL ES 3.00 ("#version 300 es").
constexpr const char* kVersionLine = "#version 330 core\n";

GLuint Compile(GLenum stage, const std::string& preamble, const char* source, std::string& log) {
    const GLuint shader = glCreateShader(stage);
    // GLSL wants #version ahead of everything but comments and blanks, so kVersionLine comes
    // first; the preamble follows, so that its defines and functions stand before the source that
    // uses them.
    const char* parts[] = {kVersionLine, preamble.c_str(), source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetShaderInfoLog(shader, sizeof(text) - 1, nullptr, text);
        log = text;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() { Release(); }

bool ShaderProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
                          std::string& error, const std::string& preamble) {
    // The old program goes first, so it is lost even if the new sources then fail to compile.
    Release();
    std::string log;
    const GLuint vs = Compile(GL_VERTEX_SHADER, preamble, vertexSource, log);
    if (!vs) {
        error = "shader " + name + ": vertex stage: " + log;
        return false;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, preamble, fragmentSource, log);
    if (!fs) {
        glDeleteShader(vs);
        error = "shader " + name + ": fragment stage: " + log;
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them along with the program, on
    // the failed-link path too.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetProgramInfoLog(program, sizeof(text) - 1, nullptr, text);
        glDeleteProgram(program);
        error = "shader " + name + ": link: " + text;
        return false;
    }
    program_ = program;
    return true;
}

void ShaderProgram::Use() const { glUseProgram(program_); }

void ShaderProgram::Release() {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
    // Locations belong to one linked program; the next may number its uniforms differently.
    locations_.clear();
}

int ShaderProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    const int location = glGetUniformLocation(program_, uniform);
    // A missing uniform's -1 is cached as well, so it is looked up once, and glUniform ignores
    // that location.
    locations_.emplace(uniform, location);
    return location;
}

void ShaderProgram::Set(const char* uniform, int value) { glUniform1i(Location(uniform), value); }
void ShaderProgram::Set(const char* uniform, float value) { glUniform1f(Location(uniform), value); }
void ShaderProgram::Set(const char* uniform, const glm::vec3& value) {
    glUniform3fv(Location(uniform), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* uniform, const glm::vec4& value) {
    glUniform4fv(Location(uniform), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* uniform, const glm::mat3& value) {
    glUniformMatrix3fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* uniform, const glm::mat4& value) {
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::SetArray(const char* uniform, const glm::vec3* values, int count) {
    // With a count of 0 the array may be empty, so values[0] must not be touched.
    if (count > 0) glUniform3fv(Location(uniform), count, glm::value_ptr(values[0]));
}
void ShaderProgram::SetArray(const char* uniform, const glm::vec4* values, int count) {
    if (count > 0) glUniform4fv(Location(uniform), count, glm::value_ptr(values[0]));
}

}  // namespace engine
