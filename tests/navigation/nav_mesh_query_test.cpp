#include <cmath>
#include <set>
#include <utility>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "bf/navigation/nav_mesh.h"
#include "test_level.h"

namespace bf::nav {
namespace {

using test::ArenaMesh;
using test::InsideBox;

float Horizontal(const glm::vec3& a, const glm::vec3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// Whether any point of the polyline, sampled every 5 cm, lies over the box grown by `margin`.
bool PathEntersBox(const std::vector<glm::vec3>& corners, float margin) {
  for (size_t i = 1; i < corners.size(); ++i) {
    const int samples = static_cast<int>(glm::distance(corners[i - 1], corners[i]) / 0.05f) + 1;
    for (int s = 0; s <= samples; ++s) {
      const float t = static_cast<float>(s) / static_cast<float>(samples);
      if (InsideBox(glm::mix(corners[i - 1], corners[i], t), margin)) return true;
    }
  }
  return false;
}

struct PathCase {
  const char* name;
  glm::vec3 start;
  glm::vec3 end;
  bool blockedByBox;  // whether the straight line crosses the box
};

TEST(NavMeshQuery, PathsGoAroundTheBoxAndEndWhereAsked) {
  const float radius = ArenaMesh().settings().agentRadius;
  const PathCase cases[] = {
      {"west to east", {-10, 0, 0}, {10, 0, 0}, true},
      {"south to north", {0, 0, -10}, {0, 0, 10}, true},
      {"diagonal", {-8, 0, -8}, {8, 0, 8}, true},
      {"slightly skewed", {-10, 0, 1}, {10, 0, -1}, true},
      {"past the box", {-10, 0, -10}, {10, 0, -10}, false},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = ArenaMesh().FindPath(c.start, c.end);
    ASSERT_GE(path.size(), 2u);
    EXPECT_LT(Horizontal(path.front(), c.start), 0.05f);
    EXPECT_LT(Horizontal(path.back(), c.end), 0.05f);
    // Kept clear of the box by about the agent radius; half of it allows for the voxel rounding.
    EXPECT_FALSE(PathEntersBox(path, 0.5f * radius));
    const float straight = Horizontal(c.start, c.end);
    if (c.blockedByBox) {
      EXPECT_GE(path.size(), 3u);
      EXPECT_GT(test::PathLength(path), straight + 0.5f);
      EXPECT_LT(test::PathLength(path), straight + 4.0f * test::kBoxHalfSize);
    } else {
      EXPECT_EQ(path.size(), 2u);
      EXPECT_NEAR(test::PathLength(path), straight, 0.05f);
    }
  }
}

TEST(NavMeshQuery, IslandIsOnTheMeshButUnreachable) {
  const NavMesh& mesh = ArenaMesh();
  const glm::vec3 onIsland{30, 0, 0};
  ASSERT_TRUE(mesh.ClosestPoint(onIsland, {0.5f, 1, 0.5f}));
  EXPECT_FALSE(mesh.FindPath(onIsland, {33, 0, 3}).empty()) << "paths on the island itself";
  EXPECT_TRUE(mesh.FindPath({0, 0, -10}, onIsland).empty());
  EXPECT_TRUE(mesh.FindPath(onIsland, {0, 0, -10}).empty());
  // Nor is the walkable top of the box reachable from the floor around it.
  ASSERT_TRUE(mesh.ClosestPoint({0, test::kBoxHeight, 0}, {0.5f, 0.5f, 0.5f}));
  EXPECT_TRUE(mesh.FindPath({-10, 0, 0}, {0, test::kBoxHeight, 0}).empty());
  EXPECT_TRUE(mesh.FindPath({-10, 0, 0}, {0, 50, 0}).empty()) << "far above everything";
}

struct SnapCase {
  const char* name;
  glm::vec3 point;
  glm::vec3 extents;
  bool found;
  glm::vec3 expected;  // when found: same height within 5 cm, horizontally within
  float horizontalTolerance;
};

TEST(NavMeshQuery, ClosestPointSnapsOntoTheSurface) {
  const float edge = test::kFloorHalfSize - ArenaMesh().settings().agentRadius;
  const SnapCase cases[] = {
      {"just above", {5, 0.5f, 7}, {1, 2, 1}, true, {5, 0, 7}, 0.01f},
      {"well above", {-12, 1.9f, 4}, {1, 2, 1}, true, {-12, 0, 4}, 0.01f},
      {"above the box top", {0, 2.5f, 0}, {1, 2, 1}, true, {0, test::kBoxHeight, 0}, 0.01f},
      // The border is eroded by the agent radius rounded to whole cells.
      {"beside the floor", {test::kFloorHalfSize + 0.5f, 0, 2}, {2, 1, 2}, true, {edge, 0, 2}, 0.35f},
      {"out of reach above", {5, 10, 7}, {1, 2, 1}, false, {}, 0},
      {"out of reach beside", {test::kFloorHalfSize + 3, 0, 2}, {1, 1, 1}, false, {}, 0},
  };
  for (const SnapCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto snapped = ArenaMesh().ClosestPoint(c.point, c.extents);
    ASSERT_EQ(snapped.has_value(), c.found);
    if (c.found) {
      EXPECT_NEAR(snapped->y, c.expected.y, 0.05f);
      EXPECT_LE(Horizontal(*snapped, c.expected), c.horizontalTolerance) << snapped->x << ", " << snapped->z;
    }
  }
}

TEST(NavMeshQuery, SamplePositionHonoursTheDistanceAsASphere) {
  const NavMesh& mesh = ArenaMesh();
  const auto near = mesh.SamplePosition({5, 0.8f, 5}, 1.0f);
  ASSERT_TRUE(near);
  EXPECT_NEAR(near->y, 0.0f, 0.1f);
  EXPECT_FALSE(mesh.SamplePosition({5, 0.8f, 5}, 0.5f));
  // Inside the search box's corner but farther than the radius from the floor's edge point.
  const float edge = test::kFloorHalfSize - mesh.settings().agentRadius;
  EXPECT_FALSE(mesh.SamplePosition({edge + 0.8f, 0.8f, 5}, 1.0f));
  EXPECT_TRUE(mesh.SamplePosition({edge + 0.5f, 0.5f, 5}, 1.0f));
}

struct RayCase {
  const char* name;
  glm::vec3 start;
  glm::vec3 end;
  bool hits;
  glm::vec3 hitPoint;  // horizontal position of the hit, within 0.35 m
  glm::vec3 normal;
};

TEST(NavMeshQuery, RaycastStopsAtTheBorder) {
  const float skin = test::kBoxHalfSize + ArenaMesh().settings().agentRadius;
  const float wall = test::kFloorHalfSize - ArenaMesh().settings().agentRadius;
  const RayCase cases[] = {
      {"into the box from the west", {-10, 0, 0}, {10, 0, 0}, true, {-skin, 0, 0}, {-1, 0, 0}},
      {"into the box from the north", {1, 0, 10}, {1, 0, -10}, true, {1, 0, skin}, {0, 0, 1}},
      {"off the floor", {10, 0, 10}, {30, 0, 10}, true, {wall, 0, 10}, {-1, 0, 0}},
      {"clear line", {-10, 0, -10}, {10, 0, -10}, false, {}, {}},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit = ArenaMesh().Raycast(c.start, c.end);
    ASSERT_EQ(hit.has_value(), c.hits);
    if (!c.hits) continue;
    EXPECT_LT(Horizontal(hit->position, c.hitPoint), 0.35f);
    EXPECT_GT(glm::dot(hit->normal, c.normal), 0.95f);
    EXPECT_NEAR(hit->distance, Horizontal(c.start, hit->position), 0.01f);
  }
}

TEST(NavMeshQuery, RandomPointAroundIsSeededReachableAndInsideTheCircle) {
  const NavMesh& mesh = ArenaMesh();
  // Centred by the box so that many draws fall on its (unreachable) top and must be redrawn.
  const glm::vec3 center{-4.5f, 0, 0};
  const float radius = 6.0f;
  auto draw = [&](uint32_t seed) {
    NavRandom random(seed);
    std::vector<glm::vec3> points;
    for (int i = 0; i < 50; ++i) {
      const auto p = mesh.RandomPointAround(center, radius, random);
      EXPECT_TRUE(p);
      if (p) points.push_back(*p);
    }
    return points;
  };
  const auto first = draw(42);
  EXPECT_EQ(first, draw(42));
  EXPECT_NE(first, draw(43));

  std::set<std::pair<float, float>> distinct;
  int eastOfCenter = 0;
  for (const glm::vec3& p : first) {
    EXPECT_LE(Horizontal(p, center), radius + 1e-3f);
    EXPECT_NEAR(p.y, 0.0f, 0.1f) << "never on the box top";
    EXPECT_FALSE(InsideBox(p));
    EXPECT_FALSE(mesh.FindPath(center, p).empty());
    distinct.insert({p.x, p.z});
    if (p.x > center.x) ++eastOfCenter;
  }
  EXPECT_EQ(distinct.size(), first.size());
  EXPECT_GT(eastOfCenter, 5) << "spread around the centre, not piled on one side";

  NavRandom random(7);
  EXPECT_FALSE(mesh.RandomPointAround({0, 40, 0}, radius, random)) << "centre off the mesh";
}

TEST(NavMeshQuery, MoveAlongSurfaceSlidesAlongBorders) {
  const NavMesh& mesh = ArenaMesh();
  const float skin = test::kBoxHalfSize + mesh.settings().agentRadius;
  // Aimed into the box's west face at a slant: the blocked part of the move becomes a slide along the
  // face, ending beside the target rather than short of the face where the line meets it.
  const auto slid = mesh.MoveAlongSurface({-4.5f, 0, 1}, {-2, 0, 1.5f});
  ASSERT_TRUE(slid);
  EXPECT_NEAR(slid->x, -skin, 0.35f);
  EXPECT_NEAR(slid->z, 1.5f, 0.05f);
  EXPECT_NEAR(slid->y, 0.0f, 0.05f);
  const auto free = mesh.MoveAlongSurface({-10, 0, -10}, {-9, 0, -9.5f});
  ASSERT_TRUE(free);
  EXPECT_LT(glm::distance(*free, glm::vec3(-9, 0, -9.5f)), 1e-3f);
  EXPECT_FALSE(mesh.MoveAlongSurface({0, 40, 0}, {1, 40, 0}));
}

}  // namespace
}  // namespace bf::nav
