#pragma once
// Runs the voxel pipeline (Recast) over a triangle soup and packs the result as Detour tile data.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "bf/base/expected.h"
#include "bf/navigation/nav_mesh_build_settings.h"
#include "nav_mesh_impl.h"

namespace bf::nav {

struct BakedTile {
  DetourData data;
  int size = 0;
};

// The tile baked from `vertices`/`indices`, or why it could not be.
Expected<BakedTile> BakeTile(const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>& indices,
                             const NavMeshBuildSettings& settings);

}  // namespace bf::nav
