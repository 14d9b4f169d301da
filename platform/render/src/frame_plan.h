#pragma once
// What each camera will draw this frame: visibility, order and batches. Shared by the GL device and
// the null device so both report the same statistics for the same frame.
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "bf/render/draw_list.h"
#include "bf/render/frame_stats.h"
#include "bf/render/mesh_data.h"

namespace bf::gfx::detail {

struct ParticleRun {
  const Texture* texture = nullptr;
  ParticleBlend blend = ParticleBlend::Alpha;
  uint32_t first = 0;  // into CameraPlan::particles
  uint32_t count = 0;
};

struct CameraPlan {
  const CameraView* camera = nullptr;
  glm::ivec4 viewport{0};  // pixels x, y (bottom-left), width, height
  glm::mat4 viewProjection{1.0f};
  glm::vec3 position{0.0f};
  std::vector<const MeshDraw*> opaque;         // submission order
  std::vector<const MeshDraw*> transparent;    // back to front
  std::vector<const MeshDraw*> onTop;          // submission order, after everything else
  std::vector<const ParticleDraw*> particles;  // back to front
  std::vector<ParticleRun> particleRuns;
};

std::vector<CameraPlan> PlanFrame(const DrawList& frame, glm::ivec2 framebufferSize);
// True unless the box, moved by `modelViewProjection`, lies wholly outside one clip plane.
bool BoxMayBeVisible(const Bounds& bounds, const glm::mat4& modelViewProjection);
// The counts a GL device issues for this plan (sky, meshes, particle runs, overlay batches).
FrameStats CountFrame(const std::vector<CameraPlan>& plan, const DrawList& frame);

}  // namespace bf::gfx::detail
