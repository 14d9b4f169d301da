/*
 * Saves baked meshes to bytes, loads them back and checks that nothing observable changed, then
 * damages the bytes and checks that loading refuses them. Meshes are compared by polygon count and
 * by the exact corners of a few probe paths. The damage cases depend on the byte layout described
 * by the offset constants, so a change of the file format has to be carried over to those
 * constants and to the cases.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "bf/navigation/nav_mesh.h"
#include "test_level.h"

namespace bf::nav {
namespace {

using test::ArenaMesh;

// The first three lines run across the box and so need a detour; the last stays on the island. Its
// end (33, 3) remains walkable with the 1.2 m radius used below, which shrinks the island to about
// x 26.2 to 33.8 and z -3.8 to 3.8.
const std::pair<glm::vec3, glm::vec3> kProbePaths[] = {{{-10, 0, 0}, {10, 0, 0}},
                                                       {{0, 0, -10}, {0, 0, 10}},
                                                       {{-15, 0, 12}, {14, 0, -13}},
                                                       {{30, 0, 0}, {33, 0, 3}}};

void ExpectSamePaths(const NavMesh& a, const NavMesh& b) {
  EXPECT_EQ(a.polygonCount(), b.polygonCount());
  for (const auto& [from, to] : kProbePaths) {
    const auto expected = a.FindPath(from, to);
    // Without this, two meshes that find no path at all would compare as equal.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(b.FindPath(from, to), expected);
  }
}

TEST(NavMeshIo, SaveLoadRoundTripGivesTheSamePaths) {
  const std::vector<uint8_t> bytes = ArenaMesh().Save();
  Expected<NavMesh> loaded = NavMesh::Load(bytes, "arena.navmesh");
  ASSERT_TRUE(loaded) << loaded.error();
  ExpectSamePaths(ArenaMesh(), *loaded);
  // Byte equality also covers data that the probe paths never touch.
  EXPECT_EQ(loaded->Save(), bytes) << "saving again reproduces the file";
  EXPECT_EQ(loaded->settings().agentRadius, ArenaMesh().settings().agentRadius);
}

TEST(NavMeshIo, NonDefaultSettingsSurviveTheRoundTrip) {
  const test::TriangleSoup soup = test::ArenaSoup();
  NavMeshBuildSettings settings;
  settings.agentRadius = 1.2f;
  settings.maxVertsPerPolygon = 4;
  Expected<NavMesh> mesh = NavMesh::Build(soup.vertices, soup.indices, settings);
  ASSERT_TRUE(mesh) << mesh.error();
  Expected<NavMesh> loaded = NavMesh::Load(mesh->Save());
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_EQ(loaded->settings().agentRadius, 1.2f);
  EXPECT_EQ(loaded->settings().maxVertsPerPolygon, 4);
  ExpectSamePaths(*mesh, *loaded);
}

// The second comparison runs on a mesh moved out of the copy, so both the copy and the move have
// to carry everything a query needs. The moved-from object is not used again.
TEST(NavMeshIo, CopiesAreIndependentEqualMeshes) {
  NavMesh copy = ArenaMesh();
  ExpectSamePaths(ArenaMesh(), copy);
  NavMesh moved = std::move(copy);
  ExpectSamePaths(ArenaMesh(), moved);
}

// Our header: magic, version, 13 settings, tile size, checksum; then the Detour tile.
constexpr size_t kChecksumOffset = 4 + 4 + 13 * 4 + 4;
// Adds up to 68: the checksum takes bytes 64 to 67 and the tile follows directly.
constexpr size_t kTileOffset = kChecksumOffset + 4;
// Byte 92. The vertex count is the next 4-byte integer, at 96, hence the + 4 in the cases below.
constexpr size_t kTilePolyCountOffset = kTileOffset + 6 * 4;  // after magic, version, x, y, layer, userId

// Recomputes the 32-bit FNV-1a hash over the tile bytes alone, from kTileOffset to the end, and
// writes it into the header. Damage inside the tile then gets past the checksum and reaches the
// structural checks behind it.
void RestampChecksum(std::vector<uint8_t>& bytes) {
  uint32_t hash = 2166136261u;
  for (size_t i = kTileOffset; i < bytes.size(); ++i) hash = (hash ^ bytes[i]) * 16777619u;
  std::memcpy(bytes.data() + kChecksumOffset, &hash, sizeof(hash));
}

struct Damage {
  const char* name;
  void (*apply)(std::vector<uint8_t>&);
  const char* expectedInMessage;
};

TEST(NavMeshIo, DamagedFilesFailWithTheFileAndFieldNamed) {
  // Settings start at byte 8 and take 4 bytes each, so a cut at 20 leaves three whole ones and
  // fails on the fourth, while zeroing bytes 8 to 11 clears the first.
  const Damage cases[] = {
      {"empty", [](std::vector<uint8_t>& b) { b.clear(); }, "bad magic"},
      {"wrong magic", [](std::vector<uint8_t>& b) { b[0] = 'X'; }, "bad magic"},
      {"newer version", [](std::vector<uint8_t>& b) { b[4] = 9; }, "'version' = 9"},
      {"cut in the settings", [](std::vector<uint8_t>& b) { b.resize(20); }, "'agentHeight'"},
      {"cut in the tile", [](std::vector<uint8_t>& b) { b.resize(b.size() - 10); }, "'tileSize'"},
      {"flipped tile byte", [](std::vector<uint8_t>& b) { b[b.size() / 2] ^= 0x40; }, "'checksum'"},
      {"bad settings", [](std::vector<uint8_t>& b) { std::memset(b.data() + 8, 0, 4); }, "cellSize"},
      {"tile counts lie (checksum restamped)",
       [](std::vector<uint8_t>& b) {
         b[kTilePolyCountOffset + 4] += 1;  // vertCount
         RestampChecksum(b);
       },
       "counts describe"},
      {"polygon vertex out of range (checksum restamped)",
       [](std::vector<uint8_t>& b) {
         int vertCount = 0;
         std::memcpy(&vertCount, b.data() + kTilePolyCountOffset + 4, sizeof(vertCount));
         // The first polygon sits after the 100-byte header and the vertex array.
         const size_t firstPolyVerts = kTileOffset + 100 + static_cast<size_t>(vertCount) * 12 + 4;
         // Two bytes of 0xFF make the 16-bit index 65535, beyond the vertices of this small mesh.
         b[firstPolyVerts] = 0xFF;
         b[firstPolyVerts + 1] = 0xFF;
         RestampChecksum(b);
       },
       "'verts[0]'"},
  };
  const std::vector<uint8_t> good = ArenaMesh().Save();
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = good;
    c.apply(bytes);
    Expected<NavMesh> loaded = NavMesh::Load(bytes, "levels/arena.navmesh");
    ASSERT_FALSE(loaded);
    // Searching backwards from position 0 can match only at the very start, so this tests for the
    // prefix.
    EXPECT_EQ(loaded.error().rfind("levels/arena.navmesh: ", 0), 0u) << loaded.error();
    EXPECT_NE(loaded.error().find(c.expectedInMessage), std::string::npos) << loaded.error();
  }
}

}  // namespace
}  // namespace bf::nav
