/*
 * Mostly looks up one engine component on the given object and forwards the call, afresh each
 * time; the only reference kept between calls is the stick, and the caller owns it. Some functions
 * do more: SteerTo turns and walks an object, ReplaceTree swaps and starts a behaviour tree, and
 * OverlapSphere and ClearDistance turn physics queries into game answers. Movement calls cover a
 * single frame, so a walk needs one call per frame.
 */
#include "world/scene_bridge.h"

#include "bf/animation/scene/animator.h"
#include "bf/base/log.h"
#include "bf/behaviour/scene/behavior_tree.h"
#include "bf/core/layers.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/graphics/camera.h"
#include "bf/graphics/mesh_renderer.h"
#include "bf/graphics/particle_system.h"
#include "bf/physics/scene/character_controller.h"
#include "bf/physics/scene/collider.h"
#include "bf/physics/scene/physics.h"
#include "world/see_through_volume.h"

#include <glm/gtx/norm.hpp>

#include <algorithm>

namespace bf::game::scene {
namespace {
physics::CharacterController* Capsule(const GameObject& o) {
  return o.GetComponent<physics::CharacterController>();
}
Animator* AnimatorOf(const GameObject& o) {
  return o.GetComponent<Animator>();
}
}  // namespace

void SimpleMove(GameObject& object, const glm::vec3& velocity) {
  if (auto* c = Capsule(object)) c->SimpleMove(velocity);
}

void MoveBy(GameObject& object, const glm::vec3& displacement) {
  if (auto* c = Capsule(object)) c->Move(displacement);
}

bool IsGrounded(const GameObject& object) {
  const auto* c = Capsule(object);
  // An object without a capsule counts as not grounded.
  return c && c->isGrounded();
}

std::vector<GameObject*> OverlapSphere(World&, const glm::vec3& centre, float radius, int layerMask) {
  // One entry per object: a body made of several colliders is still one character to hit.
  std::vector<GameObject*> out;
  // The cast keeps the bits, so a mask of -1 means all 32 layers.
  for (physics::Collider* c : physics::Physics::OverlapSphere(
           centre, radius, static_cast<std::uint32_t>(layerMask), physics::QueryTriggers::kIgnore)) {
    GameObject* o = &c->gameObject();
    // An object already queued for removal must not be hit again.
    if (o->pendingRemoval()) continue;
    if (std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
  }
  return out;
}

void SetFloat(GameObject& o, std::string_view p, float v) {
  if (auto* a = AnimatorOf(o)) a->SetFloat(p, v);
}
void SetInteger(GameObject& o, std::string_view p, int v) {
  if (auto* a = AnimatorOf(o)) a->SetInteger(p, v);
}
void SetBool(GameObject& o, std::string_view p, bool v) {
  if (auto* a = AnimatorOf(o)) a->SetBool(p, v);
}
void SetTrigger(GameObject& o, std::string_view p) {
  if (auto* a = AnimatorOf(o)) a->SetTrigger(p);
}
void ResetTrigger(GameObject& o, std::string_view p) {
  if (auto* a = AnimatorOf(o)) a->ResetTrigger(p);
}
bool HasAnimator(const GameObject& o) {
  return AnimatorOf(o) != nullptr;
}
Transform* HeadBone(GameObject& o) {
  auto* a = AnimatorOf(o);
  return a ? a->GetBoneTransform(anim::HumanBone::Head) : nullptr;
}

void RemoveTree(GameObject& object) {
  if (auto* tree = object.GetComponent<BehaviorTree>()) object.world().Remove(*tree);
}

bool ReplaceTree(GameObject& object, const AssetPath& asset) {
  auto* tree = object.GetComponent<BehaviorTree>();
  if (!tree) {
    log::Error("'{}' has no behaviour tree to take '{}'", object.name(), asset.path);
    return false;
  }
  // A failed load returns before the component is enabled or started.
  if (!tree->SetExternalBehavior(asset)) return false;
  // A befriended NPC thinks with its new tree at once, whatever state the old one was in.
  if (!tree->enabled()) tree->SetEnabled(true);
  // Needed for a tree that was already enabled too, since that one skips the SetEnabled call
  // above.
  tree->EnableBehavior();
  return true;
}

void SetTreeEnabled(GameObject& object, bool enabled) {
  if (auto* tree = object.GetComponent<BehaviorTree>()) tree->SetEnabled(enabled);
}

bool HasTree(const GameObject& object) {
  return object.GetComponent<BehaviorTree>() != nullptr;
}

std::vector<GameObject*> TreeObjects(GameObject& object, std::string_view variable) {
  std::vector<GameObject*> out;
  const auto* tree = object.GetComponent<BehaviorTree>();
  const bt::Value* value = tree ? tree->GetVariable(variable) : nullptr;
  // get_if gives null when the variable holds another type, so that case ends in an empty list
  // just like a missing tree or variable.
  const auto* list = value ? std::get_if<bt::ObjectList>(value) : nullptr;
  if (!list) return out;
  // Skipped ids leave no gap, so positions in the result may differ from those in the tree's list.
  for (bt::ObjectId id : *list)
    if (GameObject* o = ObjectRef(id).Get()) out.push_back(o);
  return out;
}

// Walks in a straight line with no path finding: through the capsule if there is one, otherwise by
// setting the position.
void SteerTo(GameObject& object, const glm::vec3& destination, float speed) {
  Transform& t = object.transform();
  glm::vec3 to = destination - t.position();
  // Dropping the height keeps the object upright when it turns and measures the distance along the
  // ground.
  to.y = 0.f;
  const float distance = glm::length(to);
  // Already there; this also keeps the divisions by distance below from dividing by zero.
  if (distance < 1e-4f) return;
  t.LookAt(t.position() + to);
  // With 0.1 m left, dt 0.05 and speed 4, the capsule's speed is capped at 0.1 / 0.05 = 2 m/s and
  // it arrives exactly. A zero dt falls back to the plain speed.
  const float dt = Time::deltaTime();
  if (auto* c = Capsule(object)) {
    // The capsule keeps NPCs out of walls and each other; never overshoot the goal in one frame.
    c->SimpleMove(to / distance * std::min(speed, dt > 0.f ? distance / dt : speed));
    return;
  }
  t.SetPosition(t.position() + to / distance * std::min(distance, speed * dt));
}

// Without a capsule there is nothing to stop, as SteerTo moves such an object only while it is
// called.
void Halt(GameObject& object) {
  if (auto* c = Capsule(object)) c->SimpleMove(glm::vec3(0.f));
}

ui::Joystick* FindStick(World& world, Ref<ui::Joystick>& stick) {
  if (ui::Joystick* j = stick.Get()) return j;
  ui::Joystick* found = world.FindObjectOfType<ui::Joystick>(true);
  // Stored only on success, so a failed search is repeated on the next call.
  if (found) stick = Ref<ui::Joystick>(found);
  return found;
}

// The move comes first so that the effect is already in place when it comes on. Switching off
// matters for one still showing: activating it alone would change nothing, and a SelfDeactivator
// on it would keep its old timer.
void RestartEffect(GameObject& effect, const glm::vec3& position) {
  effect.transform().SetPosition(position);
  effect.SetActive(false);
  effect.SetActive(true);
}

void PlayParticles(GameObject& o) {
  if (auto* p = o.GetComponent<ParticleSystem>()) p->Play();
}
void StopParticles(GameObject& o) {
  if (auto* p = o.GetComponent<ParticleSystem>()) p->Stop();
}
bool ParticlesPlaying(const GameObject& o) {
  const auto* p = o.GetComponent<ParticleSystem>();
  return p && p->isPlaying();
}
void SetCameraEnabled(GameObject& o, bool enabled) {
  if (auto* c = o.GetComponent<Camera>()) c->SetEnabled(enabled);
}

std::vector<glm::vec4> MeshColours(GameObject& object) {
  std::vector<glm::vec4> out;
  for (MeshRenderer* r : object.GetComponentsInChildren<MeshRenderer>()) out.push_back(r->color);
  return out;
}

// Colours are matched by position alone, so a renderer added or removed since MeshColours ran
// shifts them onto other meshes.
void SetMeshColours(GameObject& object, const std::vector<glm::vec4>& colours) {
  size_t i = 0;
  for (MeshRenderer* r : object.GetComponentsInChildren<MeshRenderer>()) {
    if (i >= colours.size()) break;
    r->color = colours[i++];
  }
}

// The amount is stored unclamped; the caller keeps it in range.
void SetMeshCutaway(GameObject& object, float amount) {
  for (MeshRenderer* r : object.GetComponentsInChildren<MeshRenderer>()) r->cutaway = amount;
}

// Casts a ray in hops, restarting just past each see-through plant until something solid is hit.
// Over 10 m with margin 0.3, a tree at 4 and a wall at 7, the second ray starts at 4.05, hits
// after 2.95, and the answer is 7 - 0.3 = 6.7.
float ClearDistance(const glm::vec3& from, const glm::vec3& to, float margin) {
  const glm::vec3 d = to - from;
  const float length = glm::length(d);
  if (length <= 1e-4f) return 0.f;
  constexpr int kProp = LayerByName("Prop"), kGround = LayerByName("Ground");
  // Without this check a renamed layer would become an empty bit and the camera would pass through
  // its objects.
  static_assert(kProp >= 0 && kGround >= 0, "the camera's blockers are on named layers");
  constexpr auto bit = [](int layer) { return layer >= 0 ? 1u << layer : 0u; };
  constexpr std::uint32_t mask = bit(kProp) | bit(kGround) | 1u;
  const glm::vec3 direction = d / length;
  // Trees and bushes do not stop the camera (it looks through them, faded); a few in a row at most.
  float skipped = 0.f;
  for (int tries = 0; tries < 8; ++tries) {
    // The ray runs `margin` past the end, so a wall just behind it still counts: length 5, wall at
    // 5.2 and margin 0.3 give 4.9.
    const auto hit =
        physics::Physics::Raycast(from + direction * skipped, direction, length + margin - skipped, mask,
                                  physics::QueryTriggers::kIgnore);
    if (!hit) return length;
    const float at = skipped + hit->distance;
    // A hit with no object attached is treated as solid.
    const auto* seeThrough = hit->gameObject ? hit->gameObject->GetComponent<SeeThroughVolume>() : nullptr;
    if (!seeThrough || seeThrough->stopsCamera) return std::clamp(at - margin, 0.f, length);
    skipped = at + 0.05f;  // just past the trunk's near side; the ray does not see it from inside
    if (skipped >= length + margin) return length;
  }
  // Eight see-through hits in a row end the search, and the way counts as clear.
  return length;
}

}  // namespace bf::game::scene
