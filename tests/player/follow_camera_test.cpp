// The follow camera: yaw eased the short way round, the yaw offset's mapping, snapping with large
// damping, the distance behind the target.
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "player/smooth_follow.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bf::test {
namespace {

using namespace bf::game;

struct OffsetCase {
  float in, out;
};
class RotationYTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(RotationYTest, MapsAsTheCameraExpects) {
  EXPECT_FLOAT_EQ(NormaliseRotationY(GetParam().in), GetParam().out);
}

// This is not a plain wrap: 200 and 270 both go to -180, where wrapping would turn 270 into -90.
// Beyond a full turn the result is 0, and both limits of 180 stay as they are.
INSTANTIATE_TEST_SUITE_P(Offsets, RotationYTest,
                         ::testing::Values(OffsetCase{270, -180}, OffsetCase{200, -180}, OffsetCase{400, 0},
                                           OffsetCase{-400, 0}, OffsetCase{-200, 180}, OffsetCase{90, 90},
                                           OffsetCase{180, 180}, OffsetCase{-180, -180}));

class FollowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    world = std::make_unique<World>();
    target = &world->CreateObject("Target");
    GameObject& cam = world->CreateObject("Camera");
    follow = cam.AddComponent<SmoothFollow>();
    follow->target = target->ref();
    follow->distance = 10.f;
    follow->height = 5.f;
  }
  // The yaw is read from the positions, as the direction from camera to target, with 0 along +Z.
  // It lies between -180 and 180, so 350 reads as -10.
  float CameraYaw() const {
    const glm::vec3 to = target->transform().position() - follow->transform().position();
    return glm::degrees(std::atan2(to.x, to.z));
  }
  std::unique_ptr<World> world;
  GameObject* target = nullptr;
  SmoothFollow* follow = nullptr;
};

// A yaw of 90 faces +X, so behind the target means x = 3 - 10 = -7, and the height is 1 + 5 = 6.
TEST_F(FollowTest, LargeDampingSnapsBehindAndAbove) {
  follow->rotationDamping = 1000.f;
  follow->heightDamping = 1000.f;
  target->transform().SetPosition({3, 1, 4});
  target->transform().SetEulerAngles({0, 90, 0});
  world->Frame(1.f / 60.f);
  const glm::vec3 p = follow->transform().position();
  EXPECT_NEAR(p.x, 3.f - 10.f, 1e-3f);
  EXPECT_NEAR(p.z, 4.f, 1e-3f);
  EXPECT_NEAR(p.y, 6.f, 1e-3f);
  EXPECT_GT(glm::dot(follow->transform().forward(), glm::vec3(1, 0, 0)), 0.8f) << "looks at the target";
}

TEST_F(FollowTest, TurnsTheShortWayRoundThroughZero) {
  // The first frame snaps the camera to 350, which gives the eased frame below a known start.
  follow->rotationDamping = 1000.f;
  target->transform().SetEulerAngles({0, 350, 0});
  world->Frame(1.f / 60.f);
  follow->rotationDamping = 6.f;  // 10 % of the way per frame
  target->transform().SetEulerAngles({0, 10, 0});
  world->Frame(1.f / 60.f);
  EXPECT_NEAR(CameraYaw(), -8.f, 0.05f) << "from -10 two degrees towards +10, not back through 180";
}

// With the damping at zero the target's turn to 120 is ignored, yet its move is still followed:
// the camera stays on the -Z side, at z = 5 - 10.
TEST_F(FollowTest, ZeroDampingKeepsTheCompassDirection) {
  follow->rotationDamping = 1000.f;
  world->Frame(1.f / 60.f);
  follow->ThirdPerson();  // no anchors: only the damping changes
  EXPECT_FLOAT_EQ(follow->rotationDamping, 0.f);
  target->transform().SetEulerAngles({0, 120, 0});
  target->transform().SetPosition({5, 0, 5});
  world->Frame(1.f / 60.f);
  EXPECT_NEAR(CameraYaw(), 0.f, 1e-3f);
  EXPECT_NEAR(follow->transform().position().z, 5.f - 10.f, 1e-3f);
}

TEST_F(FollowTest, DistanceCanShrinkPastTheTarget) {
  follow->rotationDamping = 1000.f;
  // Forty calls take the distance from 10 to -2, which is 0.3 a call.
  for (int i = 0; i < 40; ++i) follow->DistanceChange(false);
  EXPECT_NEAR(follow->distance, -2.f, 1e-4f);
  world->Frame(1.f / 60.f);
  // The target stands at the origin facing +Z, so a negative distance puts the camera at positive
  // z.
  EXPECT_GT(follow->transform().position().z, 0.f) << "in front of the target";
}

}  // namespace
}  // namespace bf::test
