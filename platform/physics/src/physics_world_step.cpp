#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <cmath>

#include "bf/physics/physics_world.h"
#include "collision_filters.h"
#include "world_state.h"

namespace bf::physics {
namespace {

// Rounding in the accumulator must not cost a substep when the caller steps by exactly kFixedStep.
constexpr double kStepTolerance = 1e-9;

// Exact (shape, not bounding box) overlaps of every enabled trigger with the bodies its layer collides with.
// Static colliders are left out: they are level geometry and would otherwise "enter" every trigger that
// touches the floor. The candidates are the broadphase's pairs, which it keeps up to date as bodies move,
// so each trigger costs only the exact tests of what its bounding box touches.
std::vector<detail::OverlapPair> GatherOverlaps(detail::WorldState& state) {
  std::vector<detail::OverlapPair> pairs;
  const auto triggerOf = [&state](const btCollisionObject* object, BodyId& id) {
    id = state.IdOf(object);
    const detail::BodyRecord* body = state.bodies.Find(id);
    return body != nullptr && body->kind == BodyKind::kTrigger && body->enabled ? body : nullptr;
  };
  const auto test = [&](BodyId triggerId, const detail::BodyRecord& trigger, const btBroadphaseProxy* other) {
    const int group = detail::FilterBits(LayerBit(trigger.layer));
    const int mask = detail::FilterBits(state.layers.MaskOf(trigger.layer));
    if ((other->m_collisionFilterGroup & mask) == 0 || (group & other->m_collisionFilterMask) == 0) return;
    const auto* object = static_cast<const btCollisionObject*>(other->m_clientObject);
    const BodyId otherId = state.IdOf(object);
    const detail::BodyRecord* body = state.bodies.Find(otherId);
    if (body == nullptr || body->kind == BodyKind::kStatic) return;
    detail::OverlapCollector collector(trigger.object.get(), [](const btBroadphaseProxy*) { return true; });
    state.world.contactPairTest(trigger.object.get(), const_cast<btCollisionObject*>(object), collector);
    if (!collector.hits.empty()) pairs.emplace_back(triggerId, otherId);
  };
  btOverlappingPairCache* cache = state.world.getBroadphase()->getOverlappingPairCache();
  const btBroadphasePairArray& candidates = cache->getOverlappingPairArray();
  for (int i = 0; i < candidates.size(); ++i) {
    const btBroadphasePair& pair = candidates[i];
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    BodyId aId, bId;
    if (const detail::BodyRecord* trigger = triggerOf(a, aId)) test(aId, *trigger, pair.m_pProxy1);
    if (const detail::BodyRecord* trigger = triggerOf(b, bId)) test(bId, *trigger, pair.m_pProxy0);
  }
  return pairs;
}

// Whether a simulated body may have moved (into a character, among others) in the last step.
bool AnyDynamicAwake(detail::WorldState& state) {
  const btAlignedObjectArray<btRigidBody*>& bodies = state.world.getNonStaticRigidBodies();
  for (int i = 0; i < bodies.size(); ++i)
    if (!bodies[i]->isStaticOrKinematicObject() && bodies[i]->isActive()) return true;
  return false;
}

}  // namespace

void PhysicsWorld::Step(double dt) {
  if (std::isfinite(dt) && dt > 0.0) state_->accumulator += dt;
  int substeps = 0;
  while (state_->accumulator + kStepTolerance >= kFixedStep && substeps < kMaxSubstepsPerStep) {
    // maxSubSteps = 0 makes Bullet take exactly one step of the given length, with no interpolation.
    state_->world.stepSimulation(static_cast<btScalar>(kFixedStep), 0, static_cast<btScalar>(kFixedStep));
    if (AnyDynamicAwake(*state_)) ++state_->disturbances;
    state_->accumulator -= kFixedStep;
    ++substeps;
  }
  // After a long stall, drop the backlog rather than spiral into ever longer catch-up frames.
  if (state_->accumulator >= kFixedStep) state_->accumulator = std::fmod(state_->accumulator, kFixedStep);
  if (state_->accumulator < 0.0) state_->accumulator = 0.0;
  state_->triggers.Update(GatherOverlaps(*state_), state_->pendingEvents);
}

std::vector<TriggerEvent> PhysicsWorld::TakeTriggerEvents() {
  std::vector<TriggerEvent> events;
  events.swap(state_->pendingEvents);
  return events;
}

}  // namespace bf::physics
