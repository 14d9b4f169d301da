/*
 * Binds strings to the hero's code, so that callers holding only a name can create a component or
 * call a method on it. The component classes go into the shared ClassRegistry, the animator
 * behaviour goes through AnimatorHooks, and three plain functions are added as level state
 * writers. The strings are the contract: a C++ method can be renamed freely, but a changed string
 * no longer matches callers that use the old one.
 */
#include "player/register_player.h"

#include "bf/animation/scene/animator_hooks.h"
#include "bf/core/class_registry.h"
#include "level/level_state.h"
#include "player/autoplayer.h"
#include "player/character_state.h"
#include "player/fps_animator_smb.h"
#include "player/health.h"
#include "player/player_camera.h"
#include "player/player_controller.h"
#include "player/player_effects_controller.h"
#include "player/player_health_bar_controller.h"
#include "player/player_movement.h"
#include "player/smooth_follow.h"
#include "player/swipe_controller.h"
#include "player/thrown_weapon.h"

namespace bf::game {

void RegisterPlayerComponents() {
  auto& r = ClassRegistry::Get();
  AnimatorHooks::Register<FPSAnimator_SMB>("FPSAnimator_SMB");
  // PlayerController registers the same method name below. Each entry points at its own class's
  // method, so changing one leaves the other as it was.
  r.Register<PlayerMovement>("PlayerMovement")
      .Method("FootStepSoundAnimationEvent", &PlayerMovement::FootStepSoundAnimationEvent);
  r.Register<PlayerCamera>("PlayerCamera").Method("ResetRotation", &PlayerCamera::ResetRotation);
  // ImpactEffect and IsHeroDead need no entry here: C++ code reaches them through the HeroBody
  // interface, as ThrownWeapon does when a blow lands.
  r.Register<PlayerController>("PlayerController")
      .Method("Attack", &PlayerController::Attack)
      .Method("SpecialAttack", &PlayerController::SpecialAttack)
      .Method("PlayerAttack", &PlayerController::PlayerAttack)
      .Method("StopMovementAnimationEvent", &PlayerController::StopMovementAnimationEvent)
      .Method("FootStepSoundAnimationEvent", &PlayerController::FootStepSoundAnimationEvent)
      .Method("HitAnimation", &PlayerController::HitAnimation)
      .Method("DeathAnimation", &PlayerController::DeathAnimation)
      .Method("EatStand", &PlayerController::EatStand)
      .Method("EatSit", &PlayerController::EatSit)
      .Method("ResetWalkSpeed", &PlayerController::ResetWalkSpeed);
  r.Register<Health>("Health").Method("AddHealth", &Health::AddHealth).Method("PHealth", &Health::PHealth);
  r.Register<PlayerEffectsController>("PlayerEffectsController")
      .Method("playRunEffect", &PlayerEffectsController::playRunEffect)
      .Method("stopRunEffect", &PlayerEffectsController::stopRunEffect);
  r.Register<PlayerHealthBarController>("PlayerHealthBarController")
      .Method("setHealth", &PlayerHealthBarController::setHealth);
  r.Register<Autoplayer>("Autoplayer");
  r.Register<SwipeController>("SwipeController");
  r.Register<ThrownWeapon>("ThrownWeapon");
  AddLevelStateWriter("characters", &WriteCharacterState);
  // A writer is a free function with no object behind it, so it must look up what it reports. This
  // one goes through World::Current() and fills "npcScreen" as well as "weapons".
  AddLevelStateWriter("weapons", &WriteWeaponState);
  AddLevelStateWriter("view", &WriteViewState);
  r.Register<SmoothFollow>("SmoothFollow")
      .Method("FirstPerson", &SmoothFollow::FirstPerson)
      .Method("ThirdPerson", &SmoothFollow::ThirdPerson)
      .Method("HeightChange", &SmoothFollow::HeightChange)
      .Method("DistanceChange", &SmoothFollow::DistanceChange)
      .Method("RotateCamera", &SmoothFollow::RotateCamera);
}

}  // namespace bf::game
