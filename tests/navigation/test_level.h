#pragma once
// The level most navigation tests walk on: a 40 x 40 m floor centred on the origin with a solid box
// (too tall to step on) in the middle, and a separate 10 x 10 m island east of it with a 5 m gap.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "bf/navigation/nav_mesh.h"

namespace bf::nav::test {

struct TriangleSoup {
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;

  // An upward-facing rectangle at height `y` spanning [x0, x1] x [z0, z1].
  void AddFloor(float x0, float z0, float x1, float z1, float y);
  // A closed box without a bottom face, from corner `min` to corner `max`.
  void AddBox(const glm::vec3& min, const glm::vec3& max);
};

constexpr float kFloorHalfSize = 20.0f;
constexpr float kBoxHalfSize = 3.0f;  // footprint [-3, 3] x [-3, 3]
constexpr float kBoxHeight = 1.6f;    // above the climb height, below the headroom; a whole number of voxels
constexpr float kIslandMinX = 25.0f;  // island spans x in [25, 35], z in [-5, 5]
constexpr float kIslandMaxX = 35.0f;

TriangleSoup ArenaSoup();
// The arena baked once with default settings and shared by the tests.
const NavMesh& ArenaMesh();
// Whether `p` lies over the box footprint grown by `margin` (m), ignoring height.
bool InsideBox(const glm::vec3& p, float margin = 0.0f);
float PathLength(const std::vector<glm::vec3>& corners);

}  // namespace bf::nav::test
