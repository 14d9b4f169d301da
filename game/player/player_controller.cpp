/*
 * Turns the hero's actions into animator parameters, sounds and level calls, and handles what the
 * hero touches. An attack, hit reaction or meal freezes PlayerMovement and sets a trigger;
 * PlayerAttack deals an attack's damage in a separate call. StopMovementAnimationEvent then ends
 * the action by lifting the freeze and clearing the shared flags. Until it runs, isAttacking turns
 * down further attacks, so an attack clip that never leads to that call leaves the hero unable to
 * strike again. Death is different: isDead is set here and not cleared.
 */
#include "player/player_controller.h"

#include "audio/sound_manager.h"
#include "audio/world_sounds.h"
#include "bf/base/log.h"
#include "bf/core/game_object.h"
#include "bf/core/random.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "flow/constants.h"
#include "level/level_rules.h"
#include "level/references.h"
#include "player/health.h"
#include "player/player_movement.h"
#include "world/enemy_ai.h"
#include "world/level_link.h"
#include "world/scene_bridge.h"

#include <algorithm>
#include <cmath>

namespace bf::game {
void PlayerController::Fields(FieldVisitor& v) {
  v("dynamicJoystick", dynamicJoystick);
  v("playerMovement", playerMovement);
  v("mask", mask);
  v("specialAttackEffect", specialAttackEffect);
  v("specialAttackPositionAnchor", specialAttackPositionAnchor);
  v("simpleAttackEffect", simpleAttackEffect);
  v("rightHandEffectAnchor", rightHandEffectAnchor);
  v("leftHandEffectAnchor", leftHandEffectAnchor);
  v("rightHandEffect", rightHandEffect);
  v("leftHandEffect", leftHandEffect);
}

void PlayerController::OnStart() {
  // Health is looked up towards the root, while Health searches its children for this component,
  // so this object must sit on or below the one carrying Health.
  playerHealth = Ref<Health>(gameObject().GetComponentInParent<Health>());
  if (!playerMovement)
    playerMovement = Ref<PlayerMovement>(gameObject().GetComponentInParent<PlayerMovement>());
}

// A plain flag, not a count: one Freeze(false) ends the freeze however many actions asked for it.
// PlayerCamera reads the same flag to stop turning the hero.
void PlayerController::Freeze(bool frozen) {
  if (PlayerMovement* m = playerMovement.Get()) m->stopMovement = frozen;
}

void PlayerController::OnUpdate() {
  const PlayerMovement* m = playerMovement.Get();
  // Returning here leaves "Speed" at its last value for as long as the hero is frozen or dead.
  if ((m && m->stopMovement) || isDead) return;
  const ui::Joystick* stick = scene::FindStick(gameObject().world(), dynamicJoystick);
  const float h = stick ? stick->Horizontal() : 0.f;
  const float v = stick ? stick->Vertical() : 0.f;
  // The stronger axis decides, whatever its sign: h = -0.3 and v = 0.8 give 0.8.
  const float speed = (h == 0.f && v == 0.f) ? 0.f : std::max(std::abs(h), std::abs(v));
  scene::SetFloat(gameObject(), "Speed", speed);
}

void PlayerController::Attack() {
  if (isAttacking || isDead) return;
  isAttacking = true;
  Freeze(true);
  // Set before the trigger, so the variant is already chosen when the animator acts on "Attack".
  scene::SetInteger(gameObject(), "RandomFactor", Random::Range(0, 2));
  scene::SetTrigger(gameObject(), "Attack");
  PlayWorldSound(gameObject(), worldsound::kSwing, 0.7f);
}

void PlayerController::SpecialAttack() {
  if (isAttacking || isDead) return;
  isAttacking = true;
  // PlayerAttack reads this flag when the blow lands, so it has to stay set until then.
  isSpecialAttack = true;
  Freeze(true);
  scene::SetTrigger(gameObject(), "SpecialAttack");
  level::StartSpecialAttackTimer();
  PlayWorldSound(gameObject(), worldsound::kSpecial);
}

// Strikes all tagged enemies in a sphere round the hero, whichever way he faces: 40 damage within
// 3 metres, or 100 within 6 for a special attack. `i` only picks the hand whose effect plays, 0
// for the right and anything else for the left.
void PlayerController::PlayerAttack(int i) {
  radius = 3.f;
  int damage = 40;
  if (isSpecialAttack) {
    radius = 6.f;
    damage = 100;
    GameObject* effect = specialAttackEffect.Get();
    GameObject* anchor = specialAttackPositionAnchor.Get();
    if (effect)
      scene::RestartEffect(*effect, anchor ? anchor->transform().position() : transform().position());
  }
  World& world = gameObject().world();
  bool landed = false;
  bool killed = false;
  for (GameObject* hit : scene::OverlapSphere(world, transform().position(), radius, mask)) {
    log::Info("Name:{}", hit->name());
    if (!hit->CompareTag("Enemy")) continue;
    enemyAI* enemy = hit->GetComponent<enemyAI>();
    if (!enemy) {
      log::Error("'{}' is tagged Enemy but has no enemyAI", hit->name());
      continue;
    }
    enemy->TakeBlow(damage, transform().position());
    landed = true;
    // Read after TakeBlow, so a blow that kills counts; one kill among several hits is enough for
    // the longer hit-stop.
    killed = killed || enemy->dead();
    SimpleAttackEffect(hit->transform().position(), i);
    if (enemy->dead())
      PlayWorldSound(*hit, worldsound::kBlow, 1.f, kKillVariation);
    else
      PlayWorldSound(*hit, worldsound::kBlow, 1.f, kBlowVariation);
  }
  // The hit-stop: the world holds its breath for a few frames as the blow lands, longer on a kill.
  if (landed) Time::SlowMotion(kHitStopPace, killed ? kKillStopSeconds : kHitStopSeconds);
}

void PlayerController::ImpactEffect(const glm::vec3& position) {
  if (simpleAttackEffect.empty()) return;
  // Relies on Range leaving out its upper bound: with 3 effects the pick is 0, 1 or 2.
  const auto pick = static_cast<size_t>(Random::Range(0, static_cast<int>(simpleAttackEffect.size())));
  if (GameObject* effect = simpleAttackEffect[pick].Get()) scene::RestartEffect(*effect, position);
}

// Shows the impact at the enemy even when the hand's effect or anchor is missing. PlayerAttack
// calls it per enemy hit, so the hand effect restarts for each of them.
void PlayerController::SimpleAttackEffect(const glm::vec3& position, int i) {
  ImpactEffect(position);
  GameObject* effect = (i != 0 ? leftHandEffect : rightHandEffect).Get();
  GameObject* anchor = (i != 0 ? leftHandEffectAnchor : rightHandEffectAnchor).Get();
  if (!effect || !anchor) return;
  effect->transform().SetRotation(anchor->transform().rotation());
  scene::RestartEffect(*effect, anchor->transform().position());
}

// The common end of attacks, hit reactions and meals, which is why it clears the flags of all of
// them at once.
void PlayerController::StopMovementAnimationEvent() {
  Freeze(false);
  hitAnimationPlaying = false;
  isAttacking = false;
  isSpecialAttack = false;
}

void PlayerController::FootStepSoundAnimationEvent() {
  if (PlayerMovement* m = playerMovement.Get()) m->FootStepSoundAnimationEvent();
}

void PlayerController::HitAnimation() {
  level::ShowHitEffect();
  PlayWorldSound(gameObject(), worldsound::kHeroHurt, 0.8f);
  // A blow taken during the hero's own attack still flashes and sounds, but does not break off the
  // swing or restart a running reaction.
  if (hitAnimationPlaying || isAttacking || isDead) return;
  hitAnimationPlaying = true;
  Freeze(true);
  scene::SetInteger(gameObject(), "RandomFactor", Random::Range(0, 4));
  scene::SetTrigger(gameObject(), "Hit");
}

void PlayerController::DeathAnimation() {
  // From here on Health::PHealth ignores blows, and attacks and hit reactions are refused.
  isDead = true;
  Freeze(true);
  // An action asked for in the same frame must not take the hero out of the death it plays.
  for (const char* action : {"Attack", "SpecialAttack", "Hit", "EatStand", "EatSit"})
    scene::ResetTrigger(gameObject(), action);
  scene::SetInteger(gameObject(), "RandomFactor", Random::Range(0, 2));
  scene::SetTrigger(gameObject(), "Death");
  PlayWorldSound(gameObject(), worldsound::kHeroDown);
}

void PlayerController::EatStand() {
  level::ShowMessage("Wait a minute. I need to eat");
  Freeze(true);
  scene::SetTrigger(gameObject(), "EatStand");
  PlayWorldSound(gameObject(), worldsound::kEat, 0.8f);
}

void PlayerController::EatSit() {
  Freeze(true);
  scene::SetTrigger(gameObject(), "EatSit");
  PlayWorldSound(gameObject(), worldsound::kEat, 0.8f);
}

// Needs walkSpeedTemp to have been saved by OnTriggerEnter, which does so before scheduling this
// call.
void PlayerController::ResetWalkSpeed() {
  if (PlayerMovement* m = playerMovement.Get()) m->walkSpeed = walkSpeedTemp;
}

void PlayerController::OnTriggerEnter(GameObject& other) {
  const int levelIndex = Constants::selectedLevel;
  if (other.CompareTag("Fruits")) {
    log::Info("The hero eats '{}'", other.name());
    level::FruitEaten();
    if (LevelRules::HeroStopsToEat(levelIndex)) EatStand();
    if (LevelRules::FruitIsQuestStep(levelIndex)) level::QuestCheckup();
    if (LevelRules::IsRaceLevel(levelIndex)) {
      if (PlayerMovement* m = playerMovement.Get()) {
        // A second fruit inside the boost must not save the boosted speed as the normal one.
        if (!IsInvoking("ResetWalkSpeed")) walkSpeedTemp = m->walkSpeed;
        // Boosts add up while the saved speed stays put: from 5, two fruits within 3 seconds give
        // 7, then 9, and the reset returns to 5.
        m->walkSpeed += 2.f;
      }
      Invoke("ResetWalkSpeed", 3.f);
    }
    // Without a Health component only the healing is skipped; the fruit is still eaten, heard and
    // removed.
    if (Health* health = playerHealth.Get()) health->AddHealth(10);
    SoundManager::Instance()->PlaySound(SoundState::POWERUP);
    gameObject().world().Remove(other);
  }
  if (other.CompareTag("Friend")) level::ShowBefriendButton(true);
  if (LevelRules::IsRaceLevel(levelIndex) && other.name() == "Finish")
    level::LevelComplete(References::kRaceFinishDelay);
}

void PlayerController::OnTriggerExit(GameObject& other) {
  if (other.CompareTag("Friend")) level::ShowBefriendButton(false);
}

}  // namespace bf::game
