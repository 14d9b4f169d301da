#include "bf/navigation/nav_mesh.h"

#include <DetourCommon.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <new>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "nav_mesh_builder.h"
#include "nav_mesh_impl.h"

namespace bf::nav {
namespace {

// Longest polygon corridor A* may return; a path across the whole default-sized level needs a few hundred.
constexpr int kMaxPathPolys = 2048;
// Polygons a single short slide or ray may cross.
constexpr int kMaxVisitedPolys = 256;
// Draws RandomPointAround makes before it gives up on landing inside the circle on reachable ground.
constexpr int kMaxRandomDraws = 64;

float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// Copies the single tile's data so that a second mesh can own it.
DetourData CopyTileData(const dtMeshTile& tile) {
  DetourData copy(static_cast<unsigned char*>(dtAlloc(static_cast<size_t>(tile.dataSize), DT_ALLOC_PERM)));
  if (copy) std::memcpy(copy.get(), tile.data, static_cast<size_t>(tile.dataSize));
  return copy;
}

}  // namespace

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

NavMesh::NavMesh(const NavMesh& other) {
  const dtMeshTile& tile = other.impl_->Tile();
  impl_ = Impl::Create(CopyTileData(tile), tile.dataSize, other.impl_->settings);
  // Detour accepted this very data once already; only memory exhaustion can refuse it now.
  if (!impl_) throw std::bad_alloc();
}

NavMesh& NavMesh::operator=(const NavMesh& other) {
  if (this != &other) *this = NavMesh(other);
  return *this;
}

NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;
NavMesh::~NavMesh() = default;

Expected<NavMesh> NavMesh::Build(const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>& indices,
                                 const NavMeshBuildSettings& settings) {
  Expected<BakedTile> baked = BakeTile(vertices, indices, settings);
  if (!baked) return Unexpected(baked.error());
  auto impl = Impl::Create(std::move(baked->data), baked->size, settings);
  if (!impl) return Unexpected("navmesh build: Detour refused the baked mesh");
  return NavMesh(std::move(impl));
}

const NavMeshBuildSettings& NavMesh::settings() const {
  return impl_->settings;
}

int NavMesh::polygonCount() const {
  return impl_->Tile().header->polyCount;
}

std::vector<glm::vec3> NavMesh::FindPath(const glm::vec3& start, const glm::vec3& end) const {
  glm::vec3 from(0.0f);
  glm::vec3 to(0.0f);
  const dtPolyRef startRef = impl_->NearestPoly(start, impl_->SnapExtents(), &from);
  const dtPolyRef endRef = impl_->NearestPoly(end, impl_->SnapExtents(), &to);
  if (startRef == 0 || endRef == 0 || impl_->IslandOf(startRef) != impl_->IslandOf(endRef)) return {};

  std::vector<dtPolyRef> corridor(kMaxPathPolys);
  int corridorSize = 0;
  const dtStatus found = impl_->query->findPath(startRef, endRef, &from.x, &to.x, &impl_->filter,
                                                corridor.data(), &corridorSize, kMaxPathPolys);
  // A corridor that stops short of the end polygon would lead the agent somewhere else: no path then.
  if (dtStatusFailed(found) || corridorSize == 0 ||
      corridor[static_cast<size_t>(corridorSize - 1)] != endRef) {
    return {};
  }

  // Each corner lies on a portal between two corridor polygons, plus the two ends.
  const int maxCorners = corridorSize + 2;
  std::vector<glm::vec3> corners(static_cast<size_t>(maxCorners));
  std::vector<dtPolyRef> cornerRefs(static_cast<size_t>(maxCorners));
  int cornerCount = 0;
  if (dtStatusFailed(impl_->query->findStraightPath(&from.x, &to.x, corridor.data(), corridorSize,
                                                    &corners[0].x, nullptr, cornerRefs.data(), &cornerCount,
                                                    maxCorners))) {
    return {};
  }
  corners.resize(static_cast<size_t>(cornerCount));
  // Corners come at polygon-vertex height, up to a voxel off the ground; put them on the detail surface.
  for (size_t i = 0; i < corners.size(); ++i) corners[i].y = impl_->SurfaceHeight(cornerRefs[i], corners[i]);
  return corners;
}

std::optional<glm::vec3> NavMesh::ClosestPoint(const glm::vec3& p, const glm::vec3& searchExtents) const {
  glm::vec3 nearest(0.0f);
  if (impl_->NearestPoly(p, glm::abs(searchExtents), &nearest) == 0) return std::nullopt;
  return nearest;
}

std::optional<glm::vec3> NavMesh::SamplePosition(const glm::vec3& p, float maxDistance) const {
  if (!(maxDistance >= 0.0f)) return std::nullopt;
  std::optional<glm::vec3> nearest = ClosestPoint(p, glm::vec3(maxDistance));
  // The search box reaches into its corners; the promise is a sphere.
  if (!nearest || glm::distance(*nearest, p) > maxDistance) return std::nullopt;
  return nearest;
}

std::optional<NavRaycastHit> NavMesh::Raycast(const glm::vec3& start, const glm::vec3& end) const {
  glm::vec3 from(0.0f);
  const dtPolyRef startRef = impl_->NearestPoly(start, impl_->SnapExtents(), &from);
  if (startRef == 0) return NavRaycastHit{start, glm::vec3(0.0f), 0.0f};

  std::vector<dtPolyRef> crossed(kMaxVisitedPolys);
  dtRaycastHit hit{};
  hit.path = crossed.data();
  hit.maxPath = kMaxVisitedPolys;
  const dtStatus status = impl_->query->raycast(startRef, &from.x, &end.x, &impl_->filter, 0, &hit);
  if (dtStatusFailed(status)) return NavRaycastHit{from, glm::vec3(0.0f), 0.0f};
  if (hit.t == FLT_MAX) return std::nullopt;

  NavRaycastHit result;
  result.position = from + (end - from) * hit.t;
  if (hit.pathCount > 0) {
    const dtPolyRef last = crossed[static_cast<size_t>(hit.pathCount - 1)];
    result.position.y = impl_->SurfaceHeight(last, result.position);
  }
  result.normal = glm::vec3(hit.hitNormal[0], hit.hitNormal[1], hit.hitNormal[2]);
  result.distance = HorizontalDistance(from, result.position);
  return result;
}

std::optional<glm::vec3> NavMesh::RandomPointAround(const glm::vec3& center, float radius,
                                                    NavRandom& random) const {
  glm::vec3 snappedCenter(0.0f);
  const dtPolyRef centerRef = impl_->NearestPoly(center, impl_->SnapExtents(), &snappedCenter);
  if (centerRef == 0 || !(radius >= 0.0f)) return std::nullopt;
  const int island = impl_->IslandOf(centerRef);
  // Detour's own sampler is weighted by polygon area and ignores the circle inside a large polygon, so
  // draw uniformly in the disc and keep the first draw that lands on ground connected to the centre.
  const float halfCell = 0.5f * impl_->settings.cellSize;
  const glm::vec3 probeExtents(halfCell, std::max(impl_->settings.agentHeight, radius), halfCell);
  for (int draw = 0; draw < kMaxRandomDraws; ++draw) {
    const float distance = radius * std::sqrt(random.NextFloat());
    const float angle = glm::two_pi<float>() * random.NextFloat();
    const glm::vec3 probe(snappedCenter.x + distance * std::sin(angle), snappedCenter.y,
                          snappedCenter.z + distance * std::cos(angle));
    dtPolyRef ref = 0;
    glm::vec3 onMesh(0.0f);
    bool overPoly = false;
    if (dtStatusFailed(impl_->query->findNearestPoly(&probe.x, &probeExtents.x, &impl_->filter, &ref,
                                                     &onMesh.x, &overPoly))) {
      continue;
    }
    if (ref != 0 && overPoly && impl_->IslandOf(ref) == island) return onMesh;
  }
  return std::nullopt;
}

std::optional<glm::vec3> NavMesh::MoveAlongSurface(const glm::vec3& from, const glm::vec3& to) const {
  glm::vec3 start(0.0f);
  const dtPolyRef startRef = impl_->NearestPoly(from, impl_->SnapExtents(), &start);
  if (startRef == 0) return std::nullopt;
  std::vector<dtPolyRef> visited(kMaxVisitedPolys);
  int visitedCount = 0;
  glm::vec3 result(0.0f);
  if (dtStatusFailed(impl_->query->moveAlongSurface(startRef, &start.x, &to.x, &impl_->filter, &result.x,
                                                    visited.data(), &visitedCount, kMaxVisitedPolys)) ||
      visitedCount == 0) {
    return start;
  }
  // Detour slides in the plane and leaves the height to us.
  result.y = impl_->SurfaceHeight(visited[static_cast<size_t>(visitedCount - 1)], result);
  return result;
}

}  // namespace bf::nav
