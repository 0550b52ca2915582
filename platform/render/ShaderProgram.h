#pragma once

#include <string>
#include <unordered_map>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// A linked GLSL program. Sources are written in the common subset of GLSL
// 3.30 and GLSL ES 3.00; the version line is added here. Needs a current GL context.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // false with the compiler's or linker's message (prefixed with name) on failure.
    // The preamble (defines, shared functions) goes before both sources.
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource, std::string& error,
               const std::string& preamble = "");
    bool valid() const { return program_ != 0; }
    void Use() const;
    void Release();

    // Setters for the uniform of that name, which must be a string literal (its
    // address keys the location cache); an absent uniform is skipped (the
    // compiler may drop unused ones).
    void Set(const char* uniform, int value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, const glm::vec3& value);
    void Set(const char* uniform, const glm::vec4& value);
    void Set(const char* uniform, const glm::mat3& value);
    void Set(const char* uniform, const glm::mat4& value);
    void SetArray(const char* uniform, const glm::vec3* values, int count);
    void SetArray(const char* uniform, const glm::vec4* values, int count);

private:
    int Location(const char* uniform);

    unsigned program_ = 0;
    std::unordered_map<const char*, int> locations_;
};

}  // namespace engine
