#pragma once
// A linked GLSL program (RAII). Bodies are written once for desktop GL 3.3 core and GLES 3.0; only the
// version line (and the GLES precision line) is prepended here.
#include "gl_api.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <string>
#include <unordered_map>

#include "bf/base/expected.h"

namespace bf::gfx::detail {

// The first lines of every shader for the given API.
const char* ShaderHeader(bool gles);

class ShaderProgram {
 public:
  ShaderProgram() = default;
  static Expected<ShaderProgram> Build(const char* name, const char* vertexBody, const char* fragmentBody,
                                       bool gles);
  ~ShaderProgram();
  ShaderProgram(ShaderProgram&& other) noexcept;
  ShaderProgram& operator=(ShaderProgram&& other) noexcept;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const { glUseProgram(program_); }
  // Uniform location, cached; -1 (ignored by glUniform*) when the uniform is unused.
  GLint Location(const char* name);
  void Set(const char* name, int value) { glUniform1i(Location(name), value); }
  void Set(const char* name, float value) { glUniform1f(Location(name), value); }
  void Set(const char* name, const glm::vec2& v) { glUniform2f(Location(name), v.x, v.y); }
  void Set(const char* name, const glm::vec3& v) { glUniform3f(Location(name), v.x, v.y, v.z); }
  void Set(const char* name, const glm::vec4& v) { glUniform4f(Location(name), v.x, v.y, v.z, v.w); }
  void Set(const char* name, const glm::mat3& m) {
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, &m[0][0]);
  }
  void Set(const char* name, const glm::mat4& m) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, &m[0][0]);
  }

 private:
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace bf::gfx::detail
