#include "nav_mesh_builder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace bf::nav {
namespace {

// Polygons the query filter lets through carry this flag; Detour treats flag-less polygons as closed.
constexpr unsigned short kWalkableFlag = 0x01;
// Polygon vertices are stored as 16-bit cell coordinates, which bounds the grid.
constexpr int kMaxGridCells = 0xFFFF;

template <typename T, void (*Free)(T*)>
struct RecastDeleter {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail =
    std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Recast's settings in voxel units, derived from the world-unit ones.
rcConfig VoxelConfig(const NavMeshBuildSettings& s) {
  rcConfig c{};
  c.cs = s.cellSize;
  c.ch = s.cellHeight;
  c.walkableSlopeAngle = s.agentMaxSlopeDegrees;
  c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  c.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
  c.maxSimplificationError = s.maxEdgeError;
  const float cellArea = s.cellSize * s.cellSize;
  c.minRegionArea = static_cast<int>(s.minRegionArea / cellArea);
  c.mergeRegionArea = static_cast<int>(s.mergeRegionArea / cellArea);
  c.maxVertsPerPoly = s.maxVertsPerPolygon;
  // Below about one cell the samples would land on the polygon's own vertices: no detail then.
  c.detailSampleDist = s.detailSampleDistance < 0.9f * s.cellSize ? 0.0f : s.detailSampleDistance;
  c.detailSampleMaxError = s.detailSampleMaxError;
  return c;
}

std::optional<std::string> CheckInput(const std::vector<glm::vec3>& vertices,
                                      const std::vector<uint32_t>& indices) {
  if (vertices.empty() || indices.empty()) return "navmesh build: no triangles given";
  if (indices.size() % 3 != 0) {
    return fmt::format("navmesh build: indices has {} entries, not a multiple of 3", indices.size());
  }
  if (vertices.size() > static_cast<size_t>(std::numeric_limits<int>::max() / 3) ||
      indices.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    return "navmesh build: too many vertices or indices";
  }
  for (size_t i = 0; i < vertices.size(); ++i) {
    const glm::vec3& v = vertices[i];
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      return fmt::format("navmesh build: vertices[{}] = ({}, {}, {}) is not finite", i, v.x, v.y, v.z);
    }
  }
  for (size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] >= vertices.size()) {
      return fmt::format("navmesh build: indices[{}] = {} is out of range (triangle {}, {} vertices)", i,
                         indices[i], i / 3, vertices.size());
    }
  }
  return std::nullopt;
}

}  // namespace

Expected<BakedTile> BakeTile(const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>& indices,
                             const NavMeshBuildSettings& settings) {
  if (auto bad = Validate(settings)) return Unexpected(*bad);
  if (auto bad = CheckInput(vertices, indices)) return Unexpected(*bad);

  rcContext context(false);  // no timers: baking must not read the clock
  rcConfig cfg = VoxelConfig(settings);
  const float* verts = &vertices[0].x;
  const int vertCount = static_cast<int>(vertices.size());
  const std::vector<int> tris(indices.begin(), indices.end());
  const int triCount = static_cast<int>(tris.size() / 3);

  rcCalcBounds(verts, vertCount, cfg.bmin, cfg.bmax);
  // A cell of margin all round: a soup that is flat in x or z (a lone wall) must still give a grid with
  // rows and columns.
  for (int axis : {0, 2}) {
    cfg.bmin[axis] -= cfg.cs;
    cfg.bmax[axis] += cfg.cs;
  }
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (cfg.width > kMaxGridCells || cfg.height > kMaxGridCells) {
    return Unexpected(
        fmt::format("navmesh build: the level spans {} x {} cells of {} m, more than {}; raise cellSize",
                    cfg.width, cfg.height, cfg.cs, kMaxGridCells));
  }
  // A flat level has an empty vertical extent; give the grid room for the floor's own voxels.
  cfg.bmax[1] = std::max(cfg.bmax[1], cfg.bmin[1] + cfg.ch);

  Heightfield solid(rcAllocHeightfield());
  if (!solid ||
      !rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    return Unexpected("navmesh build: out of memory for the voxel grid");
  }
  // Every triangle occupies space; only the gentle ones are floor.
  std::vector<unsigned char> areas(static_cast<size_t>(triCount), RC_NULL_AREA);
  rcMarkWalkableTriangles(&context, cfg.walkableSlopeAngle, verts, vertCount, tris.data(), triCount,
                          areas.data());
  if (!rcRasterizeTriangles(&context, verts, vertCount, tris.data(), areas.data(), triCount, *solid,
                            cfg.walkableClimb)) {
    return Unexpected("navmesh build: rasterising the triangles failed");
  }
  rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);

  CompactHeightfield compact(rcAllocCompactHeightfield());
  if (!compact ||
      !rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
    return Unexpected("navmesh build: compacting the voxel grid failed");
  }
  solid.reset();
  if (!rcErodeWalkableArea(&context, cfg.walkableRadius, *compact)) {
    return Unexpected("navmesh build: eroding the walkable area by agentRadius failed");
  }
  // Watershed regions give the best polygons for open outdoor ground.
  if (!rcBuildDistanceField(&context, *compact) ||
      !rcBuildRegions(&context, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    return Unexpected("navmesh build: splitting the walkable area into regions failed");
  }
  ContourSet contours(rcAllocContourSet());
  if (!contours ||
      !rcBuildContours(&context, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    return Unexpected("navmesh build: tracing region outlines failed");
  }
  if (contours->nconts == 0) return Unexpected("navmesh build: nothing is walkable for this agent");
  PolyMesh polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, *polys)) {
    return Unexpected("navmesh build: building polygons failed");
  }
  PolyMeshDetail detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&context, *polys, *compact, cfg.detailSampleDist,
                                        cfg.detailSampleMaxError, *detail)) {
    return Unexpected("navmesh build: sampling polygon heights failed");
  }
  if (polys->npolys == 0) return Unexpected("navmesh build: nothing is walkable for this agent");
  for (int i = 0; i < polys->npolys; ++i) {
    polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
  }

  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentMaxClimb;
  // A voxel column's walkable top is the floor's height rounded *up* to the next cellHeight step, plus one
  // whole step when the floor lies exactly on a step (a span is at least one voxel thick). Lowering the
  // surface by one step puts step-aligned floors (the level's lowest floor always is) exactly on the
  // geometry and any other within one cellHeight below it.
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.bmin[1] -= cfg.ch;
  params.bmax[1] -= cfg.ch;
  for (int i = 0; i < detail->nverts; ++i) detail->verts[i * 3 + 1] -= cfg.ch;
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    return Unexpected(
        fmt::format("navmesh build: packing {} polygons with {} vertices failed (at most 65535 "
                    "vertices fit one mesh; raise cellSize)",
                    polys->npolys, polys->nverts));
  }
  return BakedTile{DetourData(data), size};
}

}  // namespace bf::nav
