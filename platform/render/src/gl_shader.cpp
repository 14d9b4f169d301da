/*
 * Compiles a vertex and a fragment body behind a common header, links them and hands out an
 * owning, movable program. Failures return the shader's name, the stage and the driver's log.
 * Uniforms are set by name through a location cache, and because glUniform acts on the program in
 * use, Use must come before Set.
 */
#include "gl_shader.h"

#include <fmt/format.h>

#include <utility>

namespace bf::gfx::detail {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  std::string log(size_t(std::max(length, 1)), '\0');
  isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
  return log;
}

// Returns 0 and fills `error` on failure; otherwise the caller owns the shader.
GLuint Compile(GLenum stage, const char* body, bool gles, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  // GL joins the two strings in order, and the header goes first because #version must precede
  // other code.
  const char* sources[2] = {ShaderHeader(gles), body};
  glShaderSource(shader, 2, sources, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

const char* ShaderHeader(bool gles) {
  // GLES fragment shaders have no default float precision, so the header supplies one.
  return gles ? "#version 300 es\nprecision highp float;\nprecision mediump int;\n" : "#version 330 core\n";
}

Expected<ShaderProgram> ShaderProgram::Build(const char* name, const char* vertexBody,
                                             const char* fragmentBody, bool gles) {
  std::string error;
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, gles, error);
  if (!vs) return Unexpected(fmt::format("shader '{}' (vertex): {}", name, error));
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentBody, gles, error);
  if (!fs) {
    // Nothing owns the vertex shader yet, so it is deleted by hand.
    glDeleteShader(vs);
    return Unexpected(fmt::format("shader '{}' (fragment): {}", name, error));
  }
  // From here the object owns the GL program, and returning a link error deletes it.
  ShaderProgram program;
  program.program_ = glCreateProgram();
  glAttachShader(program.program_, vs);
  glAttachShader(program.program_, fs);
  glLinkProgram(program.program_);
  // Attached shaders are only marked for deletion and go away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program.program_, GL_LINK_STATUS, &ok);
  if (!ok) return Unexpected(fmt::format("shader '{}' (link): {}", name, InfoLog(program.program_, true)));
  return program;
}

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

// The source is left with program 0, so its destructor deletes nothing.
ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : program_(std::exchange(other.program_, 0)), locations_(std::move(other.locations_)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
  if (this != &other) {
    if (program_) glDeleteProgram(program_);
    program_ = std::exchange(other.program_, 0);
    // Locations are valid only for the program they came from, so the cache moves with it.
    locations_ = std::move(other.locations_);
  }
  return *this;
}

GLint ShaderProgram::Location(const char* name) {
  const auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  const GLint location = glGetUniformLocation(program_, name);
  // A result of -1 is cached too, so an unused uniform is looked up just once.
  locations_.emplace(name, location);
  return location;
}

}  // namespace bf::gfx::detail
