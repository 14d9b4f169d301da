#pragma once
// Everything RenderDevice needs when it has a GL context: the context, the frame's render target,
// the passes and the fallback textures.
#include <memory>

#include "bf/render/draw_list.h"
#include "bf/render/frame_stats.h"
#include "bf/render/image.h"
#include "bf/render/mesh.h"
#include "bf/render/texture.h"
#include "gl_context.h"
#include "gl_context_link.h"
#include "gl_overlay_pass.h"
#include "gl_render_target.h"
#include "gl_shadow_pass.h"
#include "gl_world_pass.h"

namespace bf::gfx {

class GlBackend {
 public:
  GlBackend() = default;  // use Create
  static Expected<std::unique_ptr<GlBackend>> Create(const RenderDeviceConfig& config, bool offscreen);
  ~GlBackend();
  GlBackend(const GlBackend&) = delete;
  GlBackend& operator=(const GlBackend&) = delete;

  detail::GlContext& context() { return *context_; }
  const detail::GlContext& context() const { return *context_; }
  glm::ivec2 size() const { return target_.size(); }
  // Offscreen: new framebuffer size. Window mode follows the window instead.
  void Resize(glm::ivec2 size);
  // Samples per pixel of the frame (0 or 1: none).
  void SetMultisampling(int samples);
  int multisampling() const {
    return renderScale_ != 1.f && scene_.size().x > 0 ? scene_.samples() : target_.samples();
  }
  // The 3D view's share of the frame's pixels per side (1: full size); the overlay is always drawn
  // at full size over the view scaled to fit.
  void SetRenderScale(float scale) { renderScale_ = scale; }
  // The framebuffer the cameras draw into this frame.
  glm::ivec2 sceneSize() const;
  // Waits until the GPU has drawn everything submitted.
  void Finish();

  Mesh CreateMesh(const MeshData& data);
  Texture CreateTexture(const Image& image, const TextureOptions& options);
  // Same size only: the top row lands at v = 1, as CreateTexture puts it.
  void UpdateTexture(const Texture& texture, const Image& image);
  FrameStats Render(const DrawList& frame);
  Expected<Image> ReadPixels() const;

 private:
  std::unique_ptr<detail::GlContext> context_;
  // Resources hold weak references to this; it dies before the context so they stop deleting.
  std::shared_ptr<detail::GlContextLink> alive_;
  detail::GlRenderTarget target_;
  // The cameras' own framebuffer when the render scale is not 1, stretched over target_.
  detail::GlRenderTarget scene_;
  float renderScale_ = 1.f;
  detail::GlWorldPass world_;
  detail::GlOverlayPass overlay_;
  detail::GlShadowPass shadow_;
  Texture white_, dot_;
  int samples_ = 0;
};

}  // namespace bf::gfx
