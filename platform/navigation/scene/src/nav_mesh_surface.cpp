/*
 * Bakes static colliders into a navigation mesh and publishes one surface as the current one.
 * Enabling a surface makes it current, while baking waits for OnStart or the first navMesh() call,
 * whichever comes first. Both share one flag, so the automatic bake runs at most once, and only a
 * direct BuildNavMesh call repeats it.
 */
#include "bf/navigation/scene/nav_mesh_surface.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "bake_geometry.h"
#include "bf/base/log.h"
#include "bf/core/game_object.h"
#include "bf/core/layers.h"
#include "bf/core/world.h"
#include "bf/physics/scene/layer_mask.h"

namespace bf::navigation {
namespace {

// One current surface for the program; a handle reads empty once its surface is gone.
Ref<NavMeshSurface>& CurrentRef() {
  static Ref<NavMeshSurface> current;
  return current;
}

}  // namespace

NavMeshSurface* NavMeshSurface::Current() {
  return CurrentRef().Get();
}

void NavMeshSurface::OnEnable() {
  CurrentRef() = Ref<NavMeshSurface>(this);
}

void NavMeshSurface::OnDisable() {
  // A surface that has already been replaced must not clear its successor: if A is enabled and
  // then B, disabling A leaves B current.
  if (CurrentRef().id() == id()) CurrentRef().Reset();
}

void NavMeshSurface::OnStart() {
  if (!attempted_) BuildNavMesh();
}

const nav::NavMesh* NavMeshSurface::navMesh() {
  // Agents ask for the mesh every frame, so a failed bake is remembered instead of being repeated
  // and logged each time.
  if (!attempted_) BuildNavMesh();
  return mesh_ ? &*mesh_ : nullptr;
}

bool NavMeshSurface::BuildNavMesh() {
  // Set before any early return, so that failures count as attempts too.
  attempted_ = true;
  mesh_.reset();
  const std::string& name = gameObject().name();
  for (const std::string& layer : layers)
    if (LayerByName(layer) < 0)
      log::Error("NavMeshSurface on '{}': field 'layers': no layer named '{}'", name, layer);

  // Fields not copied keep their defaults, including the 0.2 m cellHeight. Climb is rounded down
  // to whole voxels of that height, so an agentClimb of 0.5 bakes as 2 voxels, or 0.4 m.
  nav::NavMeshBuildSettings settings;
  settings.agentRadius = agentRadius;
  settings.agentHeight = agentHeight;
  settings.agentMaxClimb = agentClimb;
  settings.agentMaxSlopeDegrees = agentSlope;
  settings.cellSize = voxelSize;
  if (auto problem = nav::Validate(settings)) {
    log::Error("NavMeshSurface on '{}': {}", name, *problem);
    return false;
  }
  const detail::BakeGeometry geometry =
      detail::GatherStaticColliders(gameObject().world(), physics::LayerMask::GetMask(layers));
  if (geometry.colliderCount == 0) {
    log::Error("NavMeshSurface on '{}': no static colliders on the layers [{}] to bake", name,
               fmt::join(layers, ", "));
    return false;
  }
  Expected<nav::NavMesh> built = nav::NavMesh::Build(geometry.vertices, geometry.indices, settings);
  if (!built) {
    log::Error("NavMeshSurface on '{}': {}", name, built.error());
    return false;
  }
  mesh_.emplace(std::move(built).value());
  return true;
}

void NavMeshSurface::Fields(FieldVisitor& v) {
  v("layers", layers);
  v("agentRadius", agentRadius);
  v("agentHeight", agentHeight);
  v("agentClimb", agentClimb);
  v("agentSlope", agentSlope);
  v("voxelSize", voxelSize);
}

}  // namespace bf::navigation
