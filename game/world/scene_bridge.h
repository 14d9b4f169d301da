#pragma once
// The one place where the characters' code reaches the engine's scene components: the capsule mover,
// sphere queries, the animator's parameters and bones, the behaviour tree, the navigation agent,
// particles and cameras. Each call names the scene object whose component it uses and does nothing
// (or answers "no") when that object lacks the component, so a partly built fixture never crashes.
#include "bf/core/fields.h"
#include "bf/core/game_object.h"
#include "bf/ui/joystick.h"

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

namespace bf::game::scene {

// ---- capsule mover -------------------------------------------------------------------------------
// Moves at a horizontal velocity (m/s; the vertical part is ignored) for this frame, with gravity.
void SimpleMove(GameObject& object, const glm::vec3& velocity);
// Moves by a displacement (metres) without gravity.
void MoveBy(GameObject& object, const glm::vec3& displacement);
// True when the last move ended on walkable ground.
bool IsGrounded(const GameObject& object);

// ---- queries -------------------------------------------------------------------------------------
// Objects whose colliders (triggers excluded) touch the sphere, on layers in `layerMask` (bit per layer).
std::vector<GameObject*> OverlapSphere(World& world, const glm::vec3& centre, float radius, int layerMask);

// ---- animator ------------------------------------------------------------------------------------
void SetFloat(GameObject& object, std::string_view parameter, float value);
void SetInteger(GameObject& object, std::string_view parameter, int value);
void SetBool(GameObject& object, std::string_view parameter, bool value);
void SetTrigger(GameObject& object, std::string_view parameter);
void ResetTrigger(GameObject& object, std::string_view parameter);
bool HasAnimator(const GameObject& object);
// The rig's head part, or nullptr without an animator or a head bone.
Transform* HeadBone(GameObject& object);

// ---- behaviour tree ------------------------------------------------------------------------------
// Removes the object's tree component (the object stops thinking).
void RemoveTree(GameObject& object);
// Swaps the tree asset the component runs; false with a logged error when it cannot be loaded.
bool ReplaceTree(GameObject& object, const AssetPath& tree);
void SetTreeEnabled(GameObject& object, bool enabled);
bool HasTree(const GameObject& object);
// The scene objects of a list variable of the object's tree ("Points"); removed ones are skipped.
std::vector<GameObject*> TreeObjects(GameObject& object, std::string_view variable);

// ---- navigation ----------------------------------------------------------------------------------
// Walks towards `destination` at `speed` m/s (an agent if the object has one, else straight).
void SteerTo(GameObject& object, const glm::vec3& destination, float speed);
// Stops walking.
void Halt(GameObject& object);

// ---- input -------------------------------------------------------------------------------------
// The scene's on-screen stick when `stick` is unset (a hero spawned from a template cannot name the
// HUD's); kept in `stick` once found.
ui::Joystick* FindStick(World& world, Ref<ui::Joystick>& stick);

// ---- effects and cameras -------------------------------------------------------------------------
// Moves an effect object to `position` and restarts it by deactivating and activating it.
void RestartEffect(GameObject& effect, const glm::vec3& position);
void PlayParticles(GameObject& object);
void StopParticles(GameObject& object);
bool ParticlesPlaying(const GameObject& object);
void SetCameraEnabled(GameObject& object, bool enabled);
// The colours of every mesh renderer under `object` (itself included), in a stable order, and
// setting them again in that order (extra entries on either side are left alone).
std::vector<glm::vec4> MeshColours(GameObject& object);
void SetMeshColours(GameObject& object, const std::vector<glm::vec4>& colours);
// How far the camera's see-through windows open in every mesh of `object` and below (0..1).
void SetMeshCutaway(GameObject& object, float amount);
// How far from `from` towards `to` a camera may go before scenery (props, ground) is in the way,
// keeping `margin` metres clear of it: the whole distance when nothing is.
float ClearDistance(const glm::vec3& from, const glm::vec3& to, float margin);

}  // namespace bf::game::scene
