#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <memory>
#include <vector>

#include "bf/physics/layer_matrix.h"
#include "bf/physics/physics_world.h"
#include "bf/physics/trigger_event.h"
#include "body_table.h"
#include "trigger_tracker.h"

namespace bf::physics::detail {

/// Contacts are made only where a simulated (dynamic) body can respond to them: pairs of static, kinematic
/// or character bodies, and pairs with a trigger, never reach the solver, and triggers are tested on their
/// own after each step.
class ResponsiveDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override {
    if (!body0->hasContactResponse() || !body1->hasContactResponse()) return false;
    if (body0->isStaticOrKinematicObject() && body1->isStaticOrKinematicObject()) return false;
    return btCollisionDispatcher::needsCollision(body0, body1);
  }
};

/// The Bullet world and everything the facade keeps next to it. Declaration order is destruction order in
/// reverse: bodies leave the world in the destructor, then the world goes before the parts it points at.
struct WorldState {
  WorldState();
  ~WorldState();
  WorldState(const WorldState&) = delete;
  WorldState& operator=(const WorldState&) = delete;

  /// Puts an enabled body's object into the Bullet world with its layer's filter.
  void AddToWorld(BodyRecord& body);
  void RemoveFromWorld(BodyRecord& body);
  /// Re-applies a body's layer filter after its layer or the matrix changed, dropping stale pairs.
  void RefreshFilter(BodyRecord& body);
  /// The id of the body that owns a Bullet object (unset for objects the world does not own).
  [[nodiscard]] BodyId IdOf(const btCollisionObject* object) const;
  /// Exits for every trigger overlap involving id, queued now so that callers hear about removals at once.
  void ForgetOverlaps(BodyId id);

  btDefaultCollisionConfiguration configuration;
  ResponsiveDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

  LayerMatrix layers;
  BodyTable bodies;
  TriggerTracker triggers;
  std::vector<TriggerEvent> pendingEvents;
  double accumulator = 0.0;
  /// Grows whenever something may have moved into a character other than by a sweep: a body added, enabled,
  /// teleported or given a layer, a character pushed out of an overlap, or a step with awake dynamic bodies.
  std::uint64_t disturbances = 0;
};

/// Bullet's filter fields are ints holding our 32-bit layer sets.
inline int FilterBits(std::uint32_t mask) {
  return static_cast<int>(mask);
}

}  // namespace bf::physics::detail
