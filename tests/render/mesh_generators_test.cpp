/*
 * Checks generated meshes against a table of shapes and then checks the operations on MeshData
 * itself. The table drives three tests: exact counts and bounds, outward winding with agreeing
 * normals, and closed surfaces without holes. Those tests build each mesh afresh from the table,
 * so they share no state. The remaining tests use small meshes to cover flattening, smooth
 * normals, validation and appending.
 */
#include "bf/render/mesh_generators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <map>
#include <string>
#include <tuple>

namespace bf::gfx {
namespace {

// One row of the table: how to build the mesh and what must come out. Counts are exact, so a
// change in how a generator shares vertices means changing its row.
struct Shape {
  std::string name;
  std::function<MeshData()> make;
  size_t vertices;
  size_t indices;
  glm::vec3 min, max;
  // False for an open surface such as the plane, which has border edges and no inside; it is left
  // out of the watertight test and its faces are checked against +Y.
  bool closed;
};

// Counts follow from the grid. The sphere has 5 * 9 = 45 vertices, since the seam column is stored
// twice, and 64 - 16 = 48 triangles. Its flat form gives each triangle three vertices of its own,
// 144 in total.
std::vector<Shape> Shapes() {
  return {
      {"box",
       [] {
         // Each of the six faces has its own four corners, hence 24 vertices and 12 triangles. The
         // bounds are half the size on either side of the origin.
         return MakeBox({1, 2, 3});
       },
       24,
       36,
       {-0.5f, -1, -1.5f},
       {0.5f, 1, 1.5f},
       true},
      // (rings + 1) * (segments + 1) vertices; the pole rows lose their sliver triangles.
      {"sphere", [] { return MakeSphere(0.5f, 8, 4); }, 45, (4 * 8 * 2 - 2 * 8) * 3, glm::vec3(-0.5f),
       glm::vec3(0.5f), true},
      {"capsule",
       [] { return MakeCapsule(0.5f, 2.0f, 8, 2); },
       54,
       (5 * 8 * 2 - 2 * 8) * 3,
       {-0.5f, -1, -0.5f},
       {0.5f, 1, 0.5f},
       true},
      {"cylinder",
       [] { return MakeCylinder(0.5f, 2.0f, 8); },
       18 + 20,
       (16 + 16) * 3,
       {-0.5f, -1, -0.5f},
       {0.5f, 1, 0.5f},
       true},
      {"cone", [] { return MakeCone(0.5f, 1.0f, 8); }, 18 + 10, (8 + 8) * 3, glm::vec3(-0.5f),
       glm::vec3(0.5f), true},
      {"flat sphere", [] { return MakeSphere(0.5f, 8, 4, Shading::Flat); }, 48 * 3, 48 * 3, glm::vec3(-0.5f),
       glm::vec3(0.5f), true},
      {"plane",
       [] {
         // Three divisions per side give 4 * 4 = 16 vertices and 3 * 3 * 2 = 18 triangles, or 54
         // indices.
         return MakePlane({10, 4}, 3);
       },
       16,
       54,
       {-5, 0, -2},
       {5, 0, 2},
       false},
  };
}

// Takes the position of a triangle's first index, not the triangle's number. The result is not
// normalised: its length is twice the area, so a near-zero length means a degenerate triangle.
glm::vec3 FaceNormal(const MeshData& m, size_t t) {
  const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                  c = m.positions[m.indices[t + 2]];
  return glm::cross(b - a, c - a);
}

TEST(MeshGeneratorsTest, CountsAndBounds) {
  for (const Shape& s : Shapes()) {
    SCOPED_TRACE(s.name);
    const MeshData m = s.make();
    // An empty string means the mesh is valid; otherwise the text describes the problem.
    EXPECT_EQ(m.Validate(), "");
    EXPECT_EQ(m.vertexCount(), s.vertices);
    EXPECT_EQ(m.indices.size(), s.indices);
    const Bounds b = m.bounds();
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(b.min[i], s.min[i], 1e-5f);
      EXPECT_NEAR(b.max[i], s.max[i], 1e-5f);
    }
    EXPECT_EQ(m.normals.size(), m.positions.size());
    EXPECT_EQ(m.uvs.size(), m.positions.size());
  }
}

TEST(MeshGeneratorsTest, FacesWindOutwardAndVertexNormalsAgree) {
  for (const Shape& s : Shapes()) {
    SCOPED_TRACE(s.name);
    const MeshData m = s.make();
    for (size_t t = 0; t < m.indices.size(); t += 3) {
      const glm::vec3 n = FaceNormal(m, t);
      // Stops the test here, because a triangle without area has no direction and the sign checks
      // below would say nothing useful.
      ASSERT_GT(glm::length(n), 1e-7f) << "degenerate triangle " << t / 3;
      const glm::vec3 centroid =
          (m.positions[m.indices[t]] + m.positions[m.indices[t + 1]] + m.positions[m.indices[t + 2]]) / 3.0f;
      // Every shape is convex around the origin (the plane lies through it and faces +Y).
      if (s.closed) {
        EXPECT_GT(glm::dot(n, centroid), 0.0f) << "triangle " << t / 3 << " faces inwards";
      } else {
        EXPECT_GT(n.y, 0.0f);
      }
      for (int k = 0; k < 3; ++k) {
        const glm::vec3 vn = m.normals[m.indices[t + k]];
        EXPECT_NEAR(glm::length(vn), 1.0f, 1e-4f);
        // A positive dot product allows up to 90 degrees between the two, so smooth normals may
        // lean away from the face but not point through it.
        EXPECT_GT(glm::dot(vn, n), 0.0f) << "vertex normal disagrees with triangle " << t / 3;
      }
    }
  }
}

TEST(MeshGeneratorsTest, ClosedShapesAreWatertight) {
  // Each edge, compared by position, is used once in each direction: no holes, no flipped faces.
  const auto key = [](glm::vec3 p) {
    // Rounds to a grid of 1/10000, so 0.5 becomes 5000. Vertices duplicated along seams and rims
    // for their normals or uvs then count as one point despite tiny float differences.
    return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
  };
  for (const Shape& s : Shapes()) {
    if (!s.closed) continue;
    SCOPED_TRACE(s.name);
    const MeshData m = s.make();
    std::map<std::pair<decltype(key({})), decltype(key({}))>, int> edges;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
      for (int k = 0; k < 3; ++k) {
        // The remainder closes the loop, giving the edges 0-1, 1-2 and 2-0.
        const auto a = key(m.positions[m.indices[t + k]]), b = key(m.positions[m.indices[t + (k + 1) % 3]]);
        ++edges[{a, b}];
      }
    }
    for (const auto& [edge, count] : edges) {
      // A count of two would mean that two faces run along the edge the same way, from a flipped
      // or doubled triangle.
      EXPECT_EQ(count, 1);
      const auto reverse = edges.find({edge.second, edge.first});
      ASSERT_NE(reverse, edges.end()) << "open edge";
      EXPECT_EQ(reverse->second, 1);
    }
  }
}

TEST(MeshDataTest, FlattenedGivesEachTriangleItsFaceNormal) {
  const MeshData smooth = MakeCylinder(0.5f, 1.0f, 6);
  const MeshData flat = smooth.Flattened();
  // No vertex is shared after flattening, so there is one for each index.
  EXPECT_EQ(flat.vertexCount(), smooth.indices.size());
  EXPECT_EQ(flat.triangleCount(), smooth.triangleCount());
  for (size_t t = 0; t < flat.indices.size(); t += 3) {
    const glm::vec3 n = glm::normalize(FaceNormal(flat, t));
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(glm::dot(flat.normals[flat.indices[t + k]], n), 1.0f, 1e-5f);
  }
}

TEST(MeshDataTest, SmoothNormalsAverageAdjacentFaces) {
  // Two triangles folded along the shared edge at x = 0: the shared vertices get the mean normal.
  MeshData m;
  m.positions = {{0, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {1, 1, 0}};
  // The first triangle's normal is (0, 1, 0) and the second's points along (-1, 1, 0). Their mean
  // leans towards -X and still mostly up, which the looser checks on the shared vertex accept
  // whether or not faces are weighted by area.
  m.indices = {0, 2, 1, 0, 1, 3};
  m.ComputeSmoothNormals();
  EXPECT_NEAR(m.normals[2].y, 1.0f, 1e-5f);
  const glm::vec3 shared = m.normals[0];
  EXPECT_GT(shared.y, 0.5f);
  EXPECT_LT(shared.x, 0.0f);
  EXPECT_NEAR(glm::length(shared), 1.0f, 1e-5f);
}

TEST(MeshDataTest, ValidateNamesTheProblemAndAppendOffsetsIndices) {
  MeshData m = MakeBox();
  // Three indices are added to make a whole triangle, so the index count stays divisible by three
  // and 999 is the fault to be named.
  m.indices.push_back(999);
  m.indices.push_back(0);
  m.indices.push_back(1);
  EXPECT_NE(m.Validate().find("999"), std::string::npos);
  MeshData a = MakeBox();
  const MeshData b = MakePlane({1, 1}, 1);
  a.Append(b);
  EXPECT_EQ(a.Validate(), "");
  EXPECT_EQ(a.vertexCount(), 24u + 4u);
  // Indices of the appended mesh move up by the 24 vertices already there; without that the
  // plane's triangles would join corners of the box.
  EXPECT_EQ(a.indices.back(), 24u + b.indices.back());
}

}  // namespace
}  // namespace bf::gfx
