#include "character_mover.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <optional>
#include <vector>

#include "bullet_convert.h"
#include "capsule_box_sweep.h"

namespace bf::physics::detail {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr int kMaxSlideIterations = 4;
constexpr int kMaxDepenetrationIterations = 4;
constexpr float kMinMove = 1e-5f;
// Normals within this of horizontal count as the side of the capsule rather than its caps.
constexpr float kSideNormalY = 0.05f;
// How far past a contact the walkability probe looks for the face under a ledge's edge.
constexpr float kProbeInset = 0.01f;
constexpr float kProbeHalfLength = 0.05f;
// Contact and face normals closer than this (about 11 degrees) mean the capsule touches a face, not an edge.
constexpr float kFaceContactDot = 0.98f;
// How far the broadphase lets bounds stray from the shapes (Bullet's dynamic tree fattens them by this much),
// so candidates are taken this much wider than the move itself.
constexpr float kBroadphaseSlack = 0.05f;
// Penetrations shallower than this are left to the skin: chasing them only makes the capsule jitter.
constexpr float kPenetrationTolerance = 1e-4f;
// Bullet's convex cast stops advancing once the shapes are this close to its contact distance; the
// closed-form box sweep treats a start that close as touching, as the cast does.
constexpr double kCastStopDistance = 0.001;

btTransform At(glm::vec3 position) {
  return btTransform(btQuaternion::getIdentity(), ToBt(position));
}

bool BlocksCharacter(const btBroadphaseProxy* proxy, const btCollisionObject* self, int group, int mask) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (object == self || !object->hasContactResponse()) return false;
  return (proxy->m_collisionFilterGroup & mask) != 0 && (group & proxy->m_collisionFilterMask) != 0;
}

struct SweepHit {
  float distance = 0.0f;
  glm::vec3 normal{0.0f};  // unit, facing the capsule
  glm::vec3 point{0.0f};
  const btCollisionObject* object = nullptr;
};

glm::dvec3 ToDouble(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}

// The nearest surface the capsule runs into, ignoring surfaces it is moving away from (so a sweep that
// starts touching a wall can leave it). Boxes, the commonest level shapes, are swept in closed form;
// everything else goes through Bullet's convex cast.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  SweepCallback(const CharacterSweepContext& context, btVector3 from, btVector3 to, btVector3 direction)
      : context(context), from(from), to(to), direction(direction) {
    m_collisionFilterGroup = context.filterGroup;
    m_collisionFilterMask = context.filterMask;
    if (context.shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
      const auto& capsule = static_cast<const btCapsuleShape&>(context.shape);
      // The capsule is upright (characters never tilt) and has the same margins as in Bullet's cast.
      capsuleRadius = capsule.getRadius();
      capsuleHalfLength = capsule.getHalfHeight();
    }
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return BlocksCharacter(proxy, &context.self, context.filterGroup, context.filterMask);
  }

  // Boxes go in closed form when the cast is a capsule.
  [[nodiscard]] bool SweepsInClosedForm(const btCollisionObject& object) const {
    return capsuleRadius > 0.0 && object.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
  }

  // What Bullet's cast would report for the box, in closed form: the contact comes when the capsule's
  // segment is its radius plus the box's margin from the box's inner core (Bullet's box is that core
  // rounded by the margin), that is when the two surfaces touch.
  void SweepBox(const btCollisionObject& object) {
    const auto& box = static_cast<const btBoxShape&>(*object.getCollisionShape());
    const btTransform& pose = object.getWorldTransform();
    const btMatrix3x3& basis = pose.getBasis();
    SweptSegment segment;
    segment.center = ToDouble(pose.invXform(from));
    segment.axis = ToDouble(basis.transpose() * btVector3(0.0f, 1.0f, 0.0f));
    segment.halfLength = capsuleHalfLength;
    segment.motion = ToDouble(basis.transpose() * (to - from));
    const double margin = box.getMargin();
    const std::optional<SegmentBoxHit> hit = SweepSegmentAgainstBox(
        segment, ToDouble(box.getHalfExtentsWithoutMargin()), capsuleRadius + margin, kCastStopDistance);
    if (!hit || hit->fraction >= boxFraction) return;
    const glm::dvec3 point = hit->pointOnBox + hit->normal * margin;
    const btVector3 normal =
        basis * btVector3(static_cast<btScalar>(hit->normal.x), static_cast<btScalar>(hit->normal.y),
                          static_cast<btScalar>(hit->normal.z));
    if (normal.dot(direction) >= 0.0f) return;
    boxFraction = static_cast<btScalar>(hit->fraction);
    boxNormal = normal.normalized();
    boxPoint = pose(btVector3(static_cast<btScalar>(point.x), static_cast<btScalar>(point.y),
                              static_cast<btScalar>(point.z)));
    boxObject = &object;
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                          : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                result.m_hitNormalLocal;
    if (normal.length2() < 1e-12f || normal.dot(direction) >= 0.0f) return m_closestHitFraction;
    if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    hitNormal = normal.normalized();
    hitPoint = result.m_hitPointLocal;  // Bullet passes the hit point in world space here.
    hitObject = result.m_hitCollisionObject;
    return result.m_hitFraction;
  }

  // Takes the nearer of the closed-form box hit and Bullet's.
  void MergeBoxHit() {
    if (boxObject == nullptr || (hitObject != nullptr && boxFraction >= m_closestHitFraction)) return;
    m_closestHitFraction = boxFraction;
    hitNormal = boxNormal;
    hitPoint = boxPoint;
    hitObject = boxObject;
  }

  const CharacterSweepContext& context;
  btVector3 from;
  btVector3 to;
  btVector3 direction;
  double capsuleRadius = 0.0;  // 0: not a capsule, every shape goes through Bullet
  double capsuleHalfLength = 0.0;
  const btCollisionObject* hitObject = nullptr;
  btVector3 hitNormal{0.0f, 0.0f, 0.0f};
  btVector3 hitPoint{0.0f, 0.0f, 0.0f};
  // The nearest box hit, kept apart from Bullet's until MergeBoxHit as a cast over the broadphase would.
  btScalar boxFraction = 1.0f;
  btVector3 boxNormal{0.0f, 0.0f, 0.0f};
  btVector3 boxPoint{0.0f, 0.0f, 0.0f};
  const btCollisionObject* boxObject = nullptr;
};

// What a move may run into: every object in the broadphase near the whole move that blocks the character.
// Gathered once a move instead of walking the broadphase again for each of its sweeps.
struct CandidateCollector : btBroadphaseAabbCallback {
  explicit CandidateCollector(const CharacterSweepContext& context) : context(context) {}
  bool process(const btBroadphaseProxy* proxy) override {
    if (BlocksCharacter(proxy, &context.self, context.filterGroup, context.filterMask))
      objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
  const CharacterSweepContext& context;
  std::vector<const btCollisionObject*> objects;
};

struct RayProbe : btCollisionWorld::ClosestRayResultCallback {
  RayProbe(const CharacterSweepContext& context, const btVector3& from, const btVector3& to)
      : ClosestRayResultCallback(from, to), context(context) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return BlocksCharacter(proxy, &context.self, context.filterGroup, context.filterMask);
  }
  const CharacterSweepContext& context;
};

struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  explicit PenetrationCallback(const CharacterSweepContext& context) : context(context) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return BlocksCharacter(proxy, &context.self, context.filterGroup, context.filterMask);
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (point.getDistance() >= deepest) return 0.0f;
    deepest = point.getDistance();
    // The manifold normal points from object 1 towards object 0.
    const bool selfIsFirst = wrap0->getCollisionObject() == &context.self;
    push = ToGlm(selfIsFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB);
    return 0.0f;
  }
  const CharacterSweepContext& context;
  float deepest = -kPenetrationTolerance;
  glm::vec3 push{0.0f};
};

enum class Pass { kUp, kSide, kDown };

struct Attempt {
  glm::vec3 position{0.0f};
  float startFeetY = 0.0f;
  CollisionFlags flags;
  bool grounded = false;
  bool landedOnSteep = false;
};

class Mover {
 public:
  explicit Mover(const CharacterSweepContext& context)
      : context_(context), minWalkableNormalY_(std::cos(glm::radians(context.desc.slopeLimitDegrees))) {}

  CharacterMoveResult Move(glm::vec3 start, glm::vec3 displacement, bool wasGrounded, bool startKnownClear) {
    if (!startKnownClear)
      start = Depenetrate(start);
    else
      startedClear_ = true;
    const glm::vec3 horizontal{displacement.x, 0.0f, displacement.z};
    GatherCandidates(start, std::abs(displacement.y) + glm::length(horizontal) +
                                (wasGrounded ? context_.desc.stepOffset : 0.0f));
    if (wasGrounded && context_.desc.stepOffset > 0.0f && glm::length(horizontal) > kMinMove) {
      Attempt stepped = Run(start, displacement, context_.desc.stepOffset);
      // Stepping up only to come down on a slope too steep to stand on would let the character climb that
      // slope one step at a time, so such a move is redone without the step.
      if (!stepped.landedOnSteep) return Finish(stepped);
    }
    return Finish(Run(start, displacement, 0.0f));
  }

 private:
  CharacterMoveResult Finish(const Attempt& attempt) const {
    return {attempt.position, attempt.flags, attempt.grounded, startedClear_, pushedOut_};
  }

  Attempt Run(glm::vec3 start, glm::vec3 displacement, float lift) {
    Attempt attempt;
    attempt.position = start;
    attempt.startFeetY = start.y - context_.desc.height * 0.5f;
    const float upMove = std::max(displacement.y, 0.0f);
    const float downMove = std::max(-displacement.y, 0.0f);
    const glm::vec3 horizontal{displacement.x, 0.0f, displacement.z};

    if (upMove + lift > kMinMove) Slide(attempt, kUp * (upMove + lift), Pass::kUp);
    // A low ceiling eats into the step first: only the lift actually gained is taken back below.
    const float liftGained = std::clamp(attempt.position.y - start.y - upMove, 0.0f, lift);
    if (glm::length(horizontal) > kMinMove) Slide(attempt, horizontal, Pass::kSide);
    const float down = liftGained + downMove;
    if (down > kMinMove) Slide(attempt, -kUp * down, Pass::kDown);
    return attempt;
  }

  void Slide(Attempt& attempt, glm::vec3 move, Pass pass) {
    glm::vec3 remaining = move;
    std::optional<glm::vec3> previousPlane;
    const float skin = context_.desc.skinWidth;
    for (int i = 0; i < kMaxSlideIterations; ++i) {
      const float length = glm::length(remaining);
      if (length < kMinMove) break;
      const glm::vec3 direction = remaining / length;
      const std::optional<SweepHit> hit = Sweep(attempt.position, direction, length + skin);
      if (!hit) {
        attempt.position += remaining;
        break;
      }
      const float advance = std::clamp(hit->distance - skin, 0.0f, length);
      attempt.position += direction * advance;
      Classify(hit->normal, attempt.flags);

      glm::vec3 plane = hit->normal;
      if (pass == Pass::kDown && hit->normal.y > 0.0f) {
        if (IsStandable(*hit, attempt.position, attempt.startFeetY)) {
          attempt.grounded = true;
          break;  // standing: do not slide down gentle slopes
        }
        attempt.landedOnSteep = true;
      }
      if (pass == Pass::kSide && !IsClimbable(*hit)) {
        // A steep surface or an edge acts as a vertical wall, so pushing into it never lifts the character.
        const glm::vec3 flat{plane.x, 0.0f, plane.z};
        if (glm::length(flat) > 1e-4f) plane = glm::normalize(flat);
      }
      const glm::vec3 leftover = direction * (length - advance);
      glm::vec3 slide = leftover - glm::dot(leftover, plane) * plane;
      if (previousPlane && glm::dot(slide, *previousPlane) < 0.0f) {
        // Wedged between two planes: only the crease between them is free.
        const glm::vec3 crease = glm::cross(*previousPlane, plane);
        const float creaseLength = glm::length(crease);
        slide = creaseLength > 1e-4f ? crease * (glm::dot(leftover, crease) / (creaseLength * creaseLength))
                                     : glm::vec3(0.0f);
      }
      previousPlane = plane;
      remaining = slide;
    }
  }

  void Classify(glm::vec3 normal, CollisionFlags& flags) const {
    if (normal.y > kSideNormalY) {
      flags.below = true;
    } else if (normal.y < -kSideNormalY) {
      flags.above = true;
    } else {
      flags.sides = true;
    }
  }

  // The normal of the face of `object` at `point` (on or just inside its surface). Boxes are answered exactly
  // (Bullet rounds their edges by the collision margin, for rays too); meshes by a short ray along `along`
  // (their triangles are sharp); round shapes have no edges, so the contact normal is the face.
  std::optional<glm::vec3> FaceNormal(const btCollisionObject& object, glm::vec3 point,
                                      glm::vec3 along) const {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      const btVector3 local = object.getWorldTransform().invXform(ToBt(point));
      int axis = 0;
      float nearest = half[0] - std::abs(local[0]);
      for (int i = 1; i < 3; ++i) {
        const float gap = half[i] - std::abs(local[i]);
        if (gap < nearest) {
          nearest = gap;
          axis = i;
        }
      }
      btVector3 normal(0.0f, 0.0f, 0.0f);
      normal[axis] = local[axis] < 0.0f ? -1.0f : 1.0f;
      return ToGlm(object.getWorldTransform().getBasis() * normal);
    }
    if (!shape->isConcave()) return along;
    const btVector3 from = ToBt(point + along * kProbeHalfLength);
    const btVector3 to = ToBt(point - along * kProbeHalfLength);
    RayProbe ray(context_, from, to);
    context_.world.rayTest(from, to, ray);
    if (!ray.hasHit()) return std::nullopt;
    const glm::vec3 face = glm::normalize(ToGlm(ray.m_hitNormalWorld));
    return glm::dot(face, along) < 0.0f ? -face : face;  // meshes are two-sided
  }

  // Against a face the contact normal is the face's; against an edge or corner the capsule rounds it off into
  // something in between, which says nothing about what the character could stand on or walk up.
  bool IsFaceContact(const SweepHit& hit) const {
    const std::optional<glm::vec3> face = FaceNormal(*hit.object, hit.point, hit.normal);
    return face && glm::dot(*face, hit.normal) > kFaceContactDot;
  }

  // A surface the side pass may slide up: only a true walkable slope, never an edge.
  bool IsClimbable(const SweepHit& hit) const {
    return hit.normal.y >= minWalkableNormalY_ && IsFaceContact(hit);
  }

  // Whether the character can stand where the down pass touched. On a face, the slope decides. On an edge,
  // what counts is the face just past it and whether the edge is low enough to have been stepped onto.
  bool IsStandable(const SweepHit& hit, glm::vec3 center, float startFeetY) const {
    if (IsFaceContact(hit)) return hit.normal.y >= minWalkableNormalY_;
    if (hit.point.y > startFeetY + context_.desc.stepOffset) return false;
    glm::vec3 outward = hit.point - center;
    outward.y = 0.0f;
    if (glm::length(outward) < 1e-5f) return hit.normal.y >= minWalkableNormalY_;
    const std::optional<glm::vec3> top =
        FaceNormal(*hit.object, hit.point + glm::normalize(outward) * kProbeInset, kUp);
    return top && top->y >= minWalkableNormalY_;
  }

  // Everything within `reach` of the capsule at `start` (no pass of the move goes further, each sweep
  // adding its skin), with the broadphase's slack so that nothing a cast from inside the move would
  // consider is left out.
  void GatherCandidates(glm::vec3 start, float reach) {
    btVector3 low, high;
    context_.shape.getAabb(At(start), low, high);
    const btScalar grow = reach + context_.desc.skinWidth + kBroadphaseSlack;
    const btVector3 margin(grow, grow, grow);
    CandidateCollector collector(context_);
    context_.world.getBroadphase()->aabbTest(low - margin, high + margin, collector);
    candidates_ = std::move(collector.objects);
  }

  // What Bullet's convex sweep over the broadphase finds, over the move's candidates: those whose bounds
  // meet the cast's, boxes in closed form and the rest by Bullet's cast, stopping at a hit at the start.
  std::optional<SweepHit> Sweep(glm::vec3 from, glm::vec3 direction, float distance) const {
    const glm::vec3 to = from + direction * distance;
    SweepCallback callback(context_, ToBt(from), ToBt(to), ToBt(direction));
    const btTransform fromPose = At(from), toPose = At(to);
    btVector3 low, high, lowAtEnd, highAtEnd;
    context_.shape.getAabb(fromPose, low, high);
    context_.shape.getAabb(toPose, lowAtEnd, highAtEnd);
    low.setMin(lowAtEnd);
    high.setMax(highAtEnd);
    const btVector3 slack(kBroadphaseSlack, kBroadphaseSlack, kBroadphaseSlack);
    low -= slack;
    high += slack;
    // The cast allows no penetration (convexSweepTest's default, which the sweeps always used).
    constexpr btScalar kAllowedPenetration = 0.0f;
    for (const btCollisionObject* object : candidates_) {
      const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
      if (!TestAabbAgainstAabb2(low, high, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
      if (callback.SweepsInClosedForm(*object)) {
        callback.SweepBox(*object);
        continue;
      }
      btCollisionWorld::objectQuerySingle(&context_.shape, fromPose, toPose,
                                          const_cast<btCollisionObject*>(object), object->getCollisionShape(),
                                          object->getWorldTransform(), callback, kAllowedPenetration);
      if (callback.m_closestHitFraction == 0.0f) break;
    }
    callback.MergeBoxHit();
    if (callback.hitObject == nullptr) return std::nullopt;
    return SweepHit{callback.m_closestHitFraction * distance, ToGlm(callback.hitNormal),
                    ToGlm(callback.hitPoint), callback.hitObject};
  }

  glm::vec3 Depenetrate(glm::vec3 position) {
    for (int i = 0; i < kMaxDepenetrationIterations; ++i) {
      context_.self.setWorldTransform(At(position));
      PenetrationCallback callback(context_);
      callback.m_collisionFilterGroup = context_.filterGroup;
      callback.m_collisionFilterMask = context_.filterMask;
      context_.world.contactTest(&context_.self, callback);
      if (callback.deepest >= -kPenetrationTolerance) {
        startedClear_ = true;
        break;
      }
      position += callback.push * -callback.deepest;
      pushedOut_ = true;
    }
    return position;
  }

  const CharacterSweepContext& context_;
  std::vector<const btCollisionObject*> candidates_;
  bool startedClear_ = false;
  bool pushedOut_ = false;
  float minWalkableNormalY_;
};

}  // namespace

CharacterMoveResult MoveCapsule(const CharacterSweepContext& context, glm::vec3 start, glm::vec3 displacement,
                                bool wasGrounded, bool startKnownClear) {
  return Mover(context).Move(start, displacement, wasGrounded, startKnownClear);
}

}  // namespace bf::physics::detail
