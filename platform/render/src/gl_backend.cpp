/*
 * Draws whole frames with OpenGL and creates the meshes and textures they use. Create opens the
 * context first, since the passes, the framebuffer and the built-in textures need it. Render plans
 * the cameras, draws the shadow map and the world, resolves the result, adds the overlay and, on
 * screen, copies it to the window. With a render scale other than 1 the world goes into a separate
 * framebuffer that is stretched to full size before the overlay. After Create, each method that
 * calls GL makes the context current first.
 */
#include "gl_backend.h"

#include "gl_api.h"

#include <fmt/format.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/common.hpp>

#include "frame_plan.h"
#include "gl_texture_upload.h"
#include "shadow_plan.h"

namespace bf::gfx {
namespace {

// Interleaved as the vertex buffer holds it: 12 floats, 48 bytes, with fields at offsets 0, 12, 24
// and 32. CreateMesh passes these offsets to attribute locations 0 to 3, so a new field needs its
// own attribute call there.
struct MeshVertex {
  float position[3];
  float normal[3];
  float uv[2];
  float colour[4];
};

// A soft round dot: the look of a particle that has no texture.
Image MakeDotImage(int size) {
  Image image(size, size, {255, 255, 255, 0});
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = (float(x) + 0.5f) / float(size) * 2.0f - 1.0f,
                  dy = (float(y) + 0.5f) / float(size) * 2.0f - 1.0f;
      // r is 0 at the centre and 1 at the middle of each edge. Alpha stays full up to r = 0.5,
      // then falls smoothly to zero: r = 0.75 gives a = 0.5 and an alpha of 128.
      const float r = std::sqrt(dx * dx + dy * dy);
      const float a = std::clamp((1.0f - r) / 0.5f, 0.0f, 1.0f);
      image.Set(x, y, {255, 255, 255, uint8_t(std::lround(a * a * (3.0f - 2.0f * a) * 255.0f))});
    }
  }
  return image;
}

}  // namespace

Expected<std::unique_ptr<GlBackend>> GlBackend::Create(const RenderDeviceConfig& config, bool offscreen) {
  auto context = detail::GlContext::Create(config, offscreen);
  if (!context) return Unexpected(context.error());
  auto backend = std::make_unique<GlBackend>();
  backend->context_ = std::move(context).value();
  // Textures keep a weak reference to this link, which tells them whether the context still exists
  // when they are released.
  backend->alive_ = std::make_shared<detail::GlContextLink>(detail::GlContextLink{backend->context_.get()});
  const bool gles = backend->context_->isGles();
  if (Expected<void> s = backend->world_.Init(gles); !s) return Unexpected(s.error());
  if (Expected<void> s = backend->overlay_.Init(gles); !s) return Unexpected(s.error());
  if (Expected<void> s = backend->shadow_.Init(gles); !s) return Unexpected(s.error());
  const glm::ivec2 size =
      offscreen ? glm::ivec2(config.width, config.height) : backend->context_->drawableSize();
  if (!backend->target_.Resize(size)) {
    return Unexpected(fmt::format("framebuffer of {}x{} pixels is not supported", size.x, size.y));
  }
  const TextureOptions clamp{TextureFilter::Linear, TextureWrap::Clamp, false};
  backend->white_ = detail::UploadTexture(Image(1, 1, {255, 255, 255, 255}), clamp, false, backend->alive_);
  backend->dot_ = detail::UploadTexture(MakeDotImage(32), clamp, false, backend->alive_);
  return backend;
}

GlBackend::~GlBackend() {
  if (!context_) return;
  context_->MakeCurrent();
  // Our own textures go while the context is still current; then user resources stop touching GL.
  white_ = Texture();
  dot_ = Texture();
  alive_.reset();
}

void GlBackend::Resize(glm::ivec2 size) {
  context_->MakeCurrent();
  // A zero or negative size becomes 1 pixel. With a render scale the full-size target gets no
  // samples, because Render gives them to scene_ instead.
  target_.Resize(glm::max(size, glm::ivec2(1)), renderScale_ != 1.f ? 0 : samples_);
}

void GlBackend::SetMultisampling(int samples) {
  if (samples == samples_) return;
  samples_ = samples;
  context_->MakeCurrent();
  target_.Resize(target_.size(), renderScale_ != 1.f ? 0 : samples_);
}

void GlBackend::Finish() {
  context_->MakeCurrent();
  glFinish();
}

Mesh GlBackend::CreateMesh(const MeshData& data) {
  context_->MakeCurrent();
  std::vector<MeshVertex> vertices(data.positions.size());
  MeshData smooth;
  const std::vector<glm::vec3>* normals = &data.normals;
  // Missing normals are computed on a copy, because the caller's data is const; only positions and
  // indices are copied for it.
  if (data.normals.empty()) {
    smooth.positions = data.positions;
    smooth.indices = data.indices;
    smooth.ComputeSmoothNormals();
    normals = &smooth.normals;
  }
  // UVs and colours may be absent and then default to zero and white. An array that is present
  // needs an entry for each position, because it is indexed without a check.
  for (size_t i = 0; i < vertices.size(); ++i) {
    MeshVertex& v = vertices[i];
    std::memcpy(v.position, &data.positions[i], sizeof v.position);
    std::memcpy(v.normal, &(*normals)[i], sizeof v.normal);
    const glm::vec2 uv = data.uvs.empty() ? glm::vec2(0.0f) : data.uvs[i];
    const glm::vec4 colour = data.colours.empty() ? glm::vec4(1.0f) : data.colours[i];
    std::memcpy(v.uv, &uv, sizeof v.uv);
    std::memcpy(v.colour, &colour, sizeof v.colour);
  }
  Mesh::GlNames names;
  glGenVertexArrays(1, &names.vao);
  glGenBuffers(1, &names.vbo);
  glGenBuffers(1, &names.ibo);
  glBindVertexArray(names.vao);
  glBindBuffer(GL_ARRAY_BUFFER, names.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(MeshVertex)), vertices.data(),
               GL_STATIC_DRAW);
  // The vertex array object records the index buffer binding, so this has to happen while
  // names.vao is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, names.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(MeshVertex);
  const auto attribute = [&](GLuint index, GLint count, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
  };
  attribute(0, 3, offsetof(MeshVertex, position));
  attribute(1, 3, offsetof(MeshVertex, normal));
  attribute(2, 2, offsetof(MeshVertex, uv));
  attribute(3, 4, offsetof(MeshVertex, colour));
  // Unbound so that later index buffer binds do not change this mesh.
  glBindVertexArray(0);
  return Mesh(names, uint32_t(vertices.size()), uint32_t(data.indices.size()), data.bounds(), alive_);
}

Texture GlBackend::CreateTexture(const Image& image, const TextureOptions& options) {
  context_->MakeCurrent();
  return detail::UploadTexture(image, options, true, alive_);
}

void GlBackend::UpdateTexture(const Texture& texture, const Image& image) {
  context_->MakeCurrent();
  detail::RefreshTexture(texture, image, true);
}

glm::ivec2 GlBackend::sceneSize() const {
  const glm::ivec2 full = target_.size();
  if (renderScale_ == 1.f) return full;
  // 1280x720 at a scale of 0.75 gives 960x540; the lower bound keeps a tiny scale from rounding to
  // zero.
  return glm::max(glm::ivec2(glm::round(glm::vec2(full) * renderScale_)), glm::ivec2(1));
}

FrameStats GlBackend::Render(const DrawList& frame) {
  context_->MakeCurrent();
  const bool scaled = renderScale_ != 1.f;
  // A scaled view carries the multisampling itself: the full-size frame only takes the overlay,
  // and a blit into a multisampled framebuffer is not allowed on GLES 3.0.
  const int frameSamples = scaled ? 0 : samples_;
  // On screen the target follows the window's current pixel size. When that is zero in either
  // direction, the target keeps its last size.
  const glm::ivec2 full =
      context_->offscreen() ? target_.size() : glm::max(context_->drawableSize(), glm::ivec2(0));
  if (full.x > 0 && full.y > 0) target_.Resize(full, frameSamples);
  const glm::ivec2 size = target_.size();
  const glm::ivec2 view = sceneSize();
  if (scaled) {
    // If the multisampled size is refused, the same size is tried without asking for samples.
    // Should scene_ still differ from the wanted size, the world is drawn straight into the
    // full-size target.
    if (!scene_.Resize(view, samples_)) scene_.Resize(view);
  } else if (scene_.size() != glm::ivec2(0)) {
    scene_.Resize({0, 0});  // frees it
  }
  const bool intoScene = scaled && scene_.size() == view;
  const std::vector<detail::CameraPlan> cameras = detail::PlanFrame(frame, intoScene ? view : size);
  // Multisampling is for the 3D view's edges: a frame without cameras (a menu) is cleared and drawn
  // single-sampled, and the overlay always goes on after the view is resolved, since flat UI needs none
  // and blending it at every sample costs a software rasterizer as much again as the rest.
  const GLuint singleSampled = target_.resolvedFramebuffer();
  const GLuint viewFramebuffer =
      intoScene ? scene_.framebuffer() : (cameras.empty() ? singleSampled : target_.framebuffer());
  const glm::ivec2 viewSize = intoScene ? view : size;
  FrameStats stats;
  // Whatever no camera covers is black, not last frame's leftovers.
  const auto clear = [](GLuint framebuffer, glm::ivec2 pixels) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, pixels.x, pixels.y);
    // glClear obeys the scissor box and the depth write mask, so both are reset in case an earlier
    // pass changed them.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  };
  clear(viewFramebuffer, viewSize);
  const detail::ShadowPlan shadows = detail::PlanShadows(frame, cameras);
  GLuint shadowMap = 0;
  // shadowMap stays 0 when shadows are off or the pass fails. After a successful pass the view's
  // framebuffer and viewport are bound again, because world_.Render is not told where to draw.
  if (shadows.enabled && shadow_.Render(shadows, stats)) {
    shadowMap = shadow_.depthTexture();
    glBindFramebuffer(GL_FRAMEBUFFER, viewFramebuffer);
    glViewport(0, 0, viewSize.x, viewSize.y);
  }
  for (const detail::CameraPlan& camera : cameras) {
    world_.Render(camera, frame.environment(), white_, dot_, shadows, shadowMap, stats);
  }
  if (intoScene) {
    // The view, resolved, stretched over the whole frame with filtering; then the overlay on top.
    scene_.Resolve();
    // The scissor test would clip the blit too. Linear filtering is allowed here because only
    // colour is copied.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.resolvedFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, singleSampled);
    glBlitFramebuffer(0, 0, view.x, view.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  } else if (viewFramebuffer != singleSampled) {
    target_.Resolve();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, singleSampled);
  glViewport(0, 0, size.x, size.y);
  overlay_.Render(frame.overlay(), size, white_, alive_, stats);
  if (!context_->offscreen()) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.resolvedFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer());
    context_->Swap();
  }
  return stats;
}

Expected<Image> GlBackend::ReadPixels() const {
  context_->MakeCurrent();
  const glm::ivec2 size = target_.size();
  Image image(size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, target_.resolvedFramebuffer());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL can hold several error flags, so they are read until none is left; otherwise an old one
  // would be taken for a failed read.
  while (glGetError() != GL_NO_ERROR) {
  }  // earlier errors are not this read's
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
    return Unexpected(fmt::format("glReadPixels failed with GL error 0x{:x}", error));
  }
  // GL rows run bottom-up; images run top-down. A frame is opaque whatever blending left in alpha.
  const size_t stride = size_t(size.x) * 4;
  std::vector<uint8_t> row(stride);
  // Rows swap in pairs from the outside in: with 5 rows, 0 swaps with 4 and 1 with 3, and row 2
  // stays.
  for (int y = 0; y < size.y / 2; ++y) {
    uint8_t* a = &image.rgba[size_t(y) * stride];
    uint8_t* b = &image.rgba[size_t(size.y - 1 - y) * stride];
    std::memcpy(row.data(), a, stride);
    std::memcpy(a, b, stride);
    std::memcpy(b, row.data(), stride);
  }
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

}  // namespace bf::gfx
