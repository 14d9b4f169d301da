#include <gtest/gtest.h>

#include <vector>

#include "scene_builders.h"

namespace bf::physics {
namespace {

using testing::BoxBody;

/// Along +X from the origin: a trigger at x = 1 (layer 0), a box at x = 2 (layer 0), a box at x = 4 (layer
/// 1), a box at x = 6 on layer 2 that is disabled. All boxes have half size 0.25.
class QueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_.SetGravity({0.0f, 0.0f, 0.0f});
    TriggerDesc zone;
    zone.shape = BoxShape{glm::vec3(0.25f)};
    zone.pose.position = {1.0f, 0.0f, 0.0f};
    trigger_ = world_.AddTrigger(zone);
    near_ = world_.AddRigidBody(BoxBody({2.0f, 0.0f, 0.0f}, 0.25f));
    far_ = world_.AddRigidBody(BoxBody({4.0f, 0.0f, 0.0f}, 0.25f, 1.0f, 1));
    disabled_ = world_.AddRigidBody(BoxBody({6.0f, 0.0f, 0.0f}, 0.25f, 1.0f, 2));
    world_.SetEnabled(disabled_, false);
  }

  PhysicsWorld world_;
  BodyId trigger_, near_, far_, disabled_;
};

struct RayCase {
  const char* name;
  std::uint32_t mask;
  bool includeTriggers;
  int expectedBody;  // index into Bodies(), or -1 for no hit
  float expectedDistance;
};

class RaycastTest : public QueryTest, public ::testing::WithParamInterface<RayCase> {
 protected:
  BodyId Expected(int index) const { return std::vector<BodyId>{trigger_, near_, far_}[index]; }
};

TEST_P(RaycastTest, NearestHitHonoursMaskAndTriggers) {
  const RayCase& c = GetParam();
  const auto hit = world_.Raycast({0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, 10.0f, c.mask, c.includeTriggers);
  if (c.expectedBody < 0) {
    EXPECT_FALSE(hit.has_value());
    return;
  }
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->body, Expected(c.expectedBody));
  EXPECT_NEAR(hit->distance, c.expectedDistance, 1e-3f);
  EXPECT_NEAR(hit->point.x, c.expectedDistance, 1e-3f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Query, RaycastTest,
                         ::testing::Values(RayCase{"AllLayersSkipsTriggers", kAllLayers, false, 1, 1.75f},
                                           RayCase{"AllLayersWithTriggers", kAllLayers, true, 0, 0.75f},
                                           RayCase{"Layer1Only", LayerBit(1), false, 2, 3.75f},
                                           RayCase{"DisabledLayer2IsInvisible", LayerBit(2), true, -1, 0.0f},
                                           RayCase{"EmptyMask", 0u, true, -1, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, RaycastStopsAtMaxDistance) {
  EXPECT_FALSE(world_.Raycast({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 1.7f).has_value());
  EXPECT_TRUE(world_.Raycast({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 1.8f).has_value());
  EXPECT_FALSE(world_.Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 10.0f).has_value()) << "zero direction";
}

TEST_F(QueryTest, RaycastAllListsEachBodyOnceByDistance) {
  const auto hits = world_.RaycastAll({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 10.0f, kAllLayers, true);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].body, trigger_);
  EXPECT_EQ(hits[1].body, near_);
  EXPECT_EQ(hits[2].body, far_);
  EXPECT_NEAR(hits[2].distance, 3.75f, 1e-3f);

  const auto solidOnly = world_.RaycastAll({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 10.0f, LayerBit(0), false);
  ASSERT_EQ(solidOnly.size(), 1u);
  EXPECT_EQ(solidOnly[0].body, near_);
}

TEST_F(QueryTest, RaycastHitsTheFloorMeshWithItsNormal) {
  const BodyId floor = testing::AddFloor(world_, -1.0f);
  const auto hit = world_.Raycast({0.0f, 2.0f, 3.0f}, {0.0f, -1.0f, 0.0f}, 10.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->body, floor);
  EXPECT_NEAR(hit->distance, 3.0f, 1e-4f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
  // From below, the two-sided mesh still reports a normal facing the ray.
  const auto fromBelow = world_.Raycast({0.0f, -3.0f, 3.0f}, {0.0f, 1.0f, 0.0f}, 10.0f);
  ASSERT_TRUE(fromBelow.has_value());
  EXPECT_NEAR(fromBelow->normal.y, -1.0f, 1e-4f);
}

struct OverlapCase {
  const char* name;
  std::uint32_t mask;
  bool includeTriggers;
  std::vector<int> expected;  // indices into {trigger, near, far}
};

class OverlapTest : public QueryTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapTest, SphereFindsSortedBodiesFilteredByMaskAndTriggers) {
  const OverlapCase& c = GetParam();
  const std::vector<BodyId> all{trigger_, near_, far_};
  std::vector<BodyId> expected;
  for (int index : c.expected) expected.push_back(all[index]);
  // Radius 3.5 around x = 3 reaches every body from x = 0.75 to x = 6.25, the disabled one included.
  EXPECT_EQ(world_.OverlapSphere({3.0f, 0.0f, 0.0f}, 3.5f, c.mask, c.includeTriggers), expected);
}

INSTANTIATE_TEST_SUITE_P(Query, OverlapTest,
                         ::testing::Values(OverlapCase{"Solids", kAllLayers, false, {1, 2}},
                                           OverlapCase{"WithTriggers", kAllLayers, true, {0, 1, 2}},
                                           OverlapCase{"Layer0WithTriggers", LayerBit(0), true, {0, 1}},
                                           OverlapCase{"Layer1", LayerBit(1), true, {2}},
                                           OverlapCase{"Layer2Disabled", LayerBit(2), true, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, OverlapSphereIsExactNotBoundingBox) {
  // The box at x = 2 spans 1.75..2.25; a sphere at x = 1.2 reaching to 1.7 misses it, one reaching 1.8 hits.
  EXPECT_TRUE(world_.OverlapSphere({1.2f, 0.0f, 0.0f}, 0.5f, LayerBit(0)).empty());
  EXPECT_EQ(world_.OverlapSphere({1.2f, 0.0f, 0.0f}, 0.6f, LayerBit(0)), std::vector<BodyId>{near_});
  // Off the box's edge: the bounding boxes overlap, the shapes do not.
  EXPECT_TRUE(world_.OverlapSphere({2.5f, 0.5f, 0.0f}, 0.3f, LayerBit(0)).empty());
}

TEST_F(QueryTest, QueriesIgnoreTheLayerCollisionMatrix) {
  // The matrix decides what collides with what; a query's own mask decides what it sees.
  for (int layer = 0; layer < kLayerCount; ++layer) world_.SetLayerCollision(1, layer, false);
  EXPECT_EQ(world_.OverlapSphere({4.0f, 0.0f, 0.0f}, 0.5f), std::vector<BodyId>{far_});
  const auto hit = world_.Raycast({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 10.0f, LayerBit(1));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->body, far_);
}

}  // namespace
}  // namespace bf::physics
