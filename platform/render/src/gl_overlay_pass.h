#pragma once
// Draws the 2D overlay over the whole framebuffer, batch by batch in submission order.
#include <memory>

#include "bf/render/frame_stats.h"
#include "bf/render/overlay.h"
#include "bf/render/texture.h"
#include "gl_shader.h"

namespace bf::gfx::detail {

class GlOverlayPass {
 public:
  GlOverlayPass() = default;
  ~GlOverlayPass();
  GlOverlayPass(const GlOverlayPass&) = delete;
  GlOverlayPass& operator=(const GlOverlayPass&) = delete;

  Expected<void> Init(bool gles);
  // `context` lets font atlases created here be released safely after the device is gone.
  void Render(const Overlay& overlay, glm::ivec2 framebufferSize, const Texture& white,
              const std::weak_ptr<void>& context, FrameStats& stats);

 private:
  ShaderProgram program_;
  GLuint vertexArray_ = 0, vertices_ = 0, indices_ = 0;
};

}  // namespace bf::gfx::detail
