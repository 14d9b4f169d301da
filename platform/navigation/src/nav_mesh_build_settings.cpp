/*
 * Checks bake settings and describes the first problem found, or returns nullopt when there is
 * none. A table covers finiteness and lower bounds; the limits that need an upper bound or two
 * fields together follow it.
 */
#include "bf/navigation/nav_mesh_build_settings.h"

#include <cmath>

#include <fmt/format.h>

namespace bf::nav {
namespace {

struct FieldCheck {
  const char* name;
  float value;
  float minimum;
  bool minimumAllowed;  // whether `value == minimum` is fine
};

}  // namespace

// The order matters: the table rejects a zero cellHeight before the headroom test divides by it.
std::optional<std::string> Validate(const NavMeshBuildSettings& s) {
  const FieldCheck checks[] = {
      {"cellSize", s.cellSize, 0.0f, false},
      {"cellHeight", s.cellHeight, 0.0f, false},
      {"agentRadius", s.agentRadius, 0.0f, true},
      {"agentHeight", s.agentHeight, 0.0f, false},
      {"agentMaxClimb", s.agentMaxClimb, 0.0f, true},
      {"agentMaxSlopeDegrees", s.agentMaxSlopeDegrees, 0.0f, true},
      {"minRegionArea", s.minRegionArea, 0.0f, true},
      {"mergeRegionArea", s.mergeRegionArea, 0.0f, true},
      {"maxEdgeLength", s.maxEdgeLength, 0.0f, true},
      {"maxEdgeError", s.maxEdgeError, 0.0f, false},
      {"detailSampleDistance", s.detailSampleDistance, 0.0f, true},
      {"detailSampleMaxError", s.detailSampleMaxError, 0.0f, true},
  };
  for (const FieldCheck& c : checks) {
    // Tested first because NaN compares false with everything and would slip past the minimum
    // check.
    if (!std::isfinite(c.value))
      return fmt::format("navmesh settings: {} = {} is not a finite number", c.name, c.value);
    if (c.value < c.minimum || (!c.minimumAllowed && c.value == c.minimum)) {
      return fmt::format("navmesh settings: {} = {} must be {} {}", c.name, c.value,
                         c.minimumAllowed ? "at least" : "greater than", c.minimum);
    }
  }
  if (s.agentMaxSlopeDegrees >= 90.0f) {
    return fmt::format("navmesh settings: agentMaxSlopeDegrees = {} must be below 90",
                       s.agentMaxSlopeDegrees);
  }
  // Three vertices make the smallest polygon, and six is Detour's limit per polygon.
  if (s.maxVertsPerPolygon < 3 || s.maxVertsPerPolygon > 6) {
    return fmt::format("navmesh settings: maxVertsPerPolygon = {} must be between 3 and 6",
                       s.maxVertsPerPolygon);
  }
  // The voxel filters need at least three cells of headroom to tell floor from ceiling.
  if (std::ceil(s.agentHeight / s.cellHeight) < 3.0f) {
    // The cell count is rounded up: with cellHeight 0.2, an agentHeight of 0.4 gives 2 cells and
    // ends here, while 0.5 gives 2.5, counts as 3 and passes.
    return fmt::format("navmesh settings: agentHeight = {} must be at least 3 cellHeight ({} m)",
                       s.agentHeight, 3.0f * s.cellHeight);
  }
  return std::nullopt;
}

}  // namespace bf::nav
