#pragma once
// Draws one camera's view of the world: clear or sky, opaque meshes, blended meshes back to front,
// then particle billboards.
#include <vector>

#include "bf/render/environment.h"
#include "bf/render/frame_stats.h"
#include "bf/render/texture.h"
#include "frame_plan.h"
#include "gl_shader.h"
#include "shadow_plan.h"

namespace bf::gfx::detail {

class GlWorldPass {
 public:
  GlWorldPass() = default;
  ~GlWorldPass();
  GlWorldPass(const GlWorldPass&) = delete;
  GlWorldPass& operator=(const GlWorldPass&) = delete;

  // Compiles the shaders and makes the buffers; the error names the shader that failed.
  Expected<void> Init(bool gles);
  // `white` stands in for missing material textures, `dot` for missing particle textures.
  // `shadowMap` (a depth texture, 0 for none) is the sun's view under `shadows`.
  void Render(const CameraPlan& camera, const Environment& environment, const Texture& white,
              const Texture& dot, const ShadowPlan& shadows, GLuint shadowMap, FrameStats& stats);

 private:
  void DrawSky(const CameraPlan& camera, const Environment& environment, FrameStats& stats);
  void DrawMeshes(const CameraPlan& camera, const Environment& environment, const Texture& white,
                  const ShadowPlan& shadows, GLuint shadowMap, FrameStats& stats);
  void DrawParticles(const CameraPlan& camera, const Environment& environment, const Texture& dot,
                     FrameStats& stats);
  // Copies the depth of what this camera has drawn so far into sceneDepth_, for soft particles;
  // false when it cannot (the particles are then drawn hard).
  bool CopySceneDepth(const glm::ivec4& viewport);

  ShaderProgram mesh_, sky_, particle_;
  GLuint emptyVertexArray_ = 0;
  // A 1x1 comparison texture for the shadow sampler's unit when nothing casts shadows: WebGL 2
  // refuses to draw with a shadow sampler whose unit holds no depth texture.
  GLuint noShadowMap_ = 0;
  GLuint particleVertexArray_ = 0, particleVertices_ = 0, particleIndices_ = 0;
  size_t particleIndexCapacity_ = 0;  // quads the index buffer covers
  // The scene's depth behind the particles: a texture the particle shader reads.
  GLuint sceneDepth_ = 0, sceneDepthFramebuffer_ = 0;
  glm::ivec2 sceneDepthSize_{0};
  struct ParticleVertex {
    float position[3];
    float uv[2];
    float colour[4];
  };
  std::vector<ParticleVertex> particleScratch_;
};

}  // namespace bf::gfx::detail
