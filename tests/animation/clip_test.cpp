// Keyframe sampling and the Euler convention: the maths every pose is built from.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "bf/animation/clip.h"
#include "bf/animation/euler.h"
#include "bf/animation/keyframe_track.h"

namespace bf::anim {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

struct EulerCase {
  glm::vec3 degrees;
  glm::vec3 input;
  glm::vec3 expected;
};

// Two-axis cases tell the Z-then-X-then-Y order apart from every other order.
TEST(Euler, AppliesZThenXThenY) {
  const EulerCase cases[] = {
      {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},   // pitch about right: up turns to forward
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // yaw about up: forward turns to right
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // roll about forward: right turns to up
      {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},  // X before Y
      {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},  // Z before X
      {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},  // Z before Y
  };
  for (const EulerCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "degrees " << c.degrees.x << "," << c.degrees.y << "," << c.degrees.z);
    ExpectNear(EulerDegreesToQuat(c.degrees) * c.input, c.expected);
  }
}

TEST(KeyframeTrack, InterpolatesLinearlyAndHoldsTheEnds) {
  const KeyframeTrack<glm::vec3> track({{0.5f, {0, 0, 0}}, {1.0f, {2, 4, 0}}, {2.0f, {2, 4, -6}}});
  const struct {
    float time;
    glm::vec3 expected;
  } cases[] = {
      {0.0f, {0, 0, 0}},   // before the first key
      {0.5f, {0, 0, 0}},   // on a key
      {0.75f, {1, 2, 0}},  // between the first two
      {1.5f, {2, 4, -3}},  // between the last two
      {3.0f, {2, 4, -6}},  // after the last key
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "time " << c.time);
    ExpectNear(track.Sample(c.time), c.expected);
  }
}

TEST(KeyframeTrack, StepsWhenTwoKeysShareATime) {
  const KeyframeTrack<glm::vec3> track(
      {{0.0f, {0, 0, 0}}, {1.0f, {1, 0, 0}}, {1.0f, {5, 0, 0}}, {2.0f, {5, 0, 0}}});
  ExpectNear(track.Sample(0.999f), {0.999f, 0, 0});
  ExpectNear(track.Sample(1.0f), {5, 0, 0});
}

float YawDegreesOf(const glm::quat& rotation) {
  const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
  return glm::degrees(std::atan2(forward.x, forward.z));
}

TEST(KeyframeTrack, SlerpsRotationsAtConstantRateTheShortWay) {
  const struct {
    float toYaw;
    float time;
    float expectedYaw;
  } cases[] = {
      {90.0f, 0.5f, 45.0f},
      {90.0f, 0.25f, 22.5f},  // constant angular rate, which a normalised lerp would miss
      {120.0f, 0.25f, 30.0f},
      {270.0f, 0.5f, -45.0f},  // 270 is -90: the short way round goes through -45
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "to " << c.toYaw << " at " << c.time);
    const KeyframeTrack<glm::quat> track(
        {{0.0f, EulerDegreesToQuat({0, 0, 0})}, {1.0f, EulerDegreesToQuat({0, c.toYaw, 0})}});
    const glm::quat sample = track.Sample(c.time);
    EXPECT_NEAR(YawDegreesOf(sample), c.expectedYaw, 1e-3f);
    EXPECT_NEAR(glm::length(sample), 1.0f, 1e-5f);
  }
}

TEST(Clip, SamplesOnlyTheChannelsItAnimatesAndClampsTime) {
  PartTrack arm;
  arm.path = "Body/ArmL";
  arm.rotation =
      KeyframeTrack<glm::quat>({{0.0f, glm::quat(1, 0, 0, 0)}, {1.0f, EulerDegreesToQuat({0, 90, 0})}});
  PartTrack body;
  body.path = "Body";
  body.position = KeyframeTrack<glm::vec3>({{0.0f, {0, 0, 0}}, {1.0f, {0, 1, 0}}});
  const Clip clip("Wave", 1.0f, false, {arm, body}, {});

  Pose pose({"Body", "Body/ArmL", "Body/ArmR"});
  clip.Sample(5.0f, pose);
  const PartPose* armPose = pose.Find("Body/ArmL");
  ASSERT_NE(armPose, nullptr);
  EXPECT_TRUE(armPose->Has(Channel::Rotation));
  EXPECT_FALSE(armPose->Has(Channel::Position));
  EXPECT_NEAR(YawDegreesOf(armPose->rotation), 90.0f, 1e-3f);
  ExpectNear(pose.Find("Body")->position, {0, 1, 0});
  EXPECT_EQ(pose.Find("Body/ArmR")->channels, 0);
  EXPECT_EQ(pose.Find("Body/Leg"), nullptr);
}

}  // namespace
}  // namespace bf::anim
