// The terrain: flat where the level is played, hills and trees beyond, coloured by what it is, and
// drawn as a couple of meshes from scene data.
#include <gtest/gtest.h>

#include <algorithm>

#include "bf/core/game_object.h"
#include "bf/graphics/terrain.h"
#include "graphics_fixture.h"

namespace bf::test {
namespace {

// The land spans -100 to 100 on both axes, with a flat area of 40 by 20 around the origin. The
// path runs along x = 0 from z = -30 to the origin. The tests below pick their sample points from
// these numbers, so a change here can move a point onto different ground.
TerrainShape Shape() {
  TerrainShape s;
  s.size = {200, 200};
  s.resolution = 60;
  s.flatHalfExtents = {20, 10};
  s.ramp = 15;
  s.hillHeight = 30;  // steep enough for bare rock
  s.hillScale = 0.06f;
  s.paths = {{0, -30, 0, 0}};
  s.pathWidth = 4;
  s.distantTrees = 40;
  return s;
}

TEST(TerrainShape, FlatOverThePlayAreaRisingIntoHillsTowardsTheRim) {
  const TerrainShape s = Shape();
  // The last point is exactly on a corner of the flat area, so the limits themselves count as
  // flat.
  for (const glm::vec2 p : {glm::vec2(0, 0), glm::vec2(19.9f, 9.9f), glm::vec2(-20, -10)})
    EXPECT_EQ(s.HeightAt(p.x, p.y), 0.f) << p.x << "," << p.y;
  // Here x is just at its limit, but z is 20 past its limit of 10; leaving the flat area on one
  // axis is enough to rise.
  EXPECT_GT(s.HeightAt(20, 30), 0.f) << "just past the flat part the ground starts to rise";
  EXPECT_GT(s.HeightAt(95, 0), s.hillHeight) << "the rim stands higher than any hill, hiding the edge";
  EXPECT_EQ(s.HeightAt(33.f, 4.f), Shape().HeightAt(33.f, 4.f)) << "the same seed gives the same land";
  TerrainShape other = s;
  other.seed = 9;
  EXPECT_NE(other.HeightAt(60, 40), s.HeightAt(60, 40));
}

TEST(TerrainShape, GroundMeshFacesUpAndIsColouredByPathSlopeAndGrass) {
  const TerrainShape s = Shape();
  const gfx::MeshData ground = s.BuildGround();
  ASSERT_EQ(ground.Validate(), "");
  ASSERT_EQ(ground.colours.size(), ground.positions.size());
  // A resolution of 60 means 60 cells a side, each split into two triangles: 7200 in all.
  EXPECT_EQ(ground.triangleCount(), size_t(60 * 60 * 2));
  const gfx::Bounds b = ground.bounds();
  EXPECT_FLOAT_EQ(b.min.x, -100.f);
  EXPECT_FLOAT_EQ(b.max.z, 100.f);
  // Front faces point up: the first triangle's winding gives an upward normal.
  const glm::vec3 a = ground.positions[ground.indices[0]], c = ground.positions[ground.indices[1]],
                  d = ground.positions[ground.indices[2]];
  EXPECT_GT(glm::cross(c - a, d - a).y, 0.f);
  // The vertex nearest a point on the path is dirt; one in the open flat is grass; the steepest is rock.
  const auto nearest = [&](glm::vec2 p) {
    // A linear scan over the ground plane that ignores height; on a tie the vertex with the lower
    // index stays.
    size_t best = 0;
    for (size_t i = 1; i < ground.positions.size(); ++i)
      if (glm::distance(glm::vec2(ground.positions[i].x, ground.positions[i].z), p) <
          glm::distance(glm::vec2(ground.positions[best].x, ground.positions[best].z), p))
        best = i;
    return ground.colours[best];
  };
  const auto close = [](glm::vec4 x, glm::vec4 y) { return glm::distance(x, y) < 0.05f; };
  EXPECT_TRUE(close(nearest({0, -5}), s.dirtColor));
  // Inside the flat area but 15 units from the path's centre line, well beyond its width of 4.
  const glm::vec4 open = nearest({15, 5});
  EXPECT_FALSE(close(open, s.dirtColor));
  EXPECT_GT(open.y, open.x) << "grass is green";
  size_t steepest = 0;
  for (size_t i = 0; i < ground.normals.size(); ++i)
    if (ground.normals[i].y < ground.normals[steepest].y) steepest = i;
  // Asserted first because the rock check means nothing on gentle land. For a unit normal, a y of
  // 0.55 is a slope of about 57 degrees.
  ASSERT_LT(ground.normals[steepest].y, 0.55f) << "the hills have steep sides";
  EXPECT_TRUE(close(ground.colours[steepest], s.rockColor)) << "steep ground is bare rock";
}

TEST(TerrainShape, TreesStandOnTheHillsOutsideThePlayArea) {
  const TerrainShape s = Shape();
  const gfx::MeshData trees = s.BuildTrees();
  ASSERT_EQ(trees.Validate(), "");
  ASSERT_GT(trees.triangleCount(), 0u);
  for (const glm::vec3& p : trees.positions) {
    // Tests every vertex, so branches count as well as trunks. The kept-clear box is 22 by 12 in
    // half extents, and being outside it on one axis is enough: x = 0, z = 13 passes.
    EXPECT_FALSE(std::abs(p.x) < s.flatHalfExtents.x + 2.f && std::abs(p.z) < s.flatHalfExtents.y + 2.f)
        << "a tree at " << p.x << "," << p.z << " stands in the play area";
  }
}

using TerrainDrawTest = GraphicsTest;

TEST_F(TerrainDrawTest, SceneTerrainDrawsGroundTreesAndWaterAtItsObject) {
  GameObject& land = world->CreateObject("Land");
  land.transform().SetPosition({0, 0, 50});
  auto* terrain = land.AddComponent<Terrain>();
  terrain->shape = Shape();
  terrain->shape.water = true;
  MakeCamera("Cam", 0);
  const gfx::DrawList list = Build();
  ASSERT_EQ(list.meshes().size(), 3u);
  EXPECT_FALSE(list.meshes()[0].material.castShadows) << "the ground receives, what stands on it casts";
  EXPECT_TRUE(list.meshes()[0].material.receiveShadows);
  EXPECT_TRUE(list.meshes()[2].material.alphaBlend) << "water is see-through";
  EXPECT_FLOAT_EQ(list.meshes()[0].model[3].z, 50.f);
  // HeightAt takes a world position: z = 50 is the centre of the moved terrain, which is flat, and
  // the y of 7 has no effect. The next check, at z = 145, falls 95 units from that centre, near
  // the rim.
  EXPECT_FLOAT_EQ(terrain->HeightAt({0, 7, 50}), 0.f);
  EXPECT_GT(terrain->HeightAt({0, 0, 145}), 0.f);
}

}  // namespace
}  // namespace bf::test
