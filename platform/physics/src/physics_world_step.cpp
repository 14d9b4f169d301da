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
// touches the floor.
std::vector<detail::OverlapPair> GatherOverlaps(detail::WorldState& state) {
  std::vector<detail::OverlapPair> pairs;
  state.bodies.ForEach([&](BodyId triggerId, detail::BodyRecord& trigger) {
    if (trigger.kind != BodyKind::kTrigger || !trigger.enabled) return;
    const int group = detail::FilterBits(LayerBit(trigger.layer));
    const int mask = detail::FilterBits(state.layers.MaskOf(trigger.layer));
    const auto accept = [&state, group, mask](const btBroadphaseProxy* proxy) {
      if ((proxy->m_collisionFilterGroup & mask) == 0 || (group & proxy->m_collisionFilterMask) == 0)
        return false;
      const BodyId other = state.IdOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      const detail::BodyRecord* body = state.bodies.Find(other);
      return body != nullptr && body->kind != BodyKind::kStatic;
    };
    detail::OverlapCollector collector(trigger.object.get(), accept);
    state.world.contactTest(trigger.object.get(), collector);
    for (const btCollisionObject* other : collector.hits) pairs.emplace_back(triggerId, state.IdOf(other));
  });
  return pairs;
}

}  // namespace

void PhysicsWorld::Step(double dt) {
  if (std::isfinite(dt) && dt > 0.0) state_->accumulator += dt;
  int substeps = 0;
  while (state_->accumulator + kStepTolerance >= kFixedStep && substeps < kMaxSubstepsPerStep) {
    // maxSubSteps = 0 makes Bullet take exactly one step of the given length, with no interpolation.
    state_->world.stepSimulation(static_cast<btScalar>(kFixedStep), 0, static_cast<btScalar>(kFixedStep));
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
