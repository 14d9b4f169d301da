#pragma once
// The framebuffer object every frame is drawn into: RGBA8 colour plus depth. Window mode blits it
// to the window; Screenshot reads it back.
#include <epoxy/gl.h>

#include <glm/vec2.hpp>

namespace bf::gfx::detail {

class GlRenderTarget {
 public:
  GlRenderTarget() = default;
  ~GlRenderTarget();
  GlRenderTarget(const GlRenderTarget&) = delete;
  GlRenderTarget& operator=(const GlRenderTarget&) = delete;

  // (Re)allocates storage for `size` pixels; false when the driver rejects the framebuffer.
  bool Resize(glm::ivec2 size);
  glm::ivec2 size() const { return size_; }
  GLuint framebuffer() const { return framebuffer_; }

 private:
  void Release();
  GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
  glm::ivec2 size_{0};
};

}  // namespace bf::gfx::detail
