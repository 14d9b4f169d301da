#pragma once
// What a NavMesh owns: the Detour mesh, a query object on it and which polygons reach which.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

#include "bf/navigation/nav_mesh.h"

namespace bf::nav {

struct DetourMeshDeleter {
  void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct DetourQueryDeleter {
  void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

// Tile data allocated with dtAlloc, as Detour expects when it is handed ownership.
struct DetourDataDeleter {
  void operator()(unsigned char* data) const { dtFree(data); }
};
using DetourData = std::unique_ptr<unsigned char, DetourDataDeleter>;

struct NavMesh::Impl {
  // Takes `data` (one solo tile of `size` bytes, already validated) and makes it queryable; null on failure.
  static std::unique_ptr<Impl> Create(DetourData data, int size, const NavMeshBuildSettings& settings);

  // Nearest polygon to `p` within `halfExtents`; 0 when none.
  dtPolyRef NearestPoly(const glm::vec3& p, const glm::vec3& halfExtents, glm::vec3* nearest) const;
  // Height of polygon `ref`'s detail surface under `p`; p.y when `ref` is not a polygon.
  float SurfaceHeight(dtPolyRef ref, const glm::vec3& p) const;
  // The box searched when a query snaps an end point onto the mesh.
  glm::vec3 SnapExtents() const;
  // Which connected piece of the mesh `ref` belongs to.
  int IslandOf(dtPolyRef ref) const;
  const dtMeshTile& Tile() const;

  NavMeshBuildSettings settings;
  std::unique_ptr<dtNavMesh, DetourMeshDeleter> mesh;
  std::unique_ptr<dtNavMeshQuery, DetourQueryDeleter> query;
  dtQueryFilter filter;
  std::vector<int> islandOfPoly;  // by polygon index in the tile

 private:
  void LabelIslands();
};

}  // namespace bf::nav
