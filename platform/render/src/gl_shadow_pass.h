#pragma once
// Draws the shadow casters' depth from the sun into a depth texture that the mesh shader samples
// with hardware comparison (bilinear percentage-closer filtering).
#include "gl_api.h"

#include "bf/render/frame_stats.h"
#include "gl_shader.h"
#include "shadow_plan.h"

namespace bf::gfx::detail {

class GlShadowPass {
 public:
  GlShadowPass() = default;
  ~GlShadowPass();
  GlShadowPass(const GlShadowPass&) = delete;
  GlShadowPass& operator=(const GlShadowPass&) = delete;

  Expected<void> Init(bool gles);
  // Renders the plan's casters; leaves the shadow framebuffer bound (the caller rebinds its own).
  // False when the depth texture of that size cannot be made (shadows are then skipped).
  bool Render(const ShadowPlan& plan, FrameStats& stats);
  GLuint depthTexture() const { return depth_; }

 private:
  bool Allocate(int resolution);
  void Release();

  ShaderProgram depthOnly_;
  GLuint framebuffer_ = 0, depth_ = 0;
  int resolution_ = 0;
};

}  // namespace bf::gfx::detail
