/*
 * Draws one camera's view per Render call into the framebuffer the caller has bound: a clear or
 * the sky, then opaque, transparent and on-top meshes, then particles. Init must succeed first, as
 * it builds the three programs, the particle buffers and a stand-by shadow map. The stages share
 * GL state, so their order matters and they put depth writes and blending back when they change
 * them. Particles come last because they fade against a copy of the depth the meshes have written.
 */
#include "gl_world_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include "bf/render/mesh.h"
#include "shader_sources.h"

namespace bf::gfx::detail {
namespace {

// Metres over which a particle fades as it nears the surface behind it.
constexpr float kSoftParticleMetres = 0.5f;

}  // namespace

GlWorldPass::~GlWorldPass() {
  if (noShadowMap_) glDeleteTextures(1, &noShadowMap_);
  if (emptyVertexArray_) glDeleteVertexArrays(1, &emptyVertexArray_);
  if (particleVertexArray_) glDeleteVertexArrays(1, &particleVertexArray_);
  if (particleVertices_) glDeleteBuffers(1, &particleVertices_);
  if (particleIndices_) glDeleteBuffers(1, &particleIndices_);
  if (sceneDepthFramebuffer_) glDeleteFramebuffers(1, &sceneDepthFramebuffer_);
  if (sceneDepth_) glDeleteTextures(1, &sceneDepth_);
}

Expected<void> GlWorldPass::Init(bool gles) {
  // All bits set is depth 1.0, the farthest. Under the LEQUAL comparison every reference depth
  // from 0 to 1 then passes, so this one texel means fully lit.
  const GLuint farthest = 0xffffffffu;
  glGenTextures(1, &noShadowMap_);
  glBindTexture(GL_TEXTURE_2D, noShadowMap_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               &farthest);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  auto mesh = ShaderProgram::Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, gles);
  if (!mesh) return Unexpected(mesh.error());
  auto sky = ShaderProgram::Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, gles);
  if (!sky) return Unexpected(sky.error());
  auto particle =
      ShaderProgram::Build("particle", shaders::kParticleVertex, shaders::kParticleFragment, gles);
  if (!particle) return Unexpected(particle.error());
  // The programs reach the members only after all three have built; on an earlier return the
  // locals free theirs and the destructor frees the shadow texture.
  mesh_ = std::move(mesh).value();
  sky_ = std::move(sky).value();
  particle_ = std::move(particle).value();

  // Core profiles refuse to draw without a vertex array, even one with no attributes.
  glGenVertexArrays(1, &emptyVertexArray_);
  glGenVertexArrays(1, &particleVertexArray_);
  glGenBuffers(1, &particleVertices_);
  glGenBuffers(1, &particleIndices_);
  glBindVertexArray(particleVertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVertices_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIndices_);
  const GLsizei stride = sizeof(ParticleVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(ParticleVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(ParticleVertex, colour)));
  glBindVertexArray(0);
  return {};
}

// The viewport is x, y, width and height in pixels of the bound framebuffer. The shadow pass
// leaves its own framebuffer bound, so the caller must bind the target again before this.
void GlWorldPass::Render(const CameraPlan& camera, const Environment& environment, const Texture& white,
                         const Texture& dot, const ShadowPlan& shadows, GLuint shadowMap, FrameStats& stats) {
  const glm::ivec4 v = camera.viewport;
  glViewport(v.x, v.y, v.z, v.w);
  // The scissor keeps clears inside this camera's viewport.
  glEnable(GL_SCISSOR_TEST);
  glScissor(v.x, v.y, v.z, v.w);
  // Write masks apply to glClear as well: with depth writes off, the clears below would leave the
  // old depth.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  switch (camera.camera->clear) {
    // Colour is not cleared because the sky is painted over it.
    case ClearMode::Sky:
      glClear(GL_DEPTH_BUFFER_BIT);
      DrawSky(camera, environment, stats);
      break;
    case ClearMode::Colour: {
      const glm::vec4& c = camera.camera->clearColour;
      glClearColor(c.r, c.g, c.b, c.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    // Keeps the colour already in the target but forgets its depth, so this view is drawn over it
    // without being hidden by it.
    case ClearMode::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    // Keeps depth too, so what was drawn earlier can still hide this camera's meshes.
    case ClearMode::None:
      break;
  }
  DrawMeshes(camera, environment, white, shadows, shadowMap, stats);
  DrawParticles(camera, environment, dot, stats);
  glDisable(GL_SCISSOR_TEST);
  ++stats.cameras;
}

void GlWorldPass::DrawSky(const CameraPlan& camera, const Environment& env, FrameStats& stats) {
  const SkyGradient& sky = env.sky;
  // Turning the depth test off also stops depth writes, so the cleared depth stays at the far end
  // and the sky hides no mesh.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  sky_.Use();
  // The inverse takes positions on screen back into the world, which gives the sky a direction to
  // colour for each pixel.
  sky_.Set("uInverseViewProjection", glm::inverse(camera.viewProjection));
  sky_.Set("uTop", sky.top);
  sky_.Set("uHorizon", sky.horizon);
  sky_.Set("uBottom", sky.bottom);
  sky_.Set("uExponent", std::max(sky.exponent, 0.01f));
  const float sunLength = glm::length(env.sun.direction);
  // The sun's direction is the way its light travels, so it is negated: (0, -2, 0) has length 2
  // and becomes (0, 1, 0). A zero direction falls back to straight up instead of dividing by zero.
  sky_.Set("uToSun", sunLength > 0.0f ? -env.sun.direction / sunLength : glm::vec3(0.0f, 1.0f, 0.0f));
  sky_.Set("uSunColour", env.sun.colour * env.sun.intensity);
  sky_.Set("uSunSize", std::max(sky.sunSize, 0.0f));
  sky_.Set("uSunGlow", std::max(sky.sunGlow, 0.0f));
  sky_.Set("uClouds", std::clamp(sky.clouds, 0.0f, 1.0f));
  sky_.Set("uCloudColour", sky.cloudColour);
  glBindVertexArray(emptyVertexArray_);
  // Three vertices without attributes: the vertex shader has to place one triangle over the view
  // from the vertex index alone.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.drawCalls;
  stats.triangles += 1;
}

// Sets what the whole view shares once, then draws the three lists through one lambda. The lambda
// sets culling, material uniforms, texture and vertex array; blending, depth writes and depth
// range belong to the loops around it.
void GlWorldPass::DrawMeshes(const CameraPlan& camera, const Environment& env, const Texture& white,
                             const ShadowPlan& shadows, GLuint shadowMap, FrameStats& stats) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Front faces wind clockwise on screen in this left-handed world.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  mesh_.Use();
  mesh_.Set("uViewProjection", camera.viewProjection);
  mesh_.Set("uCameraPosition", camera.position);
  mesh_.Set("uCutaways[0]", camera.camera->cutaways[0]);
  mesh_.Set("uCutaways[1]", camera.camera->cutaways[1]);
  mesh_.Set("uNearCutaway", camera.camera->nearCutaway);
  const float sunLength = glm::length(env.sun.direction);
  mesh_.Set("uToLight", sunLength > 0.0f ? -env.sun.direction / sunLength : glm::vec3(0.0f, 1.0f, 0.0f));
  // The shader lights in linear light: the colours are decoded here, the intensities scale light.
  mesh_.Set("uLightColour", ToLinearLight(env.sun.colour) * env.sun.intensity);
  mesh_.Set("uAmbient", ToLinearLight(env.ambientColour) * env.ambientIntensity);
  mesh_.Set("uFogColour", env.fog.colour);
  mesh_.Set("uFogDensity", env.fog.enabled ? env.fog.density : 0.0f);
  mesh_.Set("uTexture", 0);
  mesh_.Set("uShadowMap", 1);
  // The plan may ask for shadows while the map is 0 because its texture could not be made; both
  // must hold.
  const bool shadowed = shadows.enabled && shadowMap != 0;
  glActiveTexture(GL_TEXTURE1);
  // Unit 1 always holds a depth texture with comparison, so the program validates with no shadows.
  glBindTexture(GL_TEXTURE_2D, shadowed ? shadowMap : noShadowMap_);
  if (shadowed) {
    // Softness counts in texels: at resolution 2048 a texel is about 0.00049 of the map, so a
    // softness of 2 spreads lookups by about 0.00098. The normal offset assumes a map spanning
    // twice the shadow distance: 40 m gives 3 * 40 / 2048, about 0.059 m, with texels of about
    // 0.039 m.
    const float texel = 1.0f / float(shadows.resolution);
    mesh_.Set("uShadowMatrix", shadows.lightViewProjection);
    mesh_.Set("uShadowStrength", std::clamp(env.shadows.strength, 0.0f, 1.0f));
    mesh_.Set("uShadowSpread", std::max(env.shadows.softness, 0.0f) * texel);
    // About one and a half texels of the map, in metres.
    mesh_.Set("uShadowNormalOffset", 3.0f * env.shadows.distance * texel);
  }
  // The lambda binds material textures to the active unit, so unit 0 must be selected again or
  // they would replace the shadow map.
  glActiveTexture(GL_TEXTURE0);

  const auto draw = [&](const MeshDraw& d) {
    const Material& m = d.material;
    if (m.doubleSided) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
    }
    mesh_.Set("uModel", d.model);
    // Normals need the inverse transpose to stay perpendicular under uneven scaling. With x scaled
    // by 2, the normal (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the surface
    // direction (1, -1, 0), now (2, -1, 0).
    mesh_.Set("uNormalMatrix", glm::mat3(glm::transpose(glm::inverse(d.model))));
    mesh_.Set("uColour", m.colour);
    mesh_.Set("uUvScale", m.uvScale);
    mesh_.Set("uUvOffset", m.uvOffset);
    mesh_.Set("uFlat", m.shading == Shading::Flat ? 1 : 0);
    mesh_.Set("uUnlit", m.unlit ? 1 : 0);
    mesh_.Set("uFog", m.receiveFog && env.fog.enabled ? 1 : 0);
    mesh_.Set("uShadows", shadowed && m.receiveShadows && !m.unlit ? 1 : 0);
    // Blended materials get no cutoff, so their faint pixels are blended instead of cut away.
    mesh_.Set("uAlphaCutoff", m.alphaBlend ? 0.0f : m.alphaCutoff);
    mesh_.Set("uCutaway", m.cutaway);
    const Texture& texture = m.texture && m.texture->glName() ? *m.texture : white;
    glBindTexture(GL_TEXTURE_2D, texture.glName());
    glBindVertexArray(d.mesh->glVertexArray());
    glDrawElements(GL_TRIANGLES, GLsizei(d.mesh->indexCount()), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += d.mesh->triangleCount();
  };

  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (const MeshDraw* d : camera.opaque) draw(*d);
  if (!camera.transparent.empty()) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent meshes are tested against the opaque depth but write none, so they do not hide
    // one another; the result depends on the order of the plan's list.
    glDepthMask(GL_FALSE);
    for (const MeshDraw* d : camera.transparent) draw(*d);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  if (!camera.onTop.empty()) {
    // Squeezed into the front sliver of the depth range: in front of the whole world, yet still
    // depth-tested among themselves so the parts of one guide overlap the right way round.
    SetDepthRange(0.0f, 0.001f);
    // A depth of 0.5 lands at 0.0005 here. These meshes do write depth, so the particles drawn
    // afterwards do not cover them.
    for (const MeshDraw* d : camera.onTop) {
      if (d->material.alphaBlend) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      }
      draw(*d);
      // Switched off after each mesh so that an opaque one following a blended one is not blended
      // as well.
      glDisable(GL_BLEND);
    }
    // The range is global state: left squeezed, it would put the particles and the next camera's
    // world in the same sliver.
    SetDepthRange(0.0f, 1.0f);
  }
}

// Copies the view's depth into a texture, since a shader must not sample the depth buffer it is
// being tested against. On false the particles are drawn without the soft fade. Every return
// leaves the framebuffer that was bound on entry bound for drawing.
bool GlWorldPass::CopySceneDepth(const glm::ivec4& v) {
  GLint drawn = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
  if (drawn == 0) return false;  // the window's own buffer: its depth cannot be copied this way
  // Sized to the viewport's far corner, not its extent, so a pixel has the same coordinates in
  // both: a viewport at x = 640, 640 wide and 720 high, needs a copy of 1280 by 720.
  const glm::ivec2 size{v.x + v.z, v.y + v.w};
  if (size.x <= 0 || size.y <= 0) return false;
  if (size != sceneDepthSize_) {
    if (!sceneDepth_) glGenTextures(1, &sceneDepth_);
    if (!sceneDepthFramebuffer_) glGenFramebuffers(1, &sceneDepthFramebuffer_);
    glBindTexture(GL_TEXTURE_2D, sceneDepth_);
    // A depth blit requires matching formats on both sides, so this format has to agree with that
    // of the framebuffer the cameras draw into.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, size.x, size.y, 0, GL_DEPTH_STENCIL,
                 GL_UNSIGNED_INT_24_8, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Without comparison, a lookup returns the stored depth itself, unlike in the shadow maps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneDepthFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, sceneDepth_, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawn));
    if (!complete) return false;
    sceneDepthSize_ = size;
  }
  // A multisampled view resolves into the copy: same rectangle, nearest samples.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(drawn));
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneDepthFramebuffer_);
  // The scissor is still on and applies to blits, but Render set it to this same rectangle, so
  // nothing is cut off.
  glBlitFramebuffer(v.x, v.y, v.x + v.z, v.y + v.w, v.x, v.y, v.x + v.z, v.y + v.w, GL_DEPTH_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawn));
  return true;
}

// Turns each particle into a quad of four vertices facing the camera, uploads them all at once,
// then draws them run by run, a run being neighbours that share blend mode and texture.
void GlWorldPass::DrawParticles(const CameraPlan& camera, const Environment& env, const Texture& dot,
                                FrameStats& stats) {
  if (camera.particles.empty()) return;
  // Soft particles: a particle fades where it comes near the surface behind it, so a dust puff
  // meets the ground in a soft edge instead of a hard line. Only for a perspective view, whose
  // depth maps back to distances along the view through the projection's [3][2], [2][2] and [2][3]
  // (the last one's sign tells a left-handed view from a right-handed one).
  const glm::mat4& projection = camera.camera->projection;
  // In glm's column-first indexing [2][3] is what z adds to clip w; it is 0 for an orthographic
  // projection, and the depth copy is then skipped.
  const bool perspective = projection[2][3] != 0.0f;
  const bool soft = perspective && CopySceneDepth(camera.viewport);
  // The camera's right and up axes in world space are the first two rows of the view rotation.
  const glm::mat4& view = camera.camera->view;
  // glm indexes by column first, so the first row is read across view[0], view[1] and view[2].
  const glm::vec3 right = glm::normalize(glm::vec3(view[0][0], view[1][0], view[2][0]));
  const glm::vec3 up = glm::normalize(glm::vec3(view[0][1], view[1][1], view[2][1]));
  // Clearing keeps the vector's capacity, so later calls can usually fill it without allocating.
  particleScratch_.clear();
  static constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const ParticleDraw* p : camera.particles) {
    // For size 2 and 90 degrees, c = 0, s = 1 and half = 1 take corner (-1, -1) to (1, -1), a
    // counter-clockwise turn. The corner keeps its uv of (0, 0), so the picture turns with the
    // quad.
    const float a = glm::radians(p->rotationDegrees), c = std::cos(a), s = std::sin(a);
    const float half = p->size * 0.5f;
    for (const auto& corner : kCorners) {
      // Counter-clockwise on screen: right and up play the roles of x and y.
      const float x = (corner[0] * c - corner[1] * s) * half, y = (corner[0] * s + corner[1] * c) * half;
      const glm::vec3 pos = p->position + right * x + up * y;
      particleScratch_.push_back({{pos.x, pos.y, pos.z},
                                  {(corner[0] + 1) * 0.5f, (corner[1] + 1) * 0.5f},
                                  {p->colour.r, p->colour.g, p->colour.b, p->colour.a}});
    }
  }
  // Bound before the index upload below, which goes to the current vertex array's element buffer;
  // with the last mesh's array still bound, it would overwrite that mesh's indices.
  glBindVertexArray(particleVertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVertices_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particleScratch_.size() * sizeof(ParticleVertex)),
               particleScratch_.data(), GL_STREAM_DRAW);
  // Indices depend on a quad's position in the buffer alone, so they are rebuilt only to grow.
  // With room for 100, a call with 120 particles makes room for max(120, 200) = 200 quads, or 1200
  // indices.
  if (camera.particles.size() > particleIndexCapacity_) {
    particleIndexCapacity_ = std::max(camera.particles.size(), particleIndexCapacity_ * 2);
    std::vector<uint32_t> indices;
    indices.reserve(particleIndexCapacity_ * 6);
    for (uint32_t q = 0; q < particleIndexCapacity_; ++q) {
      // Two triangles sharing a diagonal: quad 2 owns vertices 8 to 11 and gets 8, 9, 10 and 8,
      // 10, 11.
      indices.insert(indices.end(), {4 * q, 4 * q + 1, 4 * q + 2, 4 * q, 4 * q + 2, 4 * q + 3});
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
  }
  particle_.Use();
  particle_.Set("uViewProjection", camera.viewProjection);
  particle_.Set("uCameraPosition", camera.position);
  particle_.Set("uFogColour", env.fog.colour);
  particle_.Set("uFogDensity", env.fog.enabled ? env.fog.density : 0.0f);
  particle_.Set("uTexture", 0);
  particle_.Set("uSoft", soft ? 1 : 0);
  particle_.Set("uSceneDepth", 1);
  // With these as a and b, the distance along the view is a / (depth - b), depth running from -1
  // to 1. For a left-handed view with near 1 and far 3, a = -3 and b = 2: depth -1 gives 1 and
  // depth 1 gives 3.
  particle_.Set("uDepthToDistance", glm::vec2(projection[3][2], projection[2][2] * projection[2][3]));
  particle_.Set("uSoftness", kSoftParticleMetres);
  glActiveTexture(GL_TEXTURE1);
  // Replaces the comparison texture DrawMeshes left on unit 1, even when there is no depth copy to
  // read.
  glBindTexture(GL_TEXTURE_2D, soft ? sceneDepth_ : 0);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  // Particles are hidden by the world in front of them but write no depth, so they do not cut into
  // one another.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  for (const ParticleRun& run : camera.particleRuns) {
    const bool additive = run.blend == ParticleBlend::Additive;
    if (additive) {
      // Additive particles brighten what is there and leave its alpha alone: 0.25 at alpha 0.5
      // over 0.6 gives 0.725.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    particle_.Set("uAdditive", additive ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, run.texture && run.texture->glName() ? run.texture->glName() : dot.glName());
    // Runs count particles, at six indices each: first 3 and count 2 draw 12 indices from byte 3 *
    // 6 * 4 = 72.
    glDrawElements(GL_TRIANGLES, GLsizei(run.count * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(uintptr_t(run.first) * 6 * sizeof(uint32_t)));
    ++stats.drawCalls;
    stats.triangles += 2 * static_cast<uint64_t>(run.count);
  }
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  // Takes the depth copy off unit 1, so the next camera's copy does not write to a texture still
  // bound for sampling, and leaves unit 0 active.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace bf::gfx::detail
