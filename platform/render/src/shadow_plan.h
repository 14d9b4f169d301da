#pragma once
// Where this frame's sun shadow map lies and what draws into it. Shared by the GL device and the
// null device so both report the same statistics.
#include <glm/mat4x4.hpp>
#include <vector>

#include "bf/render/draw_list.h"
#include "frame_plan.h"

namespace bf::gfx::detail {

struct ShadowPlan {
  bool enabled = false;
  int resolution = 0;
  glm::mat4 lightViewProjection{1.0f};  // world -> shadow clip space
  std::vector<const MeshDraw*> casters;
};

// The light's square of half side `distance` centred on `focus`, with the centre snapped to whole
// texels of a `resolution`-sided map in the light's view.
glm::mat4 ShadowMatrix(const glm::vec3& sunDirection, const glm::vec3& focus, float distance, int resolution);
// The focus for a camera: a point ahead of it, so the square covers what it sees nearby.
glm::vec3 ShadowFocus(const CameraView& camera, float distance);
ShadowPlan PlanShadows(const DrawList& frame, const std::vector<CameraPlan>& cameras);

}  // namespace bf::gfx::detail
