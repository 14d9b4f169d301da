/*
 * Renders the plan's casters from the light's view into a depth texture of its own. Render goes
 * through Allocate, which keeps the texture while the resolution is unchanged and rebuilds it
 * otherwise; Init must have built the program before that. A failed allocation resets depth_ to 0,
 * a name that GlWorldPass::Render takes as no shadows.
 */
#include "gl_shadow_pass.h"

#include "bf/render/mesh.h"
#include "bf/render/texture.h"
#include "shader_sources.h"

namespace bf::gfx::detail {

GlShadowPass::~GlShadowPass() {
  Release();
}

void GlShadowPass::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (depth_) glDeleteTextures(1, &depth_);
  // Zeroed names let Release run again harmlessly, from Allocate or the destructor.
  framebuffer_ = depth_ = 0;
  resolution_ = 0;
}

Expected<void> GlShadowPass::Init(bool gles) {
  auto program = ShaderProgram::Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, gles);
  if (!program) return Unexpected(program.error());
  depthOnly_ = std::move(program).value();
  return {};
}

bool GlShadowPass::Allocate(int resolution) {
  // After Release resolution_ is 0, so without the framebuffer check a request for 0 would pass as
  // already allocated.
  if (resolution == resolution_ && framebuffer_) return true;
  Release();
  glGenTextures(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, depth_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  // Linear filtering with comparison: each lookup is a 2x2 percentage-closer filter.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling now returns the outcome of a comparison instead of a depth: against a stored 0.55, a
  // reference of 0.40 passes (lit) and 0.60 fails (in shadow).
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  const GLenum none = GL_NONE;
  // There is no colour attachment, and desktop GL 3.3 counts a framebuffer as incomplete while its
  // draw or read buffer names a missing one.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  resolution_ = resolution;
  // Release also clears the resolution just stored, so the next Render tries the allocation again.
  if (!complete) Release();
  return complete;
}

bool GlShadowPass::Render(const ShadowPlan& plan, FrameStats& stats) {
  if (!plan.enabled || !Allocate(plan.resolution)) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, plan.resolution, plan.resolution);
  // A scissor left on would confine the clear below and keep old depth outside it.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Both faces cast (open meshes such as leaf cards and planes included); the slope-scaled offset
  // keeps lit surfaces from shadowing themselves.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // The offset is 2 times the polygon's depth slope plus 4 of the smallest resolvable depth steps,
  // away from the light: a slope of 0.001 adds 0.002.
  glPolygonOffset(2.0f, 4.0f);
  depthOnly_.Use();
  depthOnly_.Set("uLightViewProjection", plan.lightViewProjection);
  depthOnly_.Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  // Unit 0 may still hold the depth texture (just allocated): a colour sampler must not find it
  // there, and WebGL 2 refuses the draw if it does.
  glBindTexture(GL_TEXTURE_2D, 0);
  for (const MeshDraw* d : plan.casters) {
    const Material& m = d->material;
    const bool cutOut = m.alphaCutoff > 0.0f && m.texture && m.texture->glName();
    // Uniforms keep their value between draws, so a solid caster after a cut-out one must put the
    // cutoff back to 0.
    depthOnly_.Set("uAlphaCutoff", cutOut ? m.alphaCutoff : 0.0f);
    if (cutOut) {
      glBindTexture(GL_TEXTURE_2D, m.texture->glName());
      depthOnly_.Set("uUvScale", m.uvScale);
      depthOnly_.Set("uUvOffset", m.uvOffset);
    }
    depthOnly_.Set("uModel", d->model);
    glBindVertexArray(d->mesh->glVertexArray());
    glDrawElements(GL_TRIANGLES, GLsizei(d->mesh->indexCount()), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    ++stats.shadowCasters;
    stats.triangles += d->mesh->triangleCount();
  }
  // Left on, the offset would also shift the depth of the filled triangles drawn after this pass.
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindVertexArray(0);
  return true;
}

}  // namespace bf::gfx::detail
