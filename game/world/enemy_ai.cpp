/*
 * Runs the life of an NPC from first blow to removal, and its change of sides. Blows from GetHit
 * and from another NPC's Companionattack meet in TakeBlow, which lowers the health and, on the
 * fatal one, stops the NPC, strips its tag, credits the quest and the hero, and schedules Hide.
 * Befriending swaps the behaviour tree on the same object, after which Myenemyis supplies the
 * target that PlayerAttack reads.
 */
#include "world/enemy_ai.h"
#include "world/hit_flash.h"

#include "audio/world_sounds.h"
#include "bf/base/log.h"
#include "bf/core/game_object.h"
#include "bf/core/world.h"
#include "flow/constants.h"
#include "level/level_rules.h"
#include "world/flinch.h"
#include "world/hero.h"
#include "world/level_link.h"
#include "world/scene_bridge.h"

namespace bf::game {
void enemyAI::Fields(FieldVisitor& v) {
  v("EnemyHealth", EnemyHealth);
  v("friendBehaviour", friendBehaviour);
  v("mask", mask);
  v("myEnemy", myEnemy);
}

void enemyAI::GetHit(int value) {
  const GameObject* hero = level::Hero();
  // With no hero, the blow is taken to come from just behind the NPC, so Flinch pushes it
  // forwards.
  TakeBlow(value, hero ? hero->transform().position() : transform().position() - transform().forward());
}

void enemyAI::TakeBlow(int value, const glm::vec3& from) {
  // Captured before the subtraction, so it holds the unhurt value: 100 health and a blow of 40
  // leave startHealth_ at 100 and EnemyHealth at 60, and later blows don't overwrite it.
  if (startHealth_ <= 0) startHealth_ = EnemyHealth;
  EnemyHealth -= value;
  HitFlash::Flash(gameObject());
  Flinch::Hit(gameObject(), from);
  if (EnemyHealth > 0 || dead_) return;
  // Blows find enemies by tag, so the tag change below already stops a second death; the flag
  // keeps a direct second call harmless too.
  dead_ = true;
  GameObject& self = gameObject();
  log::Info("'{}' is beaten", self.name());
  scene::ResetTrigger(self, "attack");  // a swing wound up this frame must not follow the fall
  scene::SetTrigger(self, "die");
  scene::RemoveTree(self);
  scene::Halt(self);
  // Besides sparing the body from further tag-based blows, this makes NpcActions::WaitsForItsTurn
  // stop counting this NPC, so the next enemy may engage.
  self.SetTag("Untagged");
  if (LevelRules::KillIsQuestStep(Constants::selectedLevel)) level::QuestCheckup();
  level::EnemyDeathEffect(transform().position());
  if (GameObject* hero = level::Hero())
    if (HeroHealth* health = hero->GetComponent<HeroHealth>()) health->AddHealth(10);
  Invoke("Hide", 4.f);
}

void enemyAI::BecomeFriendButton() {
  GameObject& self = gameObject();
  log::Info("'{}' becomes a friend", self.name());
  scene::ReplaceTree(self, friendBehaviour);
  if (GameObject* hero = level::Hero())
    if (HeroHealth* health = hero->GetComponent<HeroHealth>()) health->AddHealth(10);
  level::QuestCheckup();
  level::ShowMessage("Great You Just Made a New Friend");
  level::FriendEffect(transform().position(), transform().rotation());
  PlayWorldSound(self, worldsound::kBefriend);
}

void enemyAI::resetAllTriggers() {
  scene::SetTrigger(gameObject(), "Idle");
  scene::ResetTrigger(gameObject(), "Idle");
}

void enemyAI::resetIdle() {
  scene::ResetTrigger(gameObject(), "Idle");
  scene::ResetTrigger(gameObject(), "walk");
}

void enemyAI::Myenemyis(ObjectRef target) {
  myEnemy = target;
}

void enemyAI::Companionattack() {
  World& world = gameObject().world();
  for (GameObject* hit : scene::OverlapSphere(world, transform().position(), 3.f, mask)) {
    log::Info("Name:{}", hit->name());
    // A beaten NPC lies here for 4 seconds without the tag, so companions pass over it.
    if (!hit->CompareTag("Enemy")) continue;
    if (enemyAI* enemy = hit->GetComponent<enemyAI>()) {
      enemy->TakeBlow(20, transform().position());
      PlayWorldSound(*hit, worldsound::kBlow, 0.8f);
    }
  }
}

void enemyAI::PlayerAttack() {
  GameObject* target = myEnemy.Get();
  if (!gameObject().CompareTag("Comp") || !target) return;
  GameObject* hero = level::Hero();
  HeroBody* pool = hero ? hero->GetComponentInChildren<HeroBody>(true) : nullptr;
  if (pool) pool->ImpactEffect(target->transform().position());
}

void enemyAI::Hide() {
  gameObject().world().Remove(gameObject());
}

void enemyAI::OnTriggerEnter(GameObject& other) {
  if (LevelRules::IsRaceLevel(Constants::selectedLevel) && other.name() == "Finish") level::LevelFail();
}

}  // namespace bf::game
