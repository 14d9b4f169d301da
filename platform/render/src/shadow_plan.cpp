#include "shadow_plan.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "bf/render/mesh.h"

namespace bf::gfx::detail {
namespace {

constexpr float kDepthReach = 120.0f;  // metres towards and away from the sun that can cast

glm::mat4 LightView(const glm::vec3& sunDirection) {
  const float length = glm::length(sunDirection);
  const glm::vec3 d = length > 0.0f ? sunDirection / length : glm::vec3(0.0f, -1.0f, 0.0f);
  const glm::vec3 up = std::abs(d.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
  // The light's rotation only: its origin is the world's, so a focus that moves slides the window
  // over a fixed texel grid.
  return glm::lookAtLH(glm::vec3(0.0f), d, up);
}

}  // namespace

glm::mat4 ShadowMatrix(const glm::vec3& sunDirection, const glm::vec3& focus, float distance,
                       int resolution) {
  const glm::mat4 view = LightView(sunDirection);
  const glm::vec3 centre = glm::vec3(view * glm::vec4(focus, 1.0f));
  const float texel = 2.0f * distance / float(std::max(resolution, 1));
  const float x = std::floor(centre.x / texel) * texel, y = std::floor(centre.y / texel) * texel;
  const glm::mat4 projection = glm::orthoLH_NO(x - distance, x + distance, y - distance, y + distance,
                                               centre.z - kDepthReach, centre.z + kDepthReach);
  return projection * view;
}

glm::vec3 ShadowFocus(const CameraView& camera, float distance) {
  const glm::mat4 world = glm::inverse(camera.view);
  const glm::vec3 position(world[3]);
  const glm::vec3 forward = glm::normalize(glm::vec3(world[2]));
  return position + forward * (distance * 0.6f);
}

ShadowPlan PlanShadows(const DrawList& frame, const std::vector<CameraPlan>& cameras) {
  ShadowPlan plan;
  const ShadowSettings& s = frame.environment().shadows;
  if (!s.enabled || s.resolution <= 0 || s.distance <= 0.0f) return plan;
  // The camera drawn last over the sky is the one the player sees the world through.
  const CameraView* view = nullptr;
  for (const CameraPlan& c : cameras) {
    if (c.camera->clear == ClearMode::Sky || c.camera->clear == ClearMode::Colour) view = c.camera;
  }
  if (!view && s.followCamera) return plan;
  plan.enabled = true;
  plan.resolution = s.resolution;
  const glm::vec3 focus = s.followCamera ? ShadowFocus(*view, s.distance) : s.focus;
  plan.lightViewProjection = ShadowMatrix(frame.environment().sun.direction, focus, s.distance, s.resolution);
  // What the viewing camera does not draw casts no shadow in its view either.
  const uint32_t mask = view ? view->cullingMask : ~0u;
  for (const MeshDraw& draw : frame.meshes()) {
    if (!draw.material.castShadows || (draw.layers & mask) == 0) continue;
    if (!BoxMayBeVisible(draw.mesh->bounds(), plan.lightViewProjection * draw.model)) continue;
    plan.casters.push_back(&draw);
  }
  return plan;
}

}  // namespace bf::gfx::detail
