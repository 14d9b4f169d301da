/*
 * Collects one frame's draws and hands out its cameras in drawing order, lowest depth first.
 */
#include "bf/render/draw_list.h"

#include <algorithm>

#include "bf/render/mesh.h"

namespace bf::gfx {

void DrawList::Clear() {
  cameras_.clear();
  meshes_.clear();
  particles_.clear();
  overlay_.Clear();
}

void DrawList::AddMesh(const Mesh& mesh, const Material& material, const glm::mat4& model, uint32_t layers) {
  if (mesh.empty()) return;
  // Only the mesh's address is stored, so the mesh must stay alive and in place until the frame
  // has been rendered.
  meshes_.push_back({&mesh, material, model, layers});
}

std::vector<const CameraView*> DrawList::SortedCameras() const {
  std::vector<const CameraView*> sorted;
  sorted.reserve(cameras_.size());
  for (const CameraView& c : cameras_) sorted.push_back(&c);
  // Stable, so cameras of equal depth keep the order they were added in.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const CameraView* a, const CameraView* b) { return a->depth < b->depth; });
  return sorted;
}

}  // namespace bf::gfx
