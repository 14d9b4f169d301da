/*
 * Bakes navigation meshes from small triangle soups and checks both the accepted and the rejected
 * inputs. Successful bakes are judged mainly by the paths they yield, since the polygon layout is
 * a detail of the bake. Rejected ones must return an error whose text names the offending field or
 * element. Every test builds its own geometry and mesh, so none depends on another having run.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "bf/navigation/nav_mesh.h"
#include "test_level.h"

namespace bf::nav {
namespace {

using test::TriangleSoup;

TEST(NavMeshBuild, ArenaBakesWithDefaults) {
  const TriangleSoup soup = test::ArenaSoup();
  Expected<NavMesh> mesh = NavMesh::Build(soup.vertices, soup.indices);
  ASSERT_TRUE(mesh) << mesh.error();
  EXPECT_GT(mesh->polygonCount(), 4);
}

struct BadBuild {
  const char* name;
  TriangleSoup soup;
  NavMeshBuildSettings settings;
  // A fragment searched for anywhere in the error, so the rest of the wording may change freely.
  const char* expectedInMessage;
};

// One 10 x 10 m rectangle: 4 vertices and 6 indices. The bad cases below damage a copy of it in
// one place.
TriangleSoup Floor() {
  TriangleSoup soup;
  soup.AddFloor(-5, -5, 5, 5, 0);
  return soup;
}

// Starts from the defaults and changes one field, so a rejection can be traced to that field. The
// parameter is a plain function pointer, which only lambdas without captures convert to.
NavMeshBuildSettings With(void (*change)(NavMeshBuildSettings&)) {
  NavMeshBuildSettings s;
  change(s);
  return s;
}

TEST(NavMeshBuild, BadInputFailsWithAMessageNamingTheField) {
  TriangleSoup notTriples = Floor();
  // Leaves 5 indices, one short of two triangles.
  notTriples.indices.pop_back();
  TriangleSoup outOfRange = Floor();
  // Only vertices 0 to 3 exist; the message has to give both the position 4 and the value 99.
  outOfRange.indices[4] = 99;
  TriangleSoup notFinite = Floor();
  notFinite.vertices[2].y = std::numeric_limits<float>::quiet_NaN();
  TriangleSoup wallOnly;  // steeper than any walkable slope
  // All four corners lie in the plane z = 0, so both triangles stand upright and offer no floor.
  wallOnly.vertices = {{0, 0, 0}, {0, 5, 0}, {5, 5, 0}, {5, 0, 0}};
  wallOnly.indices = {0, 1, 2, 0, 2, 3};

  const BadBuild cases[] = {
      {"empty", {}, {}, "no triangles"},
      {"indices not triples", notTriples, {}, "multiple of 3"},
      {"index out of range", outOfRange, {}, "indices[4] = 99"},
      {"NaN vertex", notFinite, {}, "vertices[2]"},
      {"zero cell size", Floor(), With([](NavMeshBuildSettings& s) { s.cellSize = 0; }), "cellSize"},
      {"vertical walls walkable", Floor(), With([](NavMeshBuildSettings& s) { s.agentMaxSlopeDegrees = 90; }),
       "agentMaxSlopeDegrees"},
      {"seven-gons", Floor(), With([](NavMeshBuildSettings& s) { s.maxVertsPerPolygon = 7; }),
       "maxVertsPerPolygon"},
      {"agent shorter than the voxels", Floor(), With([](NavMeshBuildSettings& s) { s.agentHeight = 0.3f; }),
       "agentHeight"},
      {"nothing walkable", wallOnly, {}, "nothing is walkable"},
  };
  for (const BadBuild& c : cases) {
    SCOPED_TRACE(c.name);
    Expected<NavMesh> mesh = NavMesh::Build(c.soup.vertices, c.soup.indices, c.settings);
    ASSERT_FALSE(mesh);
    EXPECT_NE(mesh.error().find(c.expectedInMessage), std::string::npos) << mesh.error();
  }
}

TEST(NavMeshBuild, SteepRampBlocksWhileGentleRampIsWalked) {
  // A ramp from the floor up to a platform 4 m high over 4 m (45 deg) or 12 m (18 deg): only the gentle
  // one connects the platform to the floor.
  for (const float rampLength : {4.0f, 12.0f}) {
    SCOPED_TRACE(rampLength);
    TriangleSoup soup;
    soup.AddFloor(-10, -5, 0, 5, 0);
    soup.AddFloor(rampLength, -5, rampLength + 10, 5, 4);
    // Taken after both floors are in, so it is 8 and the ramp's indices refer to its own four
    // vertices. They follow the same corner order as AddFloor, which keeps the ramp facing up.
    const auto base = static_cast<uint32_t>(soup.vertices.size());
    soup.vertices.insert(soup.vertices.end(),
                         {{0, 0, -5}, {0, 0, 5}, {rampLength, 4, 5}, {rampLength, 4, -5}});
    soup.indices.insert(soup.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    NavMeshBuildSettings settings;
    settings.agentMaxSlopeDegrees = 30;
    Expected<NavMesh> mesh = NavMesh::Build(soup.vertices, soup.indices, settings);
    ASSERT_TRUE(mesh) << mesh.error();
    // A 4 m rise gives 45 degrees over 4 m and about 18.4 over 12 m, on either side of the 30
    // degree limit set above.
    const bool gentle = std::atan2(4.0f, rampLength) < 30.0f * 3.14159265f / 180.0f;
    const auto path = mesh->FindPath({-8, 0, 0}, {rampLength + 8, 4, 0});
    // One check covers both directions: the gentle ramp must give a path and the steep one must
    // give none.
    EXPECT_EQ(!path.empty(), gentle);
  }
}

TEST(NavMeshBuild, DefaultsCoverAFullSizedOutdoorLevel) {
  // 200 x 200 m with a scatter of rocks; the path from one corner to the other must exist and wind
  // between them rather than through.
  TriangleSoup soup;
  soup.AddFloor(-100, -100, 100, 100, 0);
  // Nine rocks, each 4 x 4 m and 3 m tall, centred on the diagonal from (-80, -80) to (80, 80),
  // right across the straight line between the two path ends.
  for (int i = -4; i <= 4; ++i) {
    const float x = 20.0f * static_cast<float>(i);
    soup.AddBox({x - 2, 0, x - 2}, {x + 2, 3, x + 2});
  }
  Expected<NavMesh> mesh = NavMesh::Build(soup.vertices, soup.indices);
  ASSERT_TRUE(mesh) << mesh.error();
  const auto path = mesh->FindPath({-95, 0, -95}, {95, 0, 95});
  ASSERT_GE(path.size(), 3u);
  EXPECT_NEAR(path.back().x, 95, 0.1);
  EXPECT_NEAR(path.back().z, 95, 0.1);
  for (const glm::vec3& corner : path) {
    // Rocks sit at multiples of 20 with x equal to z, so one rounded value serves both axes. A
    // corner at x = 38.5 rounds to the rock at 40 and is inside it if z is also within 2 m of 40.
    const float nearestRock = 20.0f * std::round(corner.x / 20.0f);
    const bool inRock = std::abs(corner.x - nearestRock) < 2 && std::abs(corner.z - nearestRock) < 2;
    EXPECT_FALSE(inRock) << corner.x << ", " << corner.z;
  }
}

}  // namespace
}  // namespace bf::nav
