#include "bf/physics/scene/physics_system.h"

#include "bf/base/assert.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "bf/base/log.h"
#include "bf/core/game_object.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/physics/scene/character_controller.h"
#include "bf/physics/scene/collider.h"
#include "bf/physics/scene/rigidbody.h"
#include "trigger_dispatcher.h"

namespace bf::physics {
namespace {

enum class Role { kNone, kStatic, kTrigger, kDynamic, kKinematic, kCharacter };

// Holds component ids rather than pointers, so Find resolves the system through its world on each
// call.
std::unordered_map<const World*, std::uint64_t>& Registry() {
  static std::unordered_map<const World*, std::uint64_t> systems;
  return systems;
}

// A disabled collider does not count, so when an object's first collider is switched off the next
// solid one takes over its Rigidbody.
bool IsSolid(const Collider& c) {
  return c.enabled() && !c.isTrigger && dynamic_cast<const CharacterController*>(&c) == nullptr;
}

// A Rigidbody simulates one shape: its object's first enabled solid collider. Any further solid collider
// on the object would sit inside that body and fight it, so it gets no body (kNone). `rigidbody` is the
// object's Rigidbody (or nullptr), `isCharacter` whether the collider is a CharacterController: callers
// that know them already pass them, the frame's sync asks this of every collider.
Role RoleOf(const Collider& c, const Rigidbody* rigidbody, bool isCharacter) {
  if (isCharacter) return Role::kCharacter;
  if (c.isTrigger) return Role::kTrigger;
  if (rigidbody == nullptr || !rigidbody->enabled()) return Role::kStatic;
  for (const Collider* first : c.gameObject().GetComponents<Collider>())
    if (IsSolid(*first))
      return first != &c ? Role::kNone : rigidbody->isKinematic ? Role::kKinematic : Role::kDynamic;
  return Role::kNone;
}

Role RoleOf(const Collider& c) {
  return RoleOf(c, c.gameObject().GetComponent<Rigidbody>(),
                dynamic_cast<const CharacterController*>(&c) != nullptr);
}

// Bullet's damping is the fraction of velocity lost per second; drag is a rate per second.
float DampingOf(float drag) {
  // Decay at rate drag leaves exp(-drag) of the velocity after one second: drag 0 gives 0, drag 1
  // gives about 0.63, and a negative drag counts as 0.
  return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f);
}

// A body sits at the collider's centre, not at the object's origin; WriteBack takes that offset
// off again.
Pose DerivedPose(const Collider& c) {
  return {c.WorldCenter(), c.transform().rotation()};
}

// Exact on purpose of detection: the smallest difference counts as a move, which is why WriteBack
// stores the pose as re-read from the transform.
bool SamePose(const Pose& a, const Pose& b) {
  return a.position == b.position && a.rotation == b.rotation;
}

}  // namespace

// Each record is held by a unique_ptr, so its address stays fixed while inOrder_ and unbuilt_
// refer to it.
struct PhysicsSystem::Record {
  std::uint64_t collider = 0;
  Collider* component = nullptr;  // live while attached: disabling or removing it detaches it first
  std::uint64_t object = 0;
  // Unset until the first build, and also after a build that ended in kNone or was refused.
  BodyId body;
  Role role = Role::kNone;
  bool built = false;  // made (or refused) from the data below; remade only when it changes
  ShapeKey key;
  glm::vec3 scale{1.0f};
  glm::vec3 rigidParams{0.0f};  // mass, drag, angular drag of the Rigidbody the body was made with
  Pose transformPose;           // the pose read from the transform at the last sync or write-back
  std::uint64_t poseStamp = 0;  // Transform::latestChangeStamp() when transformPose was read
};

PhysicsSystem::PhysicsSystem()
    : simulation_(std::make_unique<PhysicsWorld>()),
      dispatcher_(std::make_unique<detail::TriggerDispatcher>()) {}

PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::Find(const World& world) {
  const auto it = Registry().find(&world);
  if (it == Registry().end()) return nullptr;
  return dynamic_cast<PhysicsSystem*>(world.FindComponent(it->second));
}

// Erases the entry only if it names this component, so removing a second system does not
// unregister the one in use.
void PhysicsSystem::OnRemove() {
  const auto it = Registry().find(&gameObject().world());
  if (it != Registry().end() && it->second == id()) Registry().erase(it);
}

// Only queues the collider: its body is made by the next sync. A second Attach of the same
// collider does nothing.
void PhysicsSystem::Attach(Collider& collider) {
  if (records_.count(collider.id()) != 0) return;
  auto record = std::make_unique<Record>();
  record->collider = collider.id();
  record->component = &collider;
  record->object = collider.gameObject().id();
  // The raw pointers have to be taken before the record is moved into records_ below.
  unbuilt_.push_back(record.get());
  inOrder_.push_back(record.get());
  hangingValid_ = false;
  records_.emplace(collider.id(), std::move(record));
  order_.push_back(collider.id());
}

// The body goes first, while the record can still tell CollectEvents which object it belonged to.
// Contacts are delivered last, when all the lists agree again, because the callbacks may attach or
// detach colliders themselves.
void PhysicsSystem::Detach(Collider& collider) {
  const auto it = records_.find(collider.id());
  if (it == records_.end()) return;
  RemoveBody(*it->second);
  std::erase(unbuilt_, it->second.get());
  std::erase(inOrder_, it->second.get());
  records_.erase(it);
  hangingValid_ = false;
  std::erase(order_, collider.id());
  dispatcher_->Drain(gameObject().world());
}

void PhysicsSystem::RemoveBody(Record& record) {
  if (!record.body.IsSet()) return;
  simulation_->RemoveBody(record.body);
  // Must come before the id is cleared, since the events are matched against record.body.
  CollectEvents(&record);
  record.body = {};
}

// Turns body ids into object ids at once, so that queued contacts do not depend on bodies that may
// be gone by delivery. `removed` is the record whose body has just left the simulation, or null
// after a substep.
void PhysicsSystem::CollectEvents(const Record* removed) {
  const auto side = [&](BodyId id, std::uint64_t& object, bool& isTrigger) {
    const Record* record = nullptr;
    if (removed != nullptr && id == removed->body) {
      record = removed;
    } else if (const auto value = simulation_->UserValue(id)) {
      const auto it = records_.find(*value);
      if (it != records_.end()) record = it->second.get();
    }
    if (record == nullptr) return false;
    object = record->object;
    isTrigger = record->role == Role::kTrigger;
    return true;
  };
  for (const TriggerEvent& event : simulation_->TakeTriggerEvents()) {
    detail::TriggerContact contact;
    bool triggerIsTrigger = false;
    // An event with a side that no longer has a record is dropped whole.
    if (!side(event.trigger, contact.triggerObject, triggerIsTrigger)) continue;
    if (!side(event.other, contact.otherObject, contact.otherIsTrigger)) continue;
    contact.enter = event.kind == TriggerEventKind::kEnter;
    dispatcher_->Push(contact);
  }
}

void PhysicsSystem::Rebuild(Collider& collider, Record& record) {
  std::optional<glm::vec3> keptVelocity;
  // Read before the old body goes, so that changing the mass or scale of a falling body does not
  // stop its fall.
  if (record.role == Role::kDynamic) keptVelocity = simulation_->LinearVelocity(record.body);
  // Must precede the new role: CollectEvents reads record.role, and the old body's last events
  // have to be judged by what it was.
  RemoveBody(record);

  GameObject& object = collider.gameObject();
  const Rigidbody* rigidbody = object.GetComponent<Rigidbody>();
  record.role = RoleOf(collider);
  record.key = collider.Key();
  record.scale = collider.transform().lossyScale();
  record.rigidParams =
      rigidbody ? glm::vec3(rigidbody->mass, rigidbody->drag, rigidbody->angularDrag) : glm::vec3(0.0f);
  record.transformPose = DerivedPose(collider);
  record.poseStamp = Transform::latestChangeStamp();
  // Set before the attempt, so a refused or ignored collider is not retried, and logged again, at
  // each sync; it gets another try once its data changes.
  record.built = true;

  const Pose pose = record.transformPose;
  const int layer = object.layer();
  try {
    // What every kind of body takes from its collider.
    auto describe = [&](BodyCommon& desc) {
      desc.shape = collider.BuildShape(record.scale);
      desc.pose = pose;
      desc.layer = layer;
      // This id is the way back from a body to its collider for CollectEvents and ColliderOf.
      desc.userValue = collider.id();
    };
    switch (record.role) {
      case Role::kNone:
        log::Warning("physics: {} on '{}' is ignored: its Rigidbody simulates only the first solid collider",
                     collider.KindName(), object.name());
        return;
      case Role::kCharacter: {
        // The cast holds because RoleOf gives kCharacter only after a successful dynamic_cast to
        // this type.
        const auto& controller = static_cast<const CharacterController&>(collider);
        record.body =
            simulation_->AddCharacter(controller.Desc(record.scale), pose.position, layer, collider.id());
        break;
      }
      case Role::kTrigger: {
        TriggerDesc desc;
        describe(desc);
        record.body = simulation_->AddTrigger(desc);
        break;
      }
      case Role::kStatic: {
        StaticColliderDesc desc;
        describe(desc);
        record.body = simulation_->AddStaticCollider(desc);
        break;
      }
      case Role::kDynamic:
      case Role::kKinematic: {
        BF_ASSERT(rigidbody, "a dynamic or kinematic body without its rigidbody");
        RigidBodyDesc desc;
        describe(desc);
        desc.mass = rigidbody->mass;
        desc.kinematic = record.role == Role::kKinematic;
        desc.linearDamping = DampingOf(rigidbody->drag);
        desc.angularDamping = DampingOf(rigidbody->angularDrag);
        record.body = simulation_->AddRigidBody(desc);
        // Velocity carries over only from dynamic to dynamic; a body that turns kinematic drops
        // it.
        if (keptVelocity && record.role == Role::kDynamic)
          simulation_->SetLinearVelocity(record.body, *keptVelocity);
        break;
      }
    }
  } catch (const std::invalid_argument& error) {
    log::Error("physics: {} on '{}' has no body: {}", collider.KindName(), object.name(), error.what());
    record.body = {};
  }
}

PhysicsSystem::Record* PhysicsSystem::Sync(Collider& collider) {
  const auto it = records_.find(collider.id());
  if (it == records_.end()) return nullptr;
  Record& record = *it->second;
  const Rigidbody* rigidbody = collider.gameObject().GetComponent<Rigidbody>();
  const glm::vec3 rigidParams =
      rigidbody ? glm::vec3(rigidbody->mass, rigidbody->drag, rigidbody->angularDrag) : glm::vec3(0.0f);
  const bool rigid = record.role == Role::kDynamic || record.role == Role::kKinematic;
  // A component's class never changes, so a record built as a character stays one.
  const bool isCharacter = record.built ? record.role == Role::kCharacter
                                        : dynamic_cast<const CharacterController*>(&collider) != nullptr;
  if (!record.built || RoleOf(collider, rigidbody, isCharacter) != record.role ||
      collider.Key() != record.key || collider.transform().lossyScale() != record.scale ||
      (rigid && rigidParams != record.rigidParams)) {
    Rebuild(collider, record);
    return &record;
  }
  if (!record.body.IsSet()) return &record;

  const int layer = collider.gameObject().layer();
  if (simulation_->Layer(record.body) != layer) {
    try {
      simulation_->SetLayer(record.body, layer);
    } catch (const std::invalid_argument& error) {
      log::Error("physics: {} on '{}': {}", collider.KindName(), collider.gameObject().name(), error.what());
    }
  }
  // Whoever moved the transform since the last sync (game code, an animation, a kinematic body's owner)
  // moves the body there; for a simulated body that is a teleport.
  // A character stays upright whatever its object's facing, so only its position counts (and setting it
  // would forget its fall speed and grounded flag).
  if (collider.transform().worldChangeStamp() <= record.poseStamp) return &record;
  const Pose pose = DerivedPose(collider);
  record.poseStamp = Transform::latestChangeStamp();
  const bool moved = record.role == Role::kCharacter ? pose.position != record.transformPose.position
                                                     : !SamePose(pose, record.transformPose);
  if (moved) {
    try {
      simulation_->SetPose(record.body, pose);
    } catch (const std::invalid_argument& error) {
      log::Error("physics: {} on '{}': {}", collider.KindName(), collider.gameObject().name(), error.what());
    }
    record.transformPose = pose;
  }
  return &record;
}

void PhysicsSystem::SyncBodies() {
  // Syncing attaches and detaches nothing, and an attached record's component is live.
  for (Record* record : inOrder_) Sync(*record->component);
  unbuilt_.clear();
  movedStamp_ = Transform::latestChangeStamp();
}

// The cheap pass between steps: it returns at once unless a collider is waiting for its body or
// some transform has changed since movedStamp_.
void PhysicsSystem::SyncMoved() {
  if (unbuilt_.empty() && Transform::latestChangeStamp() == movedStamp_) return;
  // Bodies are made in attach order, whoever asks first.
  const std::vector<Record*> fresh = std::move(unbuilt_);
  unbuilt_.clear();
  // BodyOf may have built some of these already, hence the test of built.
  for (Record* record : fresh)
    if (records_.count(record->collider) != 0 && !record->built) Sync(*record->component);
  for (Record* record : inOrder_)
    if (record->built && record->component->transform().worldChangeStamp() > record->poseStamp)
      Sync(*record->component);
  movedStamp_ = Transform::latestChangeStamp();
}

// Syncs first, which may replace the body, so an id obtained earlier can be stale after this call.
BodyId PhysicsSystem::BodyOf(Collider& collider) {
  const Record* record = Sync(collider);
  return record ? record->body : BodyId{};
}

// Does not sync: the id may be unset, or its body may lag behind the scene.
BodyId PhysicsSystem::CurrentBodyOf(const Collider& collider) const {
  const auto it = records_.find(collider.id());
  return it == records_.end() ? BodyId{} : it->second->body;
}

// Does not sync either; it goes by the roles of the last build, so before the first one the result
// is unset.
BodyId PhysicsSystem::BodyOf(const Rigidbody& rigidbody) {
  for (Collider* collider : rigidbody.gameObject().GetComponents<Collider>()) {
    const auto it = records_.find(collider->id());
    if (it == records_.end()) continue;
    const Record& record = *it->second;
    if (record.role == Role::kDynamic || record.role == Role::kKinematic) return record.body;
  }
  return {};
}

Collider* PhysicsSystem::ColliderOf(BodyId body) const {
  const auto value = simulation_->UserValue(body);
  if (!value || records_.count(*value) == 0) return nullptr;
  return dynamic_cast<Collider*>(gameObject().world().FindComponent(*value));
}

void PhysicsSystem::AcceptTransform(const Collider& collider, bool onlyChange) {
  const auto it = records_.find(collider.id());
  if (it == records_.end()) return;
  it->second->transformPose = DerivedPose(collider);
  it->second->poseStamp = Transform::latestChangeStamp();
  if (!onlyChange) return;
  // Nothing else moved since bodies were current, so only what hangs on this transform (a character's
  // trigger zones, say) needs its body moved: done now, in attach order as a sync would, instead of making
  // the next query look at every collider for the one change.
  for (Record* record : CollidersHangingOn(collider.transform()))
    if (record != it->second.get() && record->built &&
        record->component->transform().worldChangeStamp() > record->poseStamp)
      Sync(*record->component);
  movedStamp_ = Transform::latestChangeStamp();
}

bool PhysicsSystem::PosesCurrent() const {
  return unbuilt_.empty() && Transform::latestChangeStamp() == movedStamp_;
}

const std::vector<PhysicsSystem::Record*>& PhysicsSystem::CollidersHangingOn(const Transform& transform) {
  if (!hangingValid_ || hangingStamp_ != Transform::hierarchyStamp()) {
    hanging_.clear();
    for (Record* record : inOrder_)
      for (const Transform* t = &record->component->transform(); t != nullptr; t = t->parent())
        hanging_[t].push_back(record);
    hangingValid_ = true;
    hangingStamp_ = Transform::hierarchyStamp();
  }
  static const std::vector<Record*> kNone;
  const auto it = hanging_.find(&transform);
  return it != hanging_.end() ? it->second : kNone;
}

void PhysicsSystem::ApplyForces(bool firstSubstep) {
  World& world = gameObject().world();
  // With gravity -10 and mass 2, the counter impulse below is 20 times the step upwards; divided
  // by the mass that is 10 times the step, just what gravity adds.
  const glm::vec3 gravity = simulation_->Gravity();
  for (std::uint64_t id : order_) {
    // at() relies on order_ and records_ holding the same ids.
    const Record& record = *records_.at(id);
    if (!record.body.IsSet() || (record.role != Role::kDynamic && record.role != Role::kKinematic)) continue;
    GameObject* object = world.FindObject(record.object);
    Rigidbody* rigidbody = object ? object->GetComponent<Rigidbody>() : nullptr;
    if (rigidbody == nullptr) continue;
    // Pending input is used up by the first substep, so a frame with several substeps does not
    // apply it repeatedly. The velocity is set before the impulse, which therefore adds to it.
    if (firstSubstep) {
      if (record.role == Role::kDynamic) {
        if (rigidbody->pendingVelocity_)
          simulation_->SetLinearVelocity(record.body, *rigidbody->pendingVelocity_);
        if (rigidbody->pendingImpulse_ != glm::vec3(0.0f))
          simulation_->ApplyImpulse(record.body, rigidbody->pendingImpulse_);
      }
      // Cleared for kinematic bodies too, or forces gathered meanwhile would burst out once the
      // body turned dynamic.
      rigidbody->pendingVelocity_.reset();
      rigidbody->pendingImpulse_ = glm::vec3(0.0f);
    }
    // The simulation has one gravity for all; a body without it gets the opposite impulse each substep.
    if (record.role == Role::kDynamic && !rigidbody->useGravity)
      simulation_->ApplyImpulse(record.body,
                                -gravity * rigidbody->mass * static_cast<float>(PhysicsWorld::kFixedStep));
  }
}

// Only dynamic bodies drive their transforms; the other roles follow theirs.
void PhysicsSystem::WriteBack() {
  World& world = gameObject().world();
  for (std::uint64_t id : order_) {
    Record& record = *records_.at(id);
    if (record.role != Role::kDynamic || !record.body.IsSet()) continue;
    auto* collider = dynamic_cast<Collider*>(world.FindComponent(id));
    const std::optional<Pose> pose = simulation_->GetPose(record.body);
    if (collider == nullptr || !pose) continue;
    Transform& transform = collider->transform();
    // Rotation comes first because the centre offset below depends on it.
    transform.SetRotation(pose->rotation);
    // With local centre (0, 1, 0), no rotation and unit scale, a body at height 5 puts the object
    // at height 4.
    const glm::vec3 centerOffset = transform.TransformPoint(collider->LocalCenter()) - transform.position();
    transform.SetPosition(pose->position - centerOffset);
    // Re-read from the transform, so rounding on the way through it does not look like a move at
    // the next sync.
    record.transformPose = DerivedPose(*collider);
    record.poseStamp = Transform::latestChangeStamp();
  }
}

void PhysicsSystem::Step(float scaledSeconds) {
  SyncBodies();
  // A zero, negative or non-finite time adds nothing, but bodies are still synced and contacts
  // delivered.
  if (std::isfinite(scaledSeconds) && scaledSeconds > 0.0f) accumulator_ += scaledSeconds;
  // Substeps are run one Step call each, so that forces and the gravity of bodies without it are applied
  // per substep, and trigger overlaps are sampled at every substep.
  constexpr double kTolerance = 1e-9;
  int substeps = 0;
  // The tolerance lets a sum that rounding left just short of a full step still run it; the tiny
  // negative rest is reset to 0 below.
  while (accumulator_ + kTolerance >= PhysicsWorld::kFixedStep &&
         substeps < PhysicsWorld::kMaxSubstepsPerStep) {
    ApplyForces(substeps == 0);
    simulation_->Step(PhysicsWorld::kFixedStep);
    CollectEvents(nullptr);
    accumulator_ -= PhysicsWorld::kFixedStep;
    ++substeps;
  }
  // Time beyond the substep cap is dropped down to its fraction of a step: 2.5 steps left over
  // become 0.5, so a slow frame builds up no backlog.
  if (accumulator_ >= PhysicsWorld::kFixedStep)
    accumulator_ = std::fmod(accumulator_, PhysicsWorld::kFixedStep);
  if (accumulator_ < 0.0) accumulator_ = 0.0;
  if (substeps > 0) WriteBack();
  // Comes after WriteBack, so callbacks see the new transforms and may remove colliders while no
  // loop over the records is running.
  dispatcher_->Drain(gameObject().world());
}

// Returns the existing system when called again for the same world, so no second one is stepped.
PhysicsSystem& InstallPhysics(World& world) {
  if (PhysicsSystem* existing = PhysicsSystem::Find(world)) return *existing;
  GameObject& host = world.CreateObject("PhysicsSystem");
  world.MarkHiddenAndNotSaved(host);
  PhysicsSystem* system = host.AddComponent<PhysicsSystem>();
  Registry()[&world] = system->id();
  // Picks up the colliders that were already active before physics was installed.
  for (Collider* collider : world.FindObjectsOfType<Collider>())
    if (collider->isActiveAndEnabled()) system->Attach(*collider);
  // The callback goes through a Ref and tests it each time, so stepping ends quietly once the
  // system is removed.
  world.AddSystem(
      Phase::PreUpdate,
      [ref = Ref<PhysicsSystem>(system)] {
        if (PhysicsSystem* s = ref.Get()) s->Step(Time::deltaTime());
      },
      "physics");
  return *system;
}

}  // namespace bf::physics
