#pragma once
// The hero's fighting body: attack requests from the HUD, blows timed by the attack clips, hit and
// death reactions, eating fruit, the befriend offer next to a friendly NPC and the race finish.
// Sits on the hero's animated object (here the root, next to the animator).
#include "bf/core/component.h"
#include "bf/ui/joystick.h"
#include "world/hero.h"

#include <vector>

namespace bf::game {

class Health;
class PlayerMovement;

class PlayerController : public Component, public HeroBody {
 public:
  Ref<Health> playerHealth;  // found at start on this object or the nearest ancestor
  Ref<ui::Joystick> dynamicJoystick;
  Ref<PlayerMovement> playerMovement;
  bool hitAnimationPlaying = false;
  bool isDead = false;  // final for the scene
  bool isAttacking = false;
  float radius = 3.f;  // of the last blow's sphere, metres
  int mask = ~0;       // layers the blow's sphere tests (bit per layer)
  ObjectRef specialAttackEffect;
  ObjectRef specialAttackPositionAnchor;
  std::vector<ObjectRef> simpleAttackEffect;  // impact effects, one picked per enemy hit
  ObjectRef rightHandEffectAnchor;
  ObjectRef leftHandEffectAnchor;
  ObjectRef rightHandEffect;
  ObjectRef leftHandEffect;
  bool isSpecialAttack = false;
  float walkSpeedTemp = 0.f;  // walk speed before a fruit boost

  void Fields(FieldVisitor& v) override;
  void OnStart() override;
  void OnUpdate() override;
  void OnTriggerEnter(GameObject& other) override;
  void OnTriggerExit(GameObject& other) override;

  // HUD buttons. Both are ignored while an attack plays or once dead.
  void Attack();
  void SpecialAttack();
  // Animation events: a blow lands (0 = right hand, else left); an action's clip ends; a foot lands.
  void PlayerAttack(int i);
  void StopMovementAnimationEvent();
  void FootStepSoundAnimationEvent();

  void HitAnimation();
  void DeathAnimation();
  void EatStand();
  void EatSit();
  // Scheduled by name after a fruit speed boost.
  void ResetWalkSpeed();
  // An impact effect at `position` and the swing effect of hand `i`.
  void SimpleAttackEffect(const glm::vec3& position, int i);
  // One impact effect of the pool at `position` (companions use the same pool).
  void ImpactEffect(const glm::vec3& position) override;
  bool IsHeroDead() const override { return isDead; }

  // The hit-stop of a landing blow: scaled time at this pace for these unscaled seconds.
  static constexpr float kHitStopPace = 0.12f;
  static constexpr float kHitStopSeconds = 0.06f;
  static constexpr float kKillStopSeconds = 0.13f;

 private:
  void Freeze(bool frozen);
};

}  // namespace bf::game
