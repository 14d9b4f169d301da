/*
 * Rejects a Detour tile whose counts, sizes or indices disagree, working from the outside in so
 * that each check makes the next one's reads possible. The size must cover the header, the
 * header's counts must be in range and add up to exactly the tile's size, and only then are array
 * offsets computed from them used to read vertices, polygons, detail meshes and bounding-volume
 * nodes. The first problem found ends the work and comes back as a message; an empty optional
 * means that every check passed. Nothing is modified or kept between calls.
 */
#include "nav_tile_validation.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include <fmt/format.h>

namespace bf::nav {
namespace {

// Far above anything a level bakes to, low enough that sizes cannot overflow.
constexpr int kMaxCount = 1 << 22;

// Rounds up to a multiple of 4, the padding between tile arrays: 13 becomes 16, while 12 stays 12.
int64_t Aligned(int64_t bytes) {
  return (bytes + 3) & ~int64_t{3};
}

// Copies the value out, so `offset` need not suit T's alignment. There is no bounds check: callers
// must already know that sizeof(T) bytes lie there.
template <typename T>
T ReadAt(const unsigned char* data, int64_t offset) {
  T value;
  std::memcpy(&value, data + offset, sizeof(T));
  return value;
}

// True for a count of 0, so empty arrays pass.
bool AllFinite(const float* values, int64_t count) {
  for (int64_t i = 0; i < count; ++i) {
    if (!std::isfinite(values[i])) return false;
  }
  return true;
}

// Byte offsets from the start of the tile; `end` is the total size the counts imply.
struct Layout {
  int64_t verts, polys, links, detailMeshes, detailVerts, detailTris, bvTree, offMeshCons, end;
};

// Where each array sits, in the order dtCreateNavMeshData writes them.
Layout LayoutOf(const dtMeshHeader& h) {
  Layout l{};
  l.verts = Aligned(sizeof(dtMeshHeader));
  l.polys = l.verts + Aligned(int64_t{sizeof(float)} * 3 * h.vertCount);
  l.links = l.polys + Aligned(int64_t{sizeof(dtPoly)} * h.polyCount);
  l.detailMeshes = l.links + Aligned(int64_t{sizeof(dtLink)} * h.maxLinkCount);
  l.detailVerts = l.detailMeshes + Aligned(int64_t{sizeof(dtPolyDetail)} * h.detailMeshCount);
  l.detailTris = l.detailVerts + Aligned(int64_t{sizeof(float)} * 3 * h.detailVertCount);
  l.bvTree = l.detailTris + Aligned(int64_t{4} * h.detailTriCount);
  l.offMeshCons = l.bvTree + Aligned(int64_t{sizeof(dtBVNode)} * h.bvNodeCount);
  l.end = l.offMeshCons + Aligned(int64_t{sizeof(dtOffMeshConnection)} * h.offMeshConCount);
  return l;
}

// The range check on the counts has to precede LayoutOf, since a negative count would move later
// arrays backwards.
std::optional<std::string> CheckHeader(const dtMeshHeader& h, int size) {
  if (h.magic != DT_NAVMESH_MAGIC)
    return fmt::format("tile field 'magic' = {:#x} is not a Detour tile", h.magic);
  if (h.version != DT_NAVMESH_VERSION) {
    return fmt::format("tile field 'version' = {} (this build reads {})", h.version, DT_NAVMESH_VERSION);
  }
  if (h.x != 0 || h.y != 0 || h.layer != 0) return "tile fields 'x', 'y', 'layer' must be 0 for a solo mesh";
  const struct {
    const char* name;
    int value;
  } counts[] = {{"polyCount", h.polyCount},
                {"vertCount", h.vertCount},
                {"maxLinkCount", h.maxLinkCount},
                {"detailMeshCount", h.detailMeshCount},
                {"detailVertCount", h.detailVertCount},
                {"detailTriCount", h.detailTriCount},
                {"bvNodeCount", h.bvNodeCount},
                {"offMeshConCount", h.offMeshConCount}};
  for (const auto& c : counts) {
    if (c.value < 0 || c.value > kMaxCount)
      return fmt::format("tile field '{}' = {} is out of range", c.name, c.value);
  }
  if (h.offMeshConCount != 0 || h.offMeshBase != h.polyCount) {
    return fmt::format(
        "tile fields 'offMeshConCount' = {}, 'offMeshBase' = {}: off-mesh links are not supported",
        h.offMeshConCount, h.offMeshBase);
  }
  // CheckPolys uses one index for both the polygon and its detail mesh, so the two arrays must be
  // equally long.
  if (h.detailMeshCount != h.polyCount) {
    return fmt::format("tile field 'detailMeshCount' = {} differs from 'polyCount' = {}", h.detailMeshCount,
                       h.polyCount);
  }
  const float scalars[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb, h.bvQuantFactor, h.bmin[0],
                           h.bmin[1],        h.bmin[2],        h.bmax[0],       h.bmax[1],       h.bmax[2]};
  if (!AllFinite(scalars, std::size(scalars))) return "tile header holds a non-finite bound or agent size";
  // An exact match, with no spare bytes allowed, is what puts every array of the layout inside the
  // buffer for the later checks.
  const int64_t expected = LayoutOf(h).end;
  if (expected != size) {
    return fmt::format("tile size is {} bytes but its counts describe {} bytes", size, expected);
  }
  return std::nullopt;
}

std::optional<std::string> CheckPolys(const unsigned char* data, const dtMeshHeader& h, const Layout& l) {
  for (int i = 0; i < h.polyCount; ++i) {
    const auto poly = ReadAt<dtPoly>(data, l.polys + int64_t{sizeof(dtPoly)} * i);
    if (poly.getType() != DT_POLYTYPE_GROUND)
      return fmt::format("tile polygon {}: field 'type' is not ground", i);
    // The upper limit is the length of the polygon's `verts` and `neis` arrays, which the loop
    // below indexes.
    if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON) {
      return fmt::format("tile polygon {}: field 'vertCount' = {} is out of range", i, poly.vertCount);
    }
    for (int j = 0; j < poly.vertCount; ++j) {
      if (poly.verts[j] >= h.vertCount) {
        return fmt::format("tile polygon {}: 'verts[{}]' = {} is past 'vertCount' = {}", i, j, poly.verts[j],
                           h.vertCount);
      }
      const unsigned short nei = poly.neis[j];
      // Neighbours are stored as index + 1, with 0 for no neighbour, so equality is legal: among
      // 10 polygons, 10 means polygon 9. Values with DT_EXT_LINK set describe a tile border
      // instead of an index.
      if ((nei & DT_EXT_LINK) == 0 && nei > h.polyCount) {
        return fmt::format("tile polygon {}: 'neis[{}]' = {} is past 'polyCount' = {}", i, j, nei,
                           h.polyCount);
      }
    }
    const auto detail = ReadAt<dtPolyDetail>(data, l.detailMeshes + int64_t{sizeof(dtPolyDetail)} * i);
    // Widened to 64 bits before adding, so a huge base cannot wrap round to a small sum.
    if (int64_t{detail.vertBase} + detail.vertCount > h.detailVertCount ||
        int64_t{detail.triBase} + detail.triCount > h.detailTriCount) {
      return fmt::format("tile detail mesh {}: vertices or triangles run past the detail arrays", i);
    }
    for (int t = 0; t < detail.triCount; ++t) {
      // Four bytes per triangle: three corners, then edge flags, which are not an index.
      const int64_t tri = l.detailTris + 4 * (int64_t{detail.triBase} + t);
      for (int k = 0; k < 3; ++k) {
        // Corners number the polygon's own vertices first, then its detail vertices: with 4 and 2
        // of them, 0 to 5 are valid.
        if (data[tri + k] >= poly.vertCount + detail.vertCount) {
          return fmt::format("tile detail mesh {}: triangle {} corner {} = {} is out of range", i, t, k,
                             data[tri + k]);
        }
      }
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ValidateTile(const unsigned char* data, int size) {
  // The cast keeps the comparison signed, so a negative size is refused too.
  if (size < static_cast<int>(sizeof(dtMeshHeader))) {
    return fmt::format("tile is {} bytes, shorter than its {}-byte header", size, sizeof(dtMeshHeader));
  }
  const auto header = ReadAt<dtMeshHeader>(data, 0);
  if (auto bad = CheckHeader(header, size)) return bad;
  const Layout layout = LayoutOf(header);
  // The float casts rely on `data` being 4-byte aligned and on the layout's offsets being
  // multiples of 4.
  if (!AllFinite(reinterpret_cast<const float*>(data + layout.verts), int64_t{3} * header.vertCount) ||
      !AllFinite(reinterpret_cast<const float*>(data + layout.detailVerts),
                 int64_t{3} * header.detailVertCount)) {
    return "tile vertices hold a non-finite coordinate";
  }
  if (auto bad = CheckPolys(data, header, layout)) return bad;
  for (int i = 0; i < header.bvNodeCount; ++i) {
    const auto node = ReadAt<dtBVNode>(data, layout.bvTree + int64_t{sizeof(dtBVNode)} * i);
    // Leaves hold a polygon index; internal nodes hold a negative skip distance, which this signed
    // comparison lets through.
    if (node.i >= header.polyCount) {
      return fmt::format("tile bounding-volume node {}: polygon {} is past 'polyCount' = {}", i, node.i,
                         header.polyCount);
    }
  }
  return std::nullopt;
}

}  // namespace bf::nav
