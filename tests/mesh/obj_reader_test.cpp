/*
 * Feeds small OBJ texts to ParseObj and compares the positions, colours and triangle corners that
 * come back, or the error text when the input is refused. The result is either a mesh or a
 * message, so each test settles which one it has before reading it. ReadObjFile is tried on a real
 * temporary file and on a path that does not exist.
 */
#include "bf/mesh/obj_reader.h"

#include <gtest/gtest.h>

#include <fstream>

namespace bf::mesh {
namespace {

// Corners are equal only when all three indices agree; -1 stands for a uv or normal that the face
// did not give.
bool operator==(const ObjCorner& a, const ObjCorner& b) {
  return a.position == b.position && a.uv == b.uv && a.normal == b.normal;
}

// Rendering and physics both read their meshes through this, so what a corner refers to is checked here
// once: every index form, relative indices, and the fan of a polygon in the file's winding.
TEST(ObjReader, CornersResolveEveryIndexFormAndPolygonsFanFromTheFirstCorner) {
  // The third vertex carries a colour after its position, and the first face mixes four index
  // forms, one of them relative.
  const char* text =
      "mtllib props.mtl\n"
      "v 0 0 0\nv 0 1 0\nv 1 1 0 0.5 0.25 1\nv 1 0 0\n"
      "vt 0 0\nvt 1 1\n"
      "vn 0 0 -1\n"
      "g quad\nusemtl wood\n"
      "f 1/1/1 2//1 3/2 -1\n"
      "f 4 3 1 # a comment after a face\n";
  const auto obj = ParseObj(text, "quad.obj");
  ASSERT_TRUE(obj.has_value()) << obj.error();
  EXPECT_EQ(obj->positions.size(), 4u);
  ASSERT_EQ(obj->colours.size(), 4u) << "one colour per position";
  EXPECT_EQ(obj->colours[0], glm::vec4(1.0f)) << "white where the file gives none";
  EXPECT_EQ(obj->colours[2], glm::vec4(0.5f, 0.25f, 1.0f, 1.0f));
  EXPECT_TRUE(obj->hasColours);
  // Indices count from 1 in the text and from 0 here, so "3/2" becomes {2, 1, -1}. With four
  // vertices read, "-1" becomes 3. The four-cornered face splits into corners 1, 2, 3 and 1, 3, 4.
  const std::vector<ObjCorner> expected = {
      {0, 0, 0},   {1, -1, 0},  {2, 1, -1},   // first fan triangle
      {0, 0, 0},   {2, 1, -1},  {3, -1, -1},  // second: "-1" is the last vertex so far
      {3, -1, -1}, {2, -1, -1}, {0, -1, -1}   // the second face as written
  };
  ASSERT_EQ(obj->triangles.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_TRUE(obj->triangles[i] == expected[i]) << "corner " << i;

  const auto plain = ParseObj("v 0 0 0\nv 1 0 0\nv 0 0 1\nf 1 2 3\n", "tri.obj");
  ASSERT_TRUE(plain.has_value()) << plain.error();
  // White is filled in for missing colours, so this flag is what tells a plain file from a
  // coloured one.
  EXPECT_FALSE(plain->hasColours);
}

TEST(ObjReader, RefusesWhatNoMeshCanUseNamingFileAndLine) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // With three vertices the valid references are 1 to 3 and -1 to -3, so 0 and -4 both fail. The
  // eleven-digit index does not fit in 32 bits and must be reported, not wrapped round to some
  // other vertex.
  const Case cases[] = {
      {"v 0 0 0 1\n", "bad.obj:1: 'v' needs 3 or 6 numbers, found 4"},
      {"v 0 0 0\nv 1 0 0\nv 0 0 1\nf 1 2 0\n", "bad.obj:4: corner 3 of 'f' refers to vertex 0"},
      {"v 0 0 0\nv 1 0 0\nv 0 0 1\nf 1 2 -4\n", "bad.obj:4: corner 3 of 'f' refers to vertex -4, but only 3"},
      {"v 0 0 0\nv 1 0 0\nv 0 0 1\nf 1 2 99999999999\n", "bad.obj:4: corner 3 of 'f' is malformed"},
      {"v 0 0 0\nv 1 0 0\nv 0 0 1\nvn 0 1 0\nf 1//1 2//2 3//1\n", "refers to normal 2, but only 1"},
      {"vn 0 1\n", "bad.obj:1: 'vn' needs 3 numbers, found 2"},
      {"v 0 0 0\nv 1 0 0\nv 0 0 1\nvp 0.5\nf 1 2 3\n", "bad.obj:4: unknown keyword 'vp'"},
      {"# nothing but comments\n", "bad.obj: no faces"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto obj = ParseObj(c.text, "bad.obj");
    ASSERT_FALSE(obj.has_value());
    // A substring is enough, so a case may leave out the start or the end of the message.
    EXPECT_NE(obj.error().find(c.expected), std::string::npos) << obj.error();
  }
}

TEST(ObjReader, ReadsFilesAndNamesAMissingOne) {
  const std::string path = ::testing::TempDir() + "/obj_reader_test.obj";
  // The unnamed stream closes at the end of this statement, so the text is on disk before it is
  // read back.
  std::ofstream(path) << "v 0 0 0\nv 0 1 0\nv 1 0 0\nf 1 2 3\n";
  const auto obj = ReadObjFile(path);
  ASSERT_TRUE(obj.has_value()) << obj.error();
  EXPECT_EQ(obj->triangles.size(), 3u);
  const auto missing = ReadObjFile("/no/such/prop.obj");
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error(), "/no/such/prop.obj: cannot open mesh file");
}

}  // namespace
}  // namespace bf::mesh
