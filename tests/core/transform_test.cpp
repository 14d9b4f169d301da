/*
 * Checks object transforms against poses worked out by hand: Euler conversion, reparenting, aiming
 * and the refusal of parent cycles. The vector checks go through ExpectNear, which compares
 * component by component within 1e-4, so rounding in the quaternion products does not fail a test.
 * Tests that need objects build a World of their own, so none depends on what another left behind.
 */
#include "bf/core/world.h"

#include <gtest/gtest.h>

namespace bf {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, EulerAnglesUseZXYOrderAndRoundTrip) {
  // Yaw 90 turns forward (+Z) to +X; pitch 90 turns forward down (-Y).
  ExpectNear(EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
  ExpectNear(EulerToQuat({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
  // The round trip compares raw degrees, so 270 and 350 must come back as themselves and not as
  // the equal turns -90 and -10.
  for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(45, 0, 350)})
    ExpectNear(QuatToEuler(EulerToQuat(e)), e);
}

TEST(Transform, ReparentingKeepsTheWorldPoseOrTheLocalOneAsAsked) {
  World world;
  GameObject& parent = world.CreateObject("p");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject& a = world.CreateObject("a");
  a.transform().SetPosition({10, 0, 5});
  // Keeping the world pose means the local scale must become 0.5 to cancel the parent's 2.
  a.transform().SetParent(&parent.transform(), true);
  ExpectNear(a.transform().position(), {10, 0, 5});
  ExpectNear(a.transform().lossyScale(), {1, 1, 1});

  GameObject& b = world.CreateObject("b");
  b.transform().SetPosition({0, 0, 1});
  b.transform().SetParent(&parent.transform(), false);
  ExpectNear(b.transform().localPosition(), {0, 0, 1});
  ExpectNear(b.transform().position(), {12, 0, 0});  // local +Z of a parent yawed 90, scaled 2
  ExpectNear(b.transform().forward(), {1, 0, 0});
  // The way back undoes each step: (12,0,0) less the parent's (10,0,0) is (2,0,0), turned back
  // (0,0,2), and divided by the scale (0,0,1).
  ExpectNear(parent.transform().InverseTransformPoint(b.transform().position()), {0, 0, 1});
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
  World world;
  GameObject& o = world.CreateObject("o");
  o.transform().SetPosition({1, 2, 3});
  o.transform().LookAt({1, 2, 10});
  ExpectNear(o.transform().forward(), {0, 0, 1});
  o.transform().LookAt({-5, 2, 3});
  ExpectNear(o.transform().forward(), {-1, 0, 0});
  ExpectNear(o.transform().up(), {0, 1, 0});
}

TEST(Transform, ParentingRefusesCycles) {
  World world;
  GameObject& a = world.CreateObject("a");
  GameObject& b = world.CreateObject("b", &a.transform());
  // b is already a's child, so this call would close a loop; both links must stay as they were.
  a.transform().SetParent(&b.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(b.transform().parent(), &a.transform());
}

}  // namespace
}  // namespace bf
