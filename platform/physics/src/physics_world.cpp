/*
 * Creates static colliders, rigid bodies, triggers and characters as Bullet objects and lets
 * callers change or read them later by id. Each add function checks its description, fills a
 * record with shape and object, and hands it to `Register`, which puts it in the body table and
 * then in the Bullet world. A bad layer or pose throws before anything is registered. Later calls
 * look the id up first and report an unknown one with false or an empty optional. The `enabled`
 * flag of a record says whether its object is in the Bullet world, and `disturbances` counts
 * changes that can invalidate what a character knows about its surroundings.
 */
#include "bf/physics/physics_world.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <fmt/format.h>
#include <cmath>
#include <stdexcept>
#include <string>

#include "bullet_convert.h"
#include "shape_factory.h"
#include "world_state.h"

namespace bf::physics {
namespace {

void RequireLayer(int layer, std::string_view owner) {
  if (!LayerMatrix::IsValidLayer(layer)) {
    throw std::invalid_argument(
        fmt::format("{}: layer must be 0..{}, got {}", owner, kLayerCount - 1, layer));
  }
}

void RequireFinite(const Pose& pose, std::string_view owner) {
  const glm::vec3& p = pose.position;
  const glm::quat& q = pose.rotation;
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
    throw std::invalid_argument(fmt::format("{}: pose.position is not finite", owner));
  }
  // The dot product is the squared length, so 1e-12 refuses quaternions shorter than about 1e-6.
  // Normalizing one of those would divide by almost zero. Longer ones need not be unit length,
  // because `NormalizedTransform` scales them.
  if (!std::isfinite(q.w) || !std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) ||
      glm::dot(q, q) < 1e-12f) {
    throw std::invalid_argument(fmt::format("{}: pose.rotation is not a finite non-zero quaternion", owner));
  }
}

bool IsFinite(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Expects a pose that has passed `RequireFinite`, since a zero rotation cannot be normalized. The
// pose is taken by value so that the caller's copy keeps its rotation.
btTransform NormalizedTransform(Pose pose) {
  pose.rotation = glm::normalize(pose.rotation);
  return detail::ToBt(pose);
}

// Gives null both for a missing record and for one whose object is not a btRigidBody. Static
// colliders, triggers and characters are plain collision objects, so the velocity and impulse
// calls below refuse them through this one null check.
btRigidBody* RigidOf(detail::BodyRecord* body) {
  return body == nullptr ? nullptr : btRigidBody::upcast(body->object.get());
}

}  // namespace

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<detail::WorldState>()) {}
PhysicsWorld::~PhysicsWorld() = default;
PhysicsWorld::PhysicsWorld(PhysicsWorld&&) noexcept = default;
PhysicsWorld& PhysicsWorld::operator=(PhysicsWorld&&) noexcept = default;

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
  state_->world.setGravity(detail::ToBt(gravity));
}

glm::vec3 PhysicsWorld::Gravity() const {
  return detail::ToGlm(state_->world.getGravity());
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  // `Set` throws on a bad layer before it changes anything, so the refresh below runs only after a
  // valid edit.
  state_->layers.Set(a, b, collide);
  // Every body is refreshed because a change to one pair of layers can affect any body on either
  // of them.
  state_->bodies.ForEach([this](BodyId, detail::BodyRecord& body) { state_->RefreshFilter(body); });
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  return state_->layers.Collides(a, b);
}

namespace {

// Registers a finished record: the object learns its slot so callbacks can map Bullet objects back to ids.
BodyId Register(detail::WorldState& state, std::unique_ptr<detail::BodyRecord> record) {
  // The reference is taken before the move, because `record` no longer owns anything afterwards.
  // Using it below relies on the record keeping its address inside the table.
  detail::BodyRecord& body = *record;
  const BodyId id = state.bodies.Insert(std::move(record));
  // The slot index must be set before the object enters the world, so that nothing can find the
  // object there while it cannot yet be mapped to an id.
  body.object->setUserIndex(static_cast<int>(id.index));
  state.AddToWorld(body);
  return id;
}

// Does the checks and fields common to static colliders, rigid bodies and triggers. The caller
// still has to create `object` before passing the record to `Register`, which dereferences it.
// Characters do not come through here, as they have a position instead of a pose and always use a
// capsule.
std::unique_ptr<detail::BodyRecord> NewRecord(BodyKind kind, const BodyCommon& common, bool allowMesh,
                                              std::string_view owner) {
  RequireLayer(common.layer, owner);
  RequireFinite(common.pose, owner);
  auto record = std::make_unique<detail::BodyRecord>();
  record->kind = kind;
  record->layer = common.layer;
  record->userValue = common.userValue;
  detail::BuiltShape built = detail::BuildShape(common.shape, allowMesh, owner);
  // The record keeps both parts of the built shape alive, since the Bullet object made later holds
  // only a raw pointer to the shape.
  record->mesh = std::move(built.mesh);
  record->shape = std::move(built.shape);
  return record;
}

}  // namespace

BodyId PhysicsWorld::AddStaticCollider(const StaticColliderDesc& desc) {
  auto record = NewRecord(BodyKind::kStatic, desc, /*allowMesh=*/true, "static collider");
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(record->shape.get());
  object->setWorldTransform(NormalizedTransform(desc.pose));
  object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
  object->setFriction(desc.friction);
  object->setRestitution(desc.restitution);
  record->object = std::move(object);
  return Register(*state_, std::move(record));
}

BodyId PhysicsWorld::AddRigidBody(const RigidBodyDesc& desc) {
  constexpr std::string_view kOwner = "rigid body";
  // The finite test comes first because NaN compares false with everything and would slip past
  // `mass <= 0`. A kinematic body skips the check, as its mass is never used.
  if (!desc.kinematic && (!std::isfinite(desc.mass) || desc.mass <= 0.0f)) {
    throw std::invalid_argument(
        fmt::format("{}: mass must be positive for a dynamic body, got {}", kOwner, desc.mass));
  }
  auto record = NewRecord(BodyKind::kRigid, desc, /*allowMesh=*/false, kOwner);
  // Bullet takes mass 0 to mean that forces and impulses cannot move the body. The inertia stays
  // zero for the same reason and is computed from the shape only for dynamic bodies.
  const float mass = desc.kinematic ? 0.0f : desc.mass;
  btVector3 inertia(0.0f, 0.0f, 0.0f);
  if (!desc.kinematic) record->shape->calculateLocalInertia(mass, inertia);
  // There is no motion state (the null argument), so the start pose has to be given through
  // `m_startWorldTransform`, and `GetPose` reads the object's own transform.
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, record->shape.get(), inertia);
  info.m_startWorldTransform = NormalizedTransform(desc.pose);
  info.m_friction = desc.friction;
  info.m_restitution = desc.restitution;
  info.m_linearDamping = desc.linearDamping;
  info.m_angularDamping = desc.angularDamping;
  auto body = std::make_unique<btRigidBody>(info);
  if (desc.kinematic) {
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Bullet derives a kinematic body's velocity from its moves only while it is awake.
    body->setActivationState(DISABLE_DEACTIVATION);
  }
  record->object = std::move(body);
  return Register(*state_, std::move(record));
}

BodyId PhysicsWorld::AddTrigger(const TriggerDesc& desc) {
  auto record = NewRecord(BodyKind::kTrigger, desc, /*allowMesh=*/false, "trigger");
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(record->shape.get());
  object->setWorldTransform(NormalizedTransform(desc.pose));
  // Without contact response the trigger is still detected as overlapping but pushes nothing away.
  // The same flag is what `QuerySees` tests to tell triggers from solid bodies.
  object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT |
                            btCollisionObject::CF_NO_CONTACT_RESPONSE);
  record->object = std::move(object);
  return Register(*state_, std::move(record));
}

BodyId PhysicsWorld::AddCharacter(const CharacterDesc& desc, glm::vec3 position, int layer,
                                  std::uint64_t userValue) {
  constexpr std::string_view kOwner = "character";
  RequireLayer(layer, kOwner);
  if (!IsFinite(position)) throw std::invalid_argument(fmt::format("{}: position is not finite", kOwner));
  if (!std::isfinite(desc.stepOffset) || desc.stepOffset < 0.0f) {
    throw std::invalid_argument(fmt::format("{}: stepOffset must be >= 0, got {}", kOwner, desc.stepOffset));
  }
  if (!std::isfinite(desc.slopeLimitDegrees) || desc.slopeLimitDegrees < 0.0f ||
      desc.slopeLimitDegrees > 90.0f) {
    throw std::invalid_argument(
        fmt::format("{}: slopeLimitDegrees must be 0..90, got {}", kOwner, desc.slopeLimitDegrees));
  }
  // The skin has to be thinner than the capsule's radius: with radius 0.5 a skin of 0.02 passes,
  // while 0.5 is refused. Zero is refused too, because the sweeps keep this gap from whatever they
  // meet.
  if (!std::isfinite(desc.skinWidth) || desc.skinWidth <= 0.0f || desc.skinWidth >= desc.radius) {
    throw std::invalid_argument(
        fmt::format("{}: skinWidth must be positive and below the radius, got {}", kOwner, desc.skinWidth));
  }
  auto record = std::make_unique<detail::BodyRecord>();
  record->kind = BodyKind::kCharacter;
  record->layer = layer;
  record->userValue = userValue;
  record->shape = detail::BuildCapsule(desc.radius, desc.height, kOwner);
  record->character = detail::CharacterState{desc};
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(record->shape.get());
  // Characters stay upright: the rotation is the identity here and is reset to it by every move
  // and teleport.
  object->setWorldTransform(btTransform(btQuaternion::getIdentity(), detail::ToBt(position)));
  // Kinematic: the simulation treats it as an immovable obstacle that only our sweeps move.
  object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  object->setActivationState(DISABLE_DEACTIVATION);
  record->object = std::move(object);
  return Register(*state_, std::move(record));
}

bool PhysicsWorld::RemoveBody(BodyId id) {
  detail::BodyRecord* body = state_->bodies.Find(id);
  if (body == nullptr) return false;
  // Overlaps are forgotten while the id still resolves. The object then has to leave the Bullet
  // world before its record is erased, because the world refers to it by raw pointer. A disabled
  // body has already left, so removing it again is skipped.
  state_->ForgetOverlaps(id);
  if (body->enabled) state_->RemoveFromWorld(*body);
  state_->bodies.Erase(id);
  return true;
}

bool PhysicsWorld::IsValid(BodyId id) const {
  return state_->bodies.Find(id) != nullptr;
}

std::optional<BodyKind> PhysicsWorld::Kind(BodyId id) const {
  const detail::BodyRecord* body = state_->bodies.Find(id);
  return body ? std::optional(body->kind) : std::nullopt;
}

std::size_t PhysicsWorld::BodyCount() const {
  return state_->bodies.Size();
}

bool PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
  detail::BodyRecord* body = state_->bodies.Find(id);
  if (body == nullptr) return false;
  // Asking for the current state succeeds without touching the world, so an object is never added
  // or removed twice.
  if (body->enabled == enabled) return true;
  if (enabled) {
    body->enabled = true;
    state_->AddToWorld(*body);
  } else {
    // Disabling keeps the record, so the id stays valid and the pose, layer and user value can
    // still be read and changed until the body is enabled again.
    state_->ForgetOverlaps(id);
    state_->RemoveFromWorld(*body);
    body->enabled = false;
  }
  return true;
}

std::optional<bool> PhysicsWorld::IsEnabled(BodyId id) const {
  const detail::BodyRecord* body = state_->bodies.Find(id);
  return body ? std::optional(body->enabled) : std::nullopt;
}

bool PhysicsWorld::SetLayer(BodyId id, int layer) {
  detail::BodyRecord* body = state_->bodies.Find(id);
  if (body == nullptr) return false;
  // The id is looked up before the layer is checked, so a removed body with layer -1 returns
  // false, while a live body with layer -1 throws.
  RequireLayer(layer, "SetLayer");
  body->layer = layer;
  state_->RefreshFilter(*body);
  return true;
}

std::optional<int> PhysicsWorld::Layer(BodyId id) const {
  const detail::BodyRecord* body = state_->bodies.Find(id);
  return body ? std::optional(body->layer) : std::nullopt;
}

bool PhysicsWorld::SetUserValue(BodyId id, std::uint64_t value) {
  detail::BodyRecord* body = state_->bodies.Find(id);
  if (body == nullptr) return false;
  body->userValue = value;
  return true;
}

std::optional<std::uint64_t> PhysicsWorld::UserValue(BodyId id) const {
  const detail::BodyRecord* body = state_->bodies.Find(id);
  return body ? std::optional(body->userValue) : std::nullopt;
}

// Teleports a body. An unknown id returns false, but a pose that is not finite throws. Characters
// take only the position, although the rotation still has to pass the check.
bool PhysicsWorld::SetPose(BodyId id, const Pose& pose) {
  detail::BodyRecord* body = state_->bodies.Find(id);
  if (body == nullptr) return false;
  RequireFinite(pose, "SetPose");
  if (body->kind == BodyKind::kCharacter) return SetCharacterPosition(id, pose.position);
  // `MoveCharacter` compares this counter with the value it stored last time. Raising it makes
  // characters test their start for overlap again, since this body may now stand inside one of
  // them.
  if (body->kind != BodyKind::kTrigger) ++state_->disturbances;  // triggers block nothing
  const btTransform transform = NormalizedTransform(pose);
  body->object->setWorldTransform(transform);
  if (btRigidBody* rigid = RigidOf(body)) {
    // A kinematic body keeps its previous interpolation transform so Bullet can derive the velocity with
    // which it pushes dynamic bodies; a dynamic body is teleported outright.
    if (!rigid->isKinematicObject()) rigid->setInterpolationWorldTransform(transform);
    // A sleeping body is not simulated, so without the wake-up a dynamic body moved into the air
    // would hang there.
    rigid->activate(true);
  }
  // The broadphase finds bodies by their bounding boxes, so the box has to follow the move at once
  // for queries and sweeps to see it. A disabled body has no box in the world to update.
  if (body->enabled) state_->world.updateSingleAabb(body->object.get());
  return true;
}

std::optional<Pose> PhysicsWorld::GetPose(BodyId id) const {
  const detail::BodyRecord* body = state_->bodies.Find(id);
  if (body == nullptr) return std::nullopt;
  return detail::ToPose(body->object->getWorldTransform());
}

bool PhysicsWorld::SetLinearVelocity(BodyId id, glm::vec3 velocity) {
  btRigidBody* rigid = RigidOf(state_->bodies.Find(id));
  // Unlike `SetPose`, a value that is not finite is reported with false instead of an exception.
  if (rigid == nullptr || !IsFinite(velocity)) return false;
  rigid->setLinearVelocity(detail::ToBt(velocity));
  // Setting a velocity does not wake a body by itself in Bullet, and a sleeping one would not
  // move.
  rigid->activate(true);
  return true;
}

std::optional<glm::vec3> PhysicsWorld::LinearVelocity(BodyId id) const {
  const btRigidBody* rigid = RigidOf(state_->bodies.Find(id));
  return rigid ? std::optional(detail::ToGlm(rigid->getLinearVelocity())) : std::nullopt;
}

bool PhysicsWorld::SetAngularVelocity(BodyId id, glm::vec3 velocity) {
  btRigidBody* rigid = RigidOf(state_->bodies.Find(id));
  if (rigid == nullptr || !IsFinite(velocity)) return false;
  rigid->setAngularVelocity(detail::ToBt(velocity));
  rigid->activate(true);
  return true;
}

std::optional<glm::vec3> PhysicsWorld::AngularVelocity(BodyId id) const {
  const btRigidBody* rigid = RigidOf(state_->bodies.Find(id));
  return rigid ? std::optional(detail::ToGlm(rigid->getAngularVelocity())) : std::nullopt;
}

bool PhysicsWorld::ApplyImpulse(BodyId id, glm::vec3 impulse) {
  btRigidBody* rigid = RigidOf(state_->bodies.Find(id));
  // Kinematic bodies are refused because their inverse mass is zero and an impulse would have no
  // effect, so returning true would mislead the caller.
  if (rigid == nullptr || rigid->isKinematicObject() || !IsFinite(impulse)) return false;
  // Acts through the centre of mass, so it adds no spin. The velocity changes by impulse divided
  // by mass: (4, 0, 0) on a body of mass 2 adds 2 along x.
  rigid->applyCentralImpulse(detail::ToBt(impulse));
  rigid->activate(true);
  return true;
}

}  // namespace bf::physics
