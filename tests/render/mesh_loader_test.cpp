/*
 * Feeds small OBJ-style texts to ParseMesh and compares the resulting mesh or the error message.
 * Parsing returns either a mesh or an error text, so each test checks which one it has before
 * reading it. The last test takes the same route through LoadMesh with a file on disk.
 */
#include "bf/render/mesh_loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <glm/geometric.hpp>

namespace bf::gfx {
namespace {

TEST(MeshLoaderTest, ParsesPositionsUvsNormalsColoursAndFansPolygons) {
  // Each 'v' line carries a position and a colour. The last corner uses -1 for position, uv and
  // normal, which counts back from the end and so means the fourth of the positions and uvs and
  // the single normal.
  const char* text =
      "# a unit quad facing -Z (towards a camera that looks down +Z)\n"
      "o quad\n"
      "v 0 0 0 1 0 0\n"
      "v 0 1 0 0 1 0\n"
      "v 1 1 0 0 0 1\n"
      "v 1 0 0 1 1 1\n"
      "vt 0 0\nvt 0 1\nvt 1 1\nvt 1 0\n"
      "vn 0 0 -1\n"
      "s off\n"
      "f 1/1/1 2/2/1 3/3/1 -1/-1/-1\n";
  const auto mesh = ParseMesh(text, "quad.obj");
  ASSERT_TRUE(mesh.has_value()) << mesh.error();
  EXPECT_EQ(mesh->vertexCount(), 4u);
  // A polygon is split as a fan around its first corner: 0-1-2 and 0-2-3.
  EXPECT_EQ(mesh->indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
  ASSERT_EQ(mesh->colours.size(), 4u);
  // The text gives three colour channels; alpha is filled in as 1.
  EXPECT_EQ(mesh->colours[1], glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(mesh->uvs[2], glm::vec2(1, 1));
  EXPECT_EQ(mesh->normals[3], glm::vec3(0, 0, -1));
  // Listed clockwise as seen from -Z, so the winding faces -Z as well.
  const glm::vec3 n =
      glm::cross(mesh->positions[1] - mesh->positions[0], mesh->positions[2] - mesh->positions[0]);
  EXPECT_LT(n.z, 0.0f);
}

TEST(MeshLoaderTest, FlipWindingAndMissingNormals) {
  const char* text = "v 0 0 0\nv 0 1 0\nv 1 0 0\nf 1 2 3\n";
  const auto plain = ParseMesh(text, "tri.obj");
  ASSERT_TRUE(plain.has_value()) << plain.error();
  EXPECT_TRUE(plain->colours.empty());
  // No normals in the file: computed from the winding.
  EXPECT_NEAR(plain->normals[0].z, -1.0f, 1e-5f);
  MeshLoadOptions flip;
  // The edges (0, 1, 0) and (1, 0, 0) have the cross product (0, 0, -1). Flipping reverses the
  // winding before normals are computed, so the normal turns to +Z.
  flip.flipWinding = true;
  const auto flipped = ParseMesh(text, "tri.obj", flip);
  ASSERT_TRUE(flipped.has_value());
  EXPECT_NEAR(flipped->normals[0].z, 1.0f, 1e-5f);
}

TEST(MeshLoaderTest, BadInputNamesFileLineAndField) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"v 1 2\n", "bad.obj:1: 'v' needs 3 or 6 numbers"},
      {"v 0 0 0\nv 1 x 3\n", "bad.obj:2: field y of 'v' is not a number: 'x'"},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n", "bad.obj:4: corner 3 of 'f' refers to vertex 9"},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/4 2 3\n", "refers to uv 4"},
      {"v 0 0 0\nf 1 1\n", "bad.obj:2: 'f' needs at least 3 corners"},
      {"v 0 0 nan\n", "field z of 'v' is not a number"},
      {"\n\nbogus 1 2\n", "bad.obj:3: unknown keyword 'bogus'"},
      {"v 0 0 0\n", "bad.obj: no faces"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto mesh = ParseMesh(c.text, "bad.obj");
    ASSERT_FALSE(mesh.has_value());
    EXPECT_NE(mesh.error().find(c.expected), std::string::npos) << mesh.error();
  }
}

TEST(MeshLoaderTest, LoadsFilesAndReportsMissingOnes) {
  const std::string path = ::testing::TempDir() + "/loader_test.obj";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded.
  std::ofstream(path) << "v 0 0 0\nv 0 1 0\nv 1 0 0\nf 1 2 3\n";
  const auto mesh = LoadMesh(path);
  ASSERT_TRUE(mesh.has_value()) << mesh.error();
  EXPECT_EQ(mesh->triangleCount(), 1u);
  const auto missing = LoadMesh("/no/such/prop.obj");
  ASSERT_FALSE(missing.has_value());
  EXPECT_NE(missing.error().find("/no/such/prop.obj"), std::string::npos);
}

}  // namespace
}  // namespace bf::gfx
