#pragma once
// A baked navigation mesh (one tile covering the whole level) and the queries on it. Built from the
// level's triangle soup, or loaded from bytes baked earlier. All positions are world space in metres.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "bf/base/expected.h"
#include "bf/navigation/nav_mesh_build_settings.h"
#include "bf/navigation/nav_random.h"
#include "bf/navigation/nav_raycast_hit.h"

namespace bf::nav {

class NavMesh {
 public:
  // Bakes a mesh from triangles (`indices` holds three vertex indices per triangle). Floor and obstacles
  // come in one soup: triangles steeper than agentMaxSlopeDegrees only block. Fails with a message on bad
  // input or when nothing is walkable.
  static Expected<NavMesh> Build(const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>& indices,
                                 const NavMeshBuildSettings& settings = {});
  // Reads bytes written by Save(). `sourceName` (usually the file path) starts every error message.
  static Expected<NavMesh> Load(std::span<const uint8_t> bytes, std::string_view sourceName = "navmesh data");
  // The mesh and its build settings as bytes for an asset file (little-endian; same engine version to load).
  std::vector<uint8_t> Save() const;

  NavMesh(const NavMesh& other);
  NavMesh& operator=(const NavMesh& other);
  NavMesh(NavMesh&&) noexcept;
  NavMesh& operator=(NavMesh&&) noexcept;
  ~NavMesh();

  // The settings the mesh was baked with.
  const NavMeshBuildSettings& settings() const;
  // Number of convex polygons in the mesh.
  int polygonCount() const;

  // Corners of the shortest path from `start` to `end`, both snapped onto the mesh (first corner is the
  // snapped start, last the snapped end). Empty when either end is off the mesh or `end` is unreachable.
  std::vector<glm::vec3> FindPath(const glm::vec3& start, const glm::vec3& end) const;
  // The point on the mesh nearest to `p` inside the box `p` +- `searchExtents` (half sizes, m), if any.
  std::optional<glm::vec3> ClosestPoint(const glm::vec3& p, const glm::vec3& searchExtents) const;
  // The point on the mesh nearest to `p` no farther than `maxDistance` (m) from it, if any.
  std::optional<glm::vec3> SamplePosition(const glm::vec3& p, float maxDistance) const;
  // Walks the surface from `start` (snapped) straight towards `end`; the border hit when the walk is
  // stopped before `end`, nothing when `end` is reached. A start off the mesh is a hit at `start`.
  std::optional<NavRaycastHit> Raycast(const glm::vec3& start, const glm::vec3& end) const;
  // A point on the mesh within `radius` (m, horizontal) of `center` and reachable from it, drawn from
  // `random`; the same seed gives the same point. Nothing when `center` is off the mesh or no draw lands.
  std::optional<glm::vec3> RandomPointAround(const glm::vec3& center, float radius, NavRandom& random) const;
  // Slides from `from` (snapped) towards `to` along the surface, stopping at the border; the result lies on
  // the mesh at its surface height. Nothing when `from` is off the mesh.
  std::optional<glm::vec3> MoveAlongSurface(const glm::vec3& from, const glm::vec3& to) const;

 private:
  struct Impl;
  explicit NavMesh(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace bf::nav
