#pragma once
// The framebuffer object every frame is drawn into: RGBA8 colour plus depth. With multisampling
// the frame is drawn into a multisampled twin and resolved into it at the end. Window mode blits
// the resolved frame to the window; Screenshot reads it back.
#include "gl_api.h"

#include <glm/vec2.hpp>

namespace bf::gfx::detail {

class GlRenderTarget {
 public:
  GlRenderTarget() = default;
  ~GlRenderTarget();
  GlRenderTarget(const GlRenderTarget&) = delete;
  GlRenderTarget& operator=(const GlRenderTarget&) = delete;

  // (Re)allocates storage for `size` pixels and `samples` per pixel (0 or 1: none); false when the
  // driver rejects the framebuffer. Samples beyond the driver's limit are capped; a multisampled
  // framebuffer the driver refuses falls back to none.
  bool Resize(glm::ivec2 size, int samples = 0);
  glm::ivec2 size() const { return size_; }
  int samples() const { return samples_; }
  // Where the frame is drawn.
  GLuint framebuffer() const { return multisampled_ ? multisampled_ : framebuffer_; }
  // The single-sampled frame (after Resolve).
  GLuint resolvedFramebuffer() const { return framebuffer_; }
  // Copies the multisampled frame into the resolved one (nothing without multisampling).
  void Resolve();

 private:
  void Release();
  GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
  GLuint multisampled_ = 0, msColour_ = 0, msDepth_ = 0;
  glm::ivec2 size_{0};
  int samples_ = 0;
};

}  // namespace bf::gfx::detail
