/*
 * Turns a DrawList into one plan per visible camera: what it draws, in which order and in which
 * particle batches. PlanFrame sorts the cameras, drops those that cannot be seen, culls each
 * remaining camera's meshes and particles by layer and bounds, and orders the blended ones by
 * depth. CountFrame then derives statistics from the finished plans without touching GL. Plans
 * hold pointers into the DrawList, which must stay unchanged while they are in use.
 */
#include "frame_plan.h"

#include <algorithm>
#include <cmath>
#include <glm/matrix.hpp>

#include "bf/render/mesh.h"
#include "shadow_plan.h"

namespace bf::gfx::detail {

// The test is conservative: a box near a corner of the view can be kept though nothing of it
// shows, but a visible box is not dropped. Comparing with w before any division also keeps corners
// behind the camera correct.
bool BoxMayBeVisible(const Bounds& b, const glm::mat4& mvp) {
  // Count, per clip plane, the corners outside it; all eight outside one plane means invisible.
  int outside[6] = {0, 0, 0, 0, 0, 0};
  // The three low bits of i choose min or max on x, y and z; i = 5 takes max x, min y, max z.
  for (int i = 0; i < 8; ++i) {
    const glm::vec4 corner(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z,
                           1.0f);
    const glm::vec4 c = mvp * corner;
    outside[0] += c.x < -c.w;
    outside[1] += c.x > c.w;
    outside[2] += c.y < -c.w;
    outside[3] += c.y > c.w;
    outside[4] += c.z < -c.w;
    outside[5] += c.z > c.w;
  }
  for (int n : outside) {
    if (n == 8) return false;
  }
  return true;
}

namespace {

glm::ivec4 PixelViewport(const ViewportRect& v, glm::ivec2 size) {
  // Edges are rounded, not sizes, so neighbouring viewports meet without gap or overlap. Two
  // halves of 101 pixels share the edge 51 and become 51 and 50 wide.
  const int x0 = int(std::lround(std::clamp(v.x, 0.0f, 1.0f) * float(size.x)));
  const int y0 = int(std::lround(std::clamp(v.y, 0.0f, 1.0f) * float(size.y)));
  const int x1 = int(std::lround(std::clamp(v.x + v.width, 0.0f, 1.0f) * float(size.x)));
  const int y1 = int(std::lround(std::clamp(v.y + v.height, 0.0f, 1.0f) * float(size.y)));
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Covers(const glm::ivec4& outer, const glm::ivec4& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.z >= inner.x + inner.z &&
         outer.y + outer.w >= inner.y + inner.w;
}

}  // namespace

std::vector<CameraPlan> PlanFrame(const DrawList& frame, glm::ivec2 size) {
  const std::vector<const CameraView*> cameras = frame.SortedCameras();
  std::vector<glm::ivec4> viewports;
  viewports.reserve(cameras.size());
  for (const CameraView* camera : cameras) viewports.push_back(PixelViewport(camera->viewport, size));
  // A camera whose whole picture a later camera clears away is never seen: a scene's idle camera
  // under the player's view would otherwise cost a second full frame.
  const auto hiddenByALaterCamera = [&](size_t i) {
    // The cameras are in drawing order, so only those after i can paint over it. A later one that
    // keeps the colour hides nothing, whatever its size.
    for (size_t j = i + 1; j < cameras.size(); ++j) {
      const bool clearsColour = cameras[j]->clear == ClearMode::Sky || cameras[j]->clear == ClearMode::Colour;
      if (clearsColour && Covers(viewports[j], viewports[i])) return true;
    }
    return false;
  };

  std::vector<CameraPlan> plans;
  for (size_t i = 0; i < cameras.size(); ++i) {
    const CameraView* camera = cameras[i];
    CameraPlan plan;
    plan.camera = camera;
    plan.viewport = viewports[i];
    if (plan.viewport.z <= 0 || plan.viewport.w <= 0) continue;
    if (hiddenByALaterCamera(i)) continue;
    plan.viewProjection = camera->projection * camera->view;
    // The last column of the inverted view matrix is the camera's position in the world.
    plan.position = glm::vec3(glm::inverse(camera->view)[3]);

    std::vector<std::pair<float, const MeshDraw*>> transparent;
    for (const MeshDraw& draw : frame.meshes()) {
      if ((draw.layers & camera->cullingMask) == 0) continue;
      if (!BoxMayBeVisible(draw.mesh->bounds(), plan.viewProjection * draw.model)) continue;
      // onTop is tested first, so a material that is also alpha blended stays in submission order
      // and is not depth sorted.
      if (draw.material.onTop) {
        plan.onTop.push_back(&draw);
      } else if (draw.material.alphaBlend) {
        const glm::vec3 centre = glm::vec3(draw.model * glm::vec4(draw.mesh->bounds().centre(), 1.0f));
        // Depth is taken at the centre of the bounds, so each mesh sorts as a whole; large or
        // interlocking transparent meshes can still blend in the wrong order.
        transparent.emplace_back((camera->view * glm::vec4(centre, 1.0f)).z, &draw);
      } else {
        plan.opaque.push_back(&draw);
      }
    }
    // Farthest first, as blending needs; equal depths keep submission order, so they don't flicker
    // between frames.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](auto& a, auto& b) { return a.first > b.first; });
    for (auto& [depth, draw] : transparent) plan.transparent.push_back(draw);

    std::vector<std::pair<float, const ParticleDraw*>> particles;
    for (const ParticleDraw& p : frame.particles()) {
      if ((p.layers & camera->cullingMask) == 0) continue;
      // The box reaches a full size to each side of the centre, which leaves room for a quad
      // turned to any angle.
      const Bounds box{p.position - glm::vec3(p.size), p.position + glm::vec3(p.size)};
      if (!BoxMayBeVisible(box, plan.viewProjection)) continue;
      particles.emplace_back((camera->view * glm::vec4(p.position, 1.0f)).z, &p);
    }
    std::stable_sort(particles.begin(), particles.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (auto& [depth, p] : particles) {
      const uint32_t index = uint32_t(plan.particles.size());
      plan.particles.push_back(p);
      // Only neighbours are merged, because regrouping by texture would break the depth order.
      // Textures A, A, B, A give three runs starting at 0, 2 and 3.
      if (plan.particleRuns.empty() || plan.particleRuns.back().texture != p->texture ||
          plan.particleRuns.back().blend != p->blend) {
        plan.particleRuns.push_back({p->texture, p->blend, index, 0});
      }
      ++plan.particleRuns.back().count;
    }
    plans.push_back(std::move(plan));
  }
  return plans;
}

FrameStats CountFrame(const std::vector<CameraPlan>& plan, const DrawList& frame) {
  FrameStats stats;
  const ShadowPlan shadows = PlanShadows(frame, plan);
  // Casters are counted on top of their camera draws, since the shadow pass draws them separately.
  for (const MeshDraw* draw : shadows.casters) {
    ++stats.drawCalls;
    ++stats.shadowCasters;
    stats.triangles += draw->mesh->triangleCount();
  }
  for (const CameraPlan& camera : plan) {
    ++stats.cameras;
    if (camera.camera->clear == ClearMode::Sky) {
      ++stats.drawCalls;
      // The sky counts as a single triangle.
      stats.triangles += 1;
    }
    for (const auto* list : {&camera.opaque, &camera.transparent, &camera.onTop}) {
      for (const MeshDraw* draw : *list) {
        ++stats.drawCalls;
        stats.triangles += draw->mesh->triangleCount();
      }
    }
    stats.drawCalls += uint32_t(camera.particleRuns.size());
    // A run is one draw call however many particles it has; each particle is a quad of two
    // triangles.
    stats.triangles += 2 * camera.particles.size();
  }
  for (const OverlayBatch& batch : frame.overlay().batches()) {
    if (batch.indexCount == 0) continue;
    ++stats.drawCalls;
    stats.triangles += batch.indexCount / 3;
  }
  return stats;
}

}  // namespace bf::gfx::detail
