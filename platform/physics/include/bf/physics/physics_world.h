#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "bf/physics/body_desc.h"
#include "bf/physics/body_id.h"
#include "bf/physics/character.h"
#include "bf/physics/layer_matrix.h"
#include "bf/physics/pose.h"
#include "bf/physics/ray_hit.h"
#include "bf/physics/trigger_event.h"

namespace bf::physics {

namespace detail {
struct WorldState;
}

/// What kind of body an id names.
enum class BodyKind { kStatic, kRigid, kTrigger, kCharacter };

/// Owns one physics simulation: its bodies, characters and pending trigger events. Units are metres, seconds,
/// kilograms. Every function that takes a BodyId accepts a stale one: it does nothing and returns false,
/// nullopt or an empty result. Invalid descriptions (bad sizes, bad layer, bad mesh indices) throw
/// std::invalid_argument naming the field. Not thread-safe; not copyable; movable.
class PhysicsWorld {
 public:
  /// Length of one simulation substep in seconds; Step() advances in whole substeps.
  static constexpr double kFixedStep = 1.0 / 60.0;
  /// At most this many substeps per Step() call; time beyond that is dropped rather than caught up.
  static constexpr int kMaxSubstepsPerStep = 8;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(PhysicsWorld&&) noexcept;
  PhysicsWorld& operator=(PhysicsWorld&&) noexcept;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- world settings ---------------------------------------------------------------------------------

  /// Gravity in m/s^2 for rigid bodies and SimpleMove; (0, -9.81, 0) by default.
  void SetGravity(glm::vec3 gravity);
  [[nodiscard]] glm::vec3 Gravity() const;

  /// Makes bodies on layers a and b collide or pass through each other (both ways); also decides which
  /// triggers see which bodies. Takes effect for existing bodies at once. Throws for a layer outside 0..31.
  void SetLayerCollision(int a, int b, bool collide);
  [[nodiscard]] bool LayersCollide(int a, int b) const;

  // --- bodies ---------------------------------------------------------------------------------------------

  /// Adds an immovable collider; the id stays valid until RemoveBody.
  BodyId AddStaticCollider(const StaticColliderDesc& desc);
  /// Adds a simulated (or kinematic) body; convex shapes only.
  BodyId AddRigidBody(const RigidBodyDesc& desc);
  /// Adds a trigger volume; convex shapes only. It reports overlaps and never blocks anything.
  BodyId AddTrigger(const TriggerDesc& desc);
  /// Adds a swept capsule character centred at `position` (world metres). It is moved only by MoveCharacter,
  /// SimpleMove and SetCharacterPosition; rigid bodies collide with it as with a static body.
  BodyId AddCharacter(const CharacterDesc& desc, glm::vec3 position, int layer, std::uint64_t userValue = 0);

  /// Removes a body of any kind; its id (and every copy) goes stale. Queues exit events for the triggers it
  /// was overlapping. Returns false for a stale id.
  bool RemoveBody(BodyId id);
  /// Whether id names a live body.
  [[nodiscard]] bool IsValid(BodyId id) const;
  [[nodiscard]] std::optional<BodyKind> Kind(BodyId id) const;
  /// Number of live bodies.
  [[nodiscard]] std::size_t BodyCount() const;

  /// A disabled body keeps its state but takes no part in simulation, queries or triggers; disabling queues
  /// exit events for the triggers it was overlapping.
  bool SetEnabled(BodyId id, bool enabled);
  [[nodiscard]] std::optional<bool> IsEnabled(BodyId id) const;

  bool SetLayer(BodyId id, int layer);
  [[nodiscard]] std::optional<int> Layer(BodyId id) const;
  bool SetUserValue(BodyId id, std::uint64_t value);
  [[nodiscard]] std::optional<std::uint64_t> UserValue(BodyId id) const;

  /// Teleports a body (for a character, its capsule centre and the rotation is ignored). Wakes rigid bodies.
  bool SetPose(BodyId id, const Pose& pose);
  [[nodiscard]] std::optional<Pose> GetPose(BodyId id) const;

  /// Linear velocity in m/s of a rigid body (nullopt for other kinds). Setting it wakes the body.
  bool SetLinearVelocity(BodyId id, glm::vec3 velocity);
  [[nodiscard]] std::optional<glm::vec3> LinearVelocity(BodyId id) const;
  /// Angular velocity in rad/s, world axes, of a rigid body.
  bool SetAngularVelocity(BodyId id, glm::vec3 velocity);
  [[nodiscard]] std::optional<glm::vec3> AngularVelocity(BodyId id) const;
  /// Adds impulse (N*s) at the centre of mass of a dynamic body: velocity changes by impulse / mass at once.
  bool ApplyImpulse(BodyId id, glm::vec3 impulse);

  // --- characters -----------------------------------------------------------------------------------------

  /// Moves a character by `displacement` (metres) with collide-and-slide: slides along walls, climbs ledges
  /// up to stepOffset, refuses slopes steeper than the slope limit, keeps skinWidth from surfaces. Gravity is
  /// the caller's: include it in the displacement. Returns what the capsule touched (all false if stale).
  CollisionFlags MoveCharacter(BodyId id, glm::vec3 displacement);
  /// Moves at `horizontalVelocity` (m/s; its Y is ignored) for `dt` seconds and applies the world's gravity
  /// to a fall speed the character keeps between calls (reset on landing).
  CollisionFlags SimpleMove(BodyId id, glm::vec3 horizontalVelocity, float dt);
  /// Whether the last move ended standing on walkable ground.
  [[nodiscard]] bool IsGrounded(BodyId id) const;
  /// Teleports a character's capsule centre without sweeping; clears its fall speed and grounded flag.
  bool SetCharacterPosition(BodyId id, glm::vec3 position);
  [[nodiscard]] std::optional<glm::vec3> CharacterPosition(BodyId id) const;
  [[nodiscard]] std::optional<CharacterDesc> GetCharacterDesc(BodyId id) const;

  // --- simulation and events ------------------------------------------------------------------------------

  /// Advances by dt seconds in fixed substeps of kFixedStep (the remainder carries over to the next call),
  /// then updates trigger overlaps. The same calls in the same order give the same results.
  void Step(double dt);
  /// Trigger events since the last call, oldest first: those queued by RemoveBody/SetEnabled in call order,
  /// then per Step the exits followed by the enters, each sorted by (trigger, other).
  [[nodiscard]] std::vector<TriggerEvent> TakeTriggerEvents();

  // --- queries --------------------------------------------------------------------------------------------

  /// Enabled bodies on a layer in layerMask whose shape overlaps or touches the sphere, sorted by id.
  [[nodiscard]] std::vector<BodyId> OverlapSphere(glm::vec3 center, float radius,
                                                  std::uint32_t layerMask = kAllLayers,
                                                  bool includeTriggers = false) const;
  /// The nearest hit of a ray from origin along direction (normalised here) within maxDistance metres.
  [[nodiscard]] std::optional<RayHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                              std::uint32_t layerMask = kAllLayers,
                                              bool includeTriggers = false) const;
  /// Every body the ray meets, one hit per body (its nearest), sorted by distance then id.
  [[nodiscard]] std::vector<RayHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                               std::uint32_t layerMask = kAllLayers,
                                               bool includeTriggers = false) const;

 private:
  std::unique_ptr<detail::WorldState> state_;
};

}  // namespace bf::physics
