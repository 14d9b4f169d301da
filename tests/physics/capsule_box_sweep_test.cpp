// The closed-form capsule-against-box sweep gives what Bullet's convex cast gives, to the cast's own
// precision, over hits, grazes, misses, starts in contact and edge and corner hits, on upright and tilted
// boxes.
#include "capsule_box_sweep.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <gtest/gtest.h>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace bf::physics::detail {
namespace {

struct Sweep {
  std::optional<double> fraction;
  glm::dvec3 normal{0.0};
  glm::dvec3 point{0.0};
};

glm::dvec3 D(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}

btVector3 B(glm::dvec3 v) {
  return {static_cast<btScalar>(v.x), static_cast<btScalar>(v.y), static_cast<btScalar>(v.z)};
}

// One box in a Bullet collision world, swept against by an upright capsule both ways. The world is made
// once and the box placed anew for each case.
class BoxScene {
 public:
  BoxScene() : world_(&dispatcher_, &broadphase_, &configuration_) {}
  ~BoxScene() {
    if (box_) world_.removeCollisionObject(&object_);
  }

  void Place(glm::dvec3 half, glm::dvec3 position, glm::dvec3 eulerDegrees) {
    if (box_) world_.removeCollisionObject(&object_);
    box_ = std::make_unique<btBoxShape>(B(half));
    const glm::dquat q(glm::radians(eulerDegrees));
    object_.setCollisionShape(box_.get());
    object_.setWorldTransform(
        btTransform(btQuaternion(static_cast<btScalar>(q.x), static_cast<btScalar>(q.y),
                                 static_cast<btScalar>(q.z), static_cast<btScalar>(q.w)),
                    B(position)));
    world_.addCollisionObject(&object_);
  }

  Sweep Bullet(const btCapsuleShape& capsule, glm::dvec3 from, glm::dvec3 motion) {
    const btTransform start(btQuaternion::getIdentity(), B(from));
    const btTransform end(btQuaternion::getIdentity(), B(from + motion));
    btCollisionWorld::ClosestConvexResultCallback callback(start.getOrigin(), end.getOrigin());
    world_.convexSweepTest(&capsule, start, end, callback);
    if (!callback.hasHit()) return {};
    return {callback.m_closestHitFraction, glm::normalize(D(callback.m_hitNormalWorld)),
            D(callback.m_hitPointWorld)};
  }

  // How far a world point lies outside the box's surface (negative inside), the box's rounded margin
  // included.
  double OutsideBy(glm::dvec3 point) const {
    const glm::dvec3 local = D(object_.getWorldTransform().invXform(B(point)));
    const glm::dvec3 core = D(box_->getHalfExtentsWithoutMargin());
    const glm::dvec3 beyond = glm::abs(local) - core;
    const double outside = glm::length(glm::max(beyond, glm::dvec3(0.0)));
    const double inside = std::min(std::max(beyond.x, std::max(beyond.y, beyond.z)), 0.0);
    return outside + inside - box_->getMargin();
  }

  // How far the capsule centred at `centre` is from touching the box (negative: overlapping).
  double Gap(const btCapsuleShape& capsule, glm::dvec3 centre) const {
    const btTransform& pose = object_.getWorldTransform();
    SweptSegment segment;
    segment.center = D(pose.invXform(B(centre)));
    segment.axis = D(pose.getBasis().transpose() * btVector3(0, 1, 0));
    segment.halfLength = capsule.getHalfHeight();
    return DistanceSegmentBox(segment, D(box_->getHalfExtentsWithoutMargin())).distance -
           capsule.getRadius() - box_->getMargin();
  }

  // The closed form with the parameters the character mover derives from the same Bullet shapes.
  Sweep ClosedForm(const btCapsuleShape& capsule, glm::dvec3 from, glm::dvec3 motion) {
    const btTransform& pose = object_.getWorldTransform();
    const btMatrix3x3 toLocal = pose.getBasis().transpose();
    SweptSegment segment;
    segment.center = D(pose.invXform(B(from)));
    segment.axis = D(toLocal * btVector3(0, 1, 0));
    segment.halfLength = capsule.getHalfHeight();
    segment.motion = D(toLocal * B(motion));
    const double margin = box_->getMargin();
    const auto hit = SweepSegmentAgainstBox(segment, D(box_->getHalfExtentsWithoutMargin()),
                                            capsule.getRadius() + margin, 0.001);
    if (!hit) return {};
    return {hit->fraction, D(pose.getBasis() * B(hit->normal)),
            D(pose(B(hit->pointOnBox + hit->normal * margin)))};
  }

 private:
  std::unique_ptr<btBoxShape> box_;
  btCollisionObject object_;
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_;
};

// Bullet's cast advances until within 1 mm of the contact distance, so it may stop short: by 1 mm along
// the normal, which along the move is more the more the move grazes the box. Near a contact on a rounded
// part (an edge, a corner, a cap) the normal turns with the distance travelled.
constexpr double kCastStop = 1.2e-3;
constexpr double kNormalTolerance = 0.03;

void ExpectAgree(BoxScene& scene, const btCapsuleShape& capsule, glm::dvec3 from, glm::dvec3 motion,
                 const std::string& name) {
  const Sweep bullet = scene.Bullet(capsule, from, motion);
  const Sweep closed = scene.ClosedForm(capsule, from, motion);
  const double moveLength = glm::length(motion);
  if (bullet.fraction.has_value() != closed.fraction.has_value()) {
    // The distance along a straight move is convex: find its least value.
    double low = 0.0, high = 1.0;
    for (int i = 0; i < 100; ++i) {
      const double a = low + (high - low) / 3.0, b = high - (high - low) / 3.0;
      if (scene.Gap(capsule, from + motion * a) < scene.Gap(capsule, from + motion * b))
        high = b;
      else
        low = a;
    }
    const double closest = scene.Gap(capsule, from + motion * low);
    // A move that passes within the cast's stopping distance of the box is a hit to Bullet and a graze that
    // touches nothing to the closed form; anything else must agree.
    if (bullet.fraction && closest > 0.0 && closest <= kCastStop) return;
  }
  ASSERT_EQ(bullet.fraction.has_value(), closed.fraction.has_value())
      << name << ": Bullet " << (bullet.fraction ? "hits" : "misses") << " at "
      << bullet.fraction.value_or(-1.0) << ", the closed form " << closed.fraction.value_or(-1.0);
  if (!bullet.fraction) return;
  const double closing = std::max(-glm::dot(closed.normal, motion / moveLength), 0.05);
  const double travelTolerance = kCastStop / closing;
  EXPECT_NEAR(*bullet.fraction * moveLength, *closed.fraction * moveLength, travelTolerance) << name;
  EXPECT_NEAR(glm::length(bullet.normal - closed.normal), 0.0,
              kNormalTolerance + travelTolerance / capsule.getRadius())
      << name << " at " << *bullet.fraction << " / " << *closed.fraction << " of a move of " << moveLength
      << ": normals (" << bullet.normal.x << ", " << bullet.normal.y << ", " << bullet.normal.z << ") and ("
      << closed.normal.x << ", " << closed.normal.y << ", " << closed.normal.z << ")";
  // Where a side of the capsule lies flat against a face or an edge the contact is a line, not a point, and
  // either answer is right; elsewhere the two must name the same point.
  const double apart = glm::length(bullet.point - closed.point);
  // A start inside the box has no contact point to speak of: only the normal to leave by.
  if (apart > 2.0 * travelTolerance && *closed.fraction > 0.0) {
    EXPECT_LT(std::abs(closed.normal.y), 0.05) << name << ": points " << apart << " apart on a cap contact";
    const glm::dvec3 centre = from + motion * *closed.fraction;
    const glm::dvec3 onAxis{
        centre.x,
        std::clamp(closed.point.y, centre.y - capsule.getHalfHeight(), centre.y + capsule.getHalfHeight()),
        centre.z};
    EXPECT_NEAR(glm::length(closed.point - onAxis), capsule.getRadius(), 1e-4)
        << name << ": the point is not on the capsule, fraction " << *closed.fraction;
    EXPECT_NEAR(scene.OutsideBy(closed.point), 0.0, 1e-4) << name << ": the point is not on the box";
  }
}

struct Case {
  const char* name;
  glm::dvec3 half;
  glm::dvec3 position;
  glm::dvec3 euler;  // degrees
  glm::dvec3 from;   // capsule centre; radius 0.4, 1.0 between the caps
  glm::dvec3 motion;
  bool hits;
};

// A 10 x 1 x 10 ground whose top is at y = 0, a 1 x 2 x 1 pillar standing on it at the origin, a low step,
// and the same blocks turned about the vertical and tilted into ramps.
const Case kCases[] = {
    {"falls onto the ground's face", {5, 0.5, 5}, {0, -0.5, 0}, {0, 0, 0}, {1, 1.2, 1}, {0, -0.5, 0}, true},
    {"falls at a slant onto the ground",
     {5, 0.5, 5},
     {0, -0.5, 0},
     {0, 0, 0},
     {1, 1.2, 1},
     {0.3, -0.5, 0.2},
     true},
    {"walks into the pillar's face", {0.5, 1, 0.5}, {0, 1, 0}, {0, 0, 0}, {-1.2, 1, 0}, {0.5, 0, 0}, true},
    {"walks into the pillar's vertical edge",
     {0.5, 1, 0.5},
     {0, 1, 0},
     {0, 0, 0},
     {-1.2, 1, -1.2},
     {0.6, 0, 0.6},
     true},
    {"grazes the pillar's edge", {0.5, 1, 0.5}, {0, 1, 0}, {0, 0, 0}, {-1.5, 1, -0.88}, {3, 0, 0}, true},
    {"passes the pillar just clear", {0.5, 1, 0.5}, {0, 1, 0}, {0, 0, 0}, {-1.5, 1, -0.95}, {3, 0, 0}, false},
    {"passes far from the pillar", {0.5, 1, 0.5}, {0, 1, 0}, {0, 0, 0}, {-3, 1, 3}, {6, 0, 0}, false},
    {"walks away from the pillar", {0.5, 1, 0.5}, {0, 1, 0}, {0, 0, 0}, {-1.2, 1, 0}, {-0.5, 0, 0}, false},
    {"stops short of the pillar", {0.5, 1, 0.5}, {0, 1, 0}, {0, 0, 0}, {-2, 1, 0}, {0.5, 0, 0}, false},
    {"rests on the ground and pushes down",
     {5, 0.5, 5},
     {0, -0.5, 0},
     {0, 0, 0},
     {1, 0.9, 1},
     {0, -0.1, 0},
     true},
    {"rests on the ground and steps up",
     {5, 0.5, 5},
     {0, -0.5, 0},
     {0, 0, 0},
     {1, 0.9, 1},
     {0, 0.1, 0},
     false},
    {"rests on the ground and walks along it",
     {5, 0.5, 5},
     {0, -0.5, 0},
     {0, 0, 0},
     {1, 0.9, 1},
     {0.1, 0, 0},
     false},
    {"starts sunk into the ground", {5, 0.5, 5}, {0, -0.5, 0}, {0, 0, 0}, {1, 0.7, 1}, {0, -0.1, 0}, true},
    {"starts with its core inside the pillar",
     {0.5, 1, 0.5},
     {0, 1, 0},
     {0, 0, 0},
     {-0.3, 1, 0},
     {0.2, 0, 0},
     true},
    {"lower cap lands on the step's edge",
     {2, 0.15, 2},
     {0, 0.15, 0},
     {0, 0, 0},
     {-2.2, 1.4, 0},
     {0.3, -0.6, 0},
     true},
    {"lower cap lands on the step's corner",
     {2, 0.15, 2},
     {0, 0.15, 0},
     {0, 0, 0},
     {-2.2, 1.4, -2.2},
     {0.25, -0.6, 0.25},
     true},
    {"walks into the step's side", {2, 0.15, 2}, {0, 0.15, 0}, {0, 0, 0}, {-2.6, 0.92, 0}, {0.5, 0, 0}, true},
    {"upper cap meets a beam's underside",
     {3, 0.2, 0.3},
     {0, 2.5, 0},
     {0, 0, 0},
     {0, 1.2, 0},
     {0, 0.8, 0},
     true},
    {"side meets a fence rail across it",
     {0.05, 0.05, 2},
     {0, 0.9, 0},
     {0, 0, 0},
     {-1, 0.9, 0},
     {1, 0, 0},
     true},
    {"turned pillar, into its face", {0.5, 1, 0.5}, {0, 1, 0}, {0, 30, 0}, {-1.3, 1, 0.2}, {0.6, 0, 0}, true},
    {"turned pillar, into its edge", {0.5, 1, 0.5}, {0, 1, 0}, {0, 45, 0}, {-1.5, 1, 0}, {0.8, 0, 0}, true},
    {"ramp, falls onto its face", {3, 0.25, 2}, {0, 0, 0}, {0, 0, 20}, {0.5, 2.0, 0}, {0, -1.0, 0}, true},
    {"ramp, walks up into its face", {3, 0.25, 2}, {0, 0, 0}, {0, 0, 20}, {-1.5, 0.72, 0}, {0.8, 0, 0}, true},
    {"ramp, side meets its lower edge",
     {3, 0.25, 2},
     {0, 0.9, 0},
     {0, 0, 20},
     {-4, 0.3, 0},
     {1.2, 0, 0},
     true},
    {"ramp, lower cap lands on its corner",
     {3, 0.25, 2},
     {0, 0, 0},
     {0, 0, 20},
     {2.9, 2.8, 2.2},
     {0, -1.5, 0},
     true},
    {"ramp, passes beside it", {3, 0.25, 2}, {0, 0, 0}, {0, 0, 20}, {-4, 0.5, 3}, {8, 0, 0}, false},
    {"tilted beam, side meets its edge",
     {0.1, 0.1, 2},
     {0, 0.9, 0},
     {30, 0, 0},
     {-1, 0.9, 0},
     {1, 0, 0},
     true},
    {"tilted block, side meets its corner",
     {0.3, 0.3, 0.3},
     {0, 0.9, 0},
     {35, 20, 10},
     {-1.2, 0.8, 0.1},
     {1, 0, 0},
     true},
};

TEST(CapsuleBoxSweepTest, AgreesWithBulletsCastOverTheCases) {
  const btCapsuleShape capsule(0.4f, 1.0f);
  BoxScene scene;
  for (const Case& c : kCases) {
    scene.Place(c.half, c.position, c.euler);
    EXPECT_EQ(scene.Bullet(capsule, c.from, c.motion).fraction.has_value(), c.hits)
        << c.name << ": the case is not what it says";
    ExpectAgree(scene, capsule, c.from, c.motion, c.name);
  }
}

// Random boxes, turns and moves around them: every way of meeting a box, including the rare ones the
// table does not name.
TEST(CapsuleBoxSweepTest, AgreesWithBulletsCastOnRandomSweeps) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_real_distribution<double> size(0.1, 2.0);
  const btCapsuleShape capsule(0.4f, 1.0f);
  BoxScene scene;
  int hits = 0;
  for (int i = 0; i < 5000; ++i) {
    const glm::dvec3 half{size(random), size(random), size(random)};
    const bool upright = i % 2 == 0;
    const glm::dvec3 euler = upright ? glm::dvec3(0, 180 * unit(random), 0)
                                     : glm::dvec3(90 * unit(random), 180 * unit(random), 90 * unit(random));
    scene.Place(half, {0, 0, 0}, euler);
    const glm::dvec3 from{3 * unit(random), 3 * unit(random), 3 * unit(random)};
    // Aim near the box so that most sweeps touch it, some only just.
    const glm::dvec3 target{unit(random), unit(random), unit(random)};
    const glm::dvec3 motion = (target * 1.5 - from) * (0.5 + 0.7 * (unit(random) + 1.0));
    hits += scene.Bullet(capsule, from, motion).fraction.has_value();
    ExpectAgree(scene, capsule, from, motion, "random sweep " + std::to_string(i));
    if (HasFailure()) return;
  }
  EXPECT_GT(hits, 600);  // the sweeps do meet the boxes
}

}  // namespace
}  // namespace bf::physics::detail
