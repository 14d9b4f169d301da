/*
 * Ties strings to component classes and to chosen member functions in the shared ClassRegistry,
 * and adds two writers to the level state. Calls chained to a Register call bind members of that
 * one class. The strings are the contract with whatever looks them up: a C++ member can be renamed
 * freely, but its string cannot change alone.
 */
#include "world/register_world.h"
#include "world/self_deactivator.h"

#include "bf/core/class_registry.h"
#include "level/level_state.h"
#include "world/animal_behaviour.h"
#include "world/animal_state.h"
#include "world/arrow_controller.h"
#include "world/binnacle_script.h"
#include "world/binnacle_tracked_object_script.h"
#include "world/camera_fade.h"
#include "world/destroy_after.h"
#include "world/enemy_ai.h"
#include "world/flinch.h"
#include "world/fruits.h"
#include "world/hit_flash.h"
#include "world/npc_actions.h"
#include "world/on_collision_effect_destroy.h"
#include "world/pe_destory_timed.h"
#include "world/radar_state.h"
#include "world/rotate_around.h"
#include "world/see_through_volume.h"
#include "world/self_destroy.h"
#include "world/spawn_manager.h"
#include "world/wave_spawner.h"
#include "world/world_bounds.h"

namespace bf::game {

void RegisterWorldComponents() {
  // Taken by reference, so the registrations land in the shared registry and not in a copy.
  auto& r = ClassRegistry::Get();
  // SelfDeactivator passes this same string to Invoke when switched on and to CancelInvoke when
  // switched off; all three must match.
  r.Register<SelfDeactivator>("SelfDeactivator").Method("deactivate", &SelfDeactivator::deactivate);
  r.Register<HitFlash>("HitFlash");
  r.Register<Flinch>("Flinch");
  r.Register<CameraFade>("CameraFade");
  r.Register<SeeThroughVolume>("SeeThroughVolume");
  r.Register<WorldBounds>("WorldBounds");
  r.Register<WaveSpawner>("WaveSpawner");
  r.Register<BinnacleScript>("BinnacleScript");
  r.Register<BinnacleTrackedObjectScript>("BinnacleTrackedObjectScript");
  r.Register<ArrowController>("ArrowController")
      .Method("getTarget", &ArrowController::getTarget)
      .Method("EnableArrow", &ArrowController::EnableArrow)
      .Method("DisableArrow", &ArrowController::DisableArrow);
  // A free function, not a component: the label names the writer, while the JSON keys are chosen
  // inside WriteRadarState.
  AddLevelStateWriter("radar", &WriteRadarState);
  r.Register<AnimalBehaviour>("AnimalBehaviour");
  AddLevelStateWriter("animals", &WriteAnimalState);
  // Must match the string that SelfDestroy schedules and cancels.
  r.Register<SelfDestroy>("SelfDestroy").Method("deactivate", &SelfDestroy::deactivate);
  r.Register<destroyAfter>("destroyAfter").Method("Remove", &destroyAfter::Remove);
  // Nothing is chained here because OnTriggerEnter is a virtual override, reached without a name.
  // The same goes for RotateAround's OnUpdate.
  r.Register<OnCollisionEffectDestroy>("OnCollisionEffectDestroy");
  r.Register<RotateAround>("RotateAround");
  // Names that level data may carry; they have no behaviour of their own.
  r.Register<Fruits>("Fruits");
  r.Register<PEDestoryTimed>("PEDestoryTimed");
  r.Register<SpawnManager>("SpawnManager");
  // The strings repeat the C++ names letter for letter, uneven capitals included (Companionattack,
  // Myenemyis), so copy them exactly when referring to them.
  r.Register<enemyAI>("enemyAI")
      .Method("GetHit", &enemyAI::GetHit)
      .Method("BecomeFriendButton", &enemyAI::BecomeFriendButton)
      .Method("resetAllTriggers", &enemyAI::resetAllTriggers)
      .Method("resetIdle", &enemyAI::resetIdle)
      .Method("Companionattack", &enemyAI::Companionattack)
      .Method("PlayerAttack", &enemyAI::PlayerAttack)
      .Method("StopMovementAnimationEvent", &enemyAI::StopMovementAnimationEvent)
      .Method("FootStepSoundAnimationEvent", &enemyAI::FootStepSoundAnimationEvent)
      .Method("Myenemyis", &enemyAI::Myenemyis)
      .Method("Hide", &enemyAI::Hide);
  // Members are bound in three kinds: Method for plain actions, Condition for questions such as
  // HasTarget, Task for behaviours such as ChaseHero. The kind is part of the binding, so choose
  // it along with the name when adding a member.
  r.Register<NpcActions>("NpcActions")
      .Method("StopMoving", &NpcActions::StopMoving)
      .Method("FaceHero", &NpcActions::FaceHero)
      .Method("FaceTarget", &NpcActions::FaceTarget)
      .Method("WindUp", &NpcActions::WindUp)
      .Method("SwingAtTarget", &NpcActions::SwingAtTarget)
      .Method("StrikeHero", &NpcActions::StrikeHero)
      .Method("PickNearestEnemy", &NpcActions::PickNearestEnemy)
      .Condition("HeroInSight", &NpcActions::HeroInSight)
      .Condition("HeroInAttackRange", &NpcActions::HeroInAttackRange)
      .Condition("HasTarget", &NpcActions::HasTarget)
      .Condition("TargetInAttackRange", &NpcActions::TargetInAttackRange)
      .Task("ChaseHero", &NpcActions::ChaseHero)
      .Task("FollowHero", &NpcActions::FollowHero)
      .Task("ChaseTarget", &NpcActions::ChaseTarget)
      .Task("Wander", &NpcActions::Wander)
      .Task("RunRoute", &NpcActions::RunRoute);
}

}  // namespace bf::game
