#include "nav_mesh_impl.h"

#include <algorithm>

namespace bf::nav {
namespace {

// Search nodes for A*: plenty for a 200 x 200 m level at the default cell size.
constexpr int kMaxSearchNodes = 8192;

}  // namespace

std::unique_ptr<NavMesh::Impl> NavMesh::Impl::Create(DetourData data, int size,
                                                     const NavMeshBuildSettings& settings) {
  auto impl = std::make_unique<Impl>();
  impl->settings = settings;
  impl->mesh.reset(dtAllocNavMesh());
  impl->query.reset(dtAllocNavMeshQuery());
  if (!impl->mesh || !impl->query) return nullptr;
  // The mesh frees the data itself once it has accepted it; on failure it stays ours.
  if (dtStatusFailed(impl->mesh->init(data.get(), size, DT_TILE_FREE_DATA))) return nullptr;
  static_cast<void>(data.release());
  if (dtStatusFailed(impl->query->init(impl->mesh.get(), kMaxSearchNodes))) return nullptr;
  impl->LabelIslands();
  return impl;
}

const dtMeshTile& NavMesh::Impl::Tile() const {
  const dtNavMesh& constMesh = *mesh;
  return *constMesh.getTile(0);
}

void NavMesh::Impl::LabelIslands() {
  // Flood fill over polygon links once, so that FindPath can refuse unreachable targets without
  // exhausting A* on the whole mesh first.
  const dtMeshTile& tile = Tile();
  const int polyCount = tile.header->polyCount;
  islandOfPoly.assign(static_cast<size_t>(polyCount), -1);
  std::vector<int> stack;
  int island = 0;
  for (int seed = 0; seed < polyCount; ++seed) {
    if (islandOfPoly[static_cast<size_t>(seed)] >= 0) continue;
    stack.push_back(seed);
    islandOfPoly[static_cast<size_t>(seed)] = island;
    while (!stack.empty()) {
      const int current = stack.back();
      stack.pop_back();
      for (unsigned int l = tile.polys[current].firstLink; l != DT_NULL_LINK; l = tile.links[l].next) {
        const int neighbour = static_cast<int>(mesh->decodePolyIdPoly(tile.links[l].ref));
        if (neighbour < 0 || neighbour >= polyCount || islandOfPoly[static_cast<size_t>(neighbour)] >= 0)
          continue;
        islandOfPoly[static_cast<size_t>(neighbour)] = island;
        stack.push_back(neighbour);
      }
    }
    ++island;
  }
}

int NavMesh::Impl::IslandOf(dtPolyRef ref) const {
  const auto index = static_cast<size_t>(mesh->decodePolyIdPoly(ref));
  return index < islandOfPoly.size() ? islandOfPoly[index] : -1;
}

dtPolyRef NavMesh::Impl::NearestPoly(const glm::vec3& p, const glm::vec3& halfExtents,
                                     glm::vec3* nearest) const {
  dtPolyRef ref = 0;
  glm::vec3 point(0.0f);
  if (dtStatusFailed(query->findNearestPoly(&p.x, &halfExtents.x, &filter, &ref, &point.x))) return 0;
  if (ref != 0 && nearest != nullptr) *nearest = point;
  return ref;
}

float NavMesh::Impl::SurfaceHeight(dtPolyRef ref, const glm::vec3& p) const {
  // getPolyHeight refuses points exactly on a polygon's rim, where path corners sit; the closest point on
  // the polygon is the same point there, with the detail height.
  float height = p.y;
  if (dtStatusSucceed(query->getPolyHeight(ref, &p.x, &height))) return height;
  glm::vec3 closest(p);
  if (dtStatusSucceed(query->closestPointOnPoly(ref, &p.x, &closest.x, nullptr))) return closest.y;
  return p.y;
}

glm::vec3 NavMesh::Impl::SnapExtents() const {
  const float horizontal = std::max(2.0f * settings.agentRadius, 2.0f * settings.cellSize);
  return {horizontal, settings.agentHeight, horizontal};
}

}  // namespace bf::nav
