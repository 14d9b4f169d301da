#pragma once
// The per-world physics service. Once a frame (a PreUpdate system) it brings every live collider's body up
// to date with its component and transform, steps the simulation by the frame's scaled time in fixed
// substeps, writes the simulated bodies' poses back to their transforms and then calls OnTriggerEnter and
// OnTriggerExit on the components of both objects of each trigger contact. A collider that is disabled or
// removed (or whose object is deactivated) leaves the triggers it was in at once. It lives as a component
// on a hidden object that survives scene loads; find it with Find(world).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "bf/core/component.h"
#include "bf/physics/physics_world.h"

namespace bf {
class Transform;
class World;
}  // namespace bf

namespace bf::physics {

class Collider;
class Rigidbody;
namespace detail {
class TriggerDispatcher;
}

class PhysicsSystem : public Component {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  // The world's physics service, or nullptr when InstallPhysics has not run for it.
  static PhysicsSystem* Find(const World& world);

  // The simulation itself (queries, gravity, layer collisions). Valid while this component lives.
  PhysicsWorld& simulation() { return *simulation_; }
  const PhysicsWorld& simulation() const { return *simulation_; }

  // One frame: sync bodies, advance `scaledSeconds`, write poses back, dispatch trigger calls.
  void Step(float scaledSeconds);
  // Makes, remakes or moves every live collider's body to match its component and transform now.
  void SyncBodies();
  // What queries between frames need: bodies for the colliders attached since the last sync, and moves of
  // those whose transforms (or their parents') changed since. Other edits of a collider's data (its size,
  // layer or Rigidbody) reach its body at the next frame's sync. Costs nothing when nothing moved.
  void SyncMoved();
  // The body of a collider after syncing it (unset when it has none: disabled, or its data is bad).
  BodyId BodyOf(Collider& collider);
  // The body a collider has now, without syncing it first (unset when it has none).
  [[nodiscard]] BodyId CurrentBodyOf(const Collider& collider) const;
  // The simulated body of a Rigidbody (that of its object's first solid collider), or unset.
  BodyId BodyOf(const Rigidbody& rigidbody);
  // The live collider a body belongs to, or nullptr.
  Collider* ColliderOf(BodyId body) const;
  // Tells the system that a collider's transform was just moved to match its body (after a character move),
  // so the next sync does not take the change for a teleport. `onlyChange` says that bodies were current
  // before (PosesCurrent) and this move is the one transform change since: then the other colliders hanging
  // on that transform are moved with it at once, bodies are current again and the next query need not look
  // for moves.
  void AcceptTransform(const Collider& collider, bool onlyChange = false);
  // Whether every body is made and matches its transform (nothing attached or moved since the last sync).
  [[nodiscard]] bool PosesCurrent() const;

  // Collider call points.
  void Attach(Collider& collider);
  void Detach(Collider& collider);

  void OnRemove() override;

 private:
  struct Record;
  Record* Sync(Collider& collider);
  void Rebuild(Collider& collider, Record& record);
  void RemoveBody(Record& record);
  void CollectEvents(const Record* removed);
  void ApplyForces(bool firstSubstep);
  void WriteBack();

  std::unique_ptr<PhysicsWorld> simulation_;
  std::unique_ptr<detail::TriggerDispatcher> dispatcher_;
  std::unordered_map<uint64_t, std::unique_ptr<Record>> records_;  // by collider id
  std::vector<uint64_t> order_;                                    // collider ids in attach order
  std::vector<Record*> inOrder_;                                   // the records in attach order
  std::vector<Record*> unbuilt_;  // attached since the last sync, in attach order
  std::uint64_t movedStamp_ = 0;  // Transform::latestChangeStamp() at the last sync
  // The colliders hanging on each transform (on it or a descendant), in attach order, for AcceptTransform;
  // rebuilt after colliders come or go or the hierarchy changes.
  const std::vector<Record*>& CollidersHangingOn(const Transform& transform);
  std::unordered_map<const Transform*, std::vector<Record*>> hanging_;
  bool hangingValid_ = false;
  std::uint64_t hangingStamp_ = 0;  // Transform::hierarchyStamp() when hanging_ was counted
  double accumulator_ = 0.0;
};

// Creates the world's PhysicsSystem (once), picks up the colliders already live and registers its
// PreUpdate step. Returns it; it lives until the world is destroyed.
PhysicsSystem& InstallPhysics(World& world);

}  // namespace bf::physics
