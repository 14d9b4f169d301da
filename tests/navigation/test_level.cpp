/*
 * Builds the arena geometry as an indexed triangle list and bakes it into one mesh that the tests
 * share. Shapes are appended one after another, each indexing only the vertices it has just added.
 * The small geometric helpers let tests judge positions and paths without asking the mesh itself.
 */
#include "test_level.h"

#include <cmath>
#include <cstdlib>

#include <glm/geometric.hpp>

namespace bf::nav::test {

void TriangleSoup::AddFloor(float x0, float z0, float x1, float z1, float y) {
  // Indices are relative to the whole soup, so the vertex count has to be read before the new
  // corners go in.
  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}});
  // Wound so that the face normal points up, as Recast's slope test expects of floor.
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// The top is an ordinary floor at max.y, followed by four walls that share no vertices: 20
// vertices and 10 triangles in all.
void TriangleSoup::AddBox(const glm::vec3& min, const glm::vec3& max) {
  AddFloor(min.x, min.z, max.x, max.z, max.y);
  const glm::vec3 c[4] = {{min.x, 0, min.z}, {max.x, 0, min.z}, {max.x, 0, max.z}, {min.x, 0, max.z}};
  for (int side = 0; side < 4; ++side) {
    const glm::vec3& a = c[side];
    // The modulo joins the last side, from corner 3, back to corner 0.
    const glm::vec3& b = c[(side + 1) % 4];
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(),
                    {{a.x, min.y, a.z}, {b.x, min.y, b.z}, {b.x, max.y, b.z}, {a.x, max.y, a.z}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

TriangleSoup ArenaSoup() {
  TriangleSoup soup;
  soup.AddFloor(-kFloorHalfSize, -kFloorHalfSize, kFloorHalfSize, kFloorHalfSize, 0.0f);
  soup.AddBox({-kBoxHalfSize, 0.0f, -kBoxHalfSize}, {kBoxHalfSize, kBoxHeight, kBoxHalfSize});
  soup.AddFloor(kIslandMinX, -5.0f, kIslandMaxX, 5.0f, 0.0f);
  return soup;
}

// Baked on the first call and kept until the program ends, so the reference stays valid across
// tests.
const NavMesh& ArenaMesh() {
  static const NavMesh mesh = [] {
    const TriangleSoup soup = ArenaSoup();
    Expected<NavMesh> built = NavMesh::Build(soup.vertices, soup.indices);
    if (!built) std::abort();  // every test on the arena would be meaningless; the build test reports why
    return std::move(built).value();
  }();
  return mesh;
}

// The comparison is strict: with no margin, x = 3 counts as outside and x = 2.99 as inside.
bool InsideBox(const glm::vec3& p, float margin) {
  const float half = kBoxHalfSize + margin;
  return std::abs(p.x) < half && std::abs(p.z) < half;
}

// Gives 0 for an empty path or a single corner.
float PathLength(const std::vector<glm::vec3>& corners) {
  float total = 0.0f;
  for (size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
  return total;
}

}  // namespace bf::nav::test
