/*
 * Supplies the conditions, walking tasks and swings that a behaviour tree calls on an NPC.
 * Conditions settle whether the hero or a companion's target can be gone for, and for the hero
 * they also claim the turn in engaged_. Walking tasks mostly go through WalkTo, which steers a
 * little per call and reports Running until close enough, so they must be called repeatedly. A
 * swing has two halves: WindUp fires the animation, and StrikeHero later decides whether it lands.
 * Companions share the walking but take their target from enemyAI::myEnemy, which PickNearestEnemy
 * sets.
 */
#include "world/npc_actions.h"

#include "bf/behaviour/scene/behavior_tree.h"
#include "bf/core/game_object.h"
#include "bf/core/random.h"
#include "bf/core/world.h"
#include "flow/constants.h"
#include "level/level_rules.h"
#include "world/enemy_ai.h"
#include "world/flinch.h"
#include "world/hero.h"
#include "world/level_link.h"
#include "world/scene_bridge.h"

#include <glm/gtx/norm.hpp>

#include <cmath>
#include <limits>

namespace bf::game {
namespace {
float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
  // Height is left out, so a hero 3 metres straight above an NPC is at distance 0 for every range
  // here.
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}
bool HeroAlive(const GameObject& hero) {
  const HeroBody* body = hero.GetComponentInChildren<HeroBody>(true);
  // A hero without a HeroBody counts as alive, so NPCs still go for it.
  return !body || !body->IsHeroDead();
}
void Face(Transform& self, const glm::vec3& point) {
  glm::vec3 to = point - self.position();
  to.y = 0.f;
  // Flattening keeps the NPC upright, and the threshold skips a point within about a millimetre,
  // which gives no direction to look in.
  if (glm::length2(to) > 1e-6f) self.LookAt(self.position() + to);
}
}  // namespace

void NpcActions::Fields(FieldVisitor& v) {
  v("walkSpeed", walkSpeed);
  v("runSpeed", runSpeed);
  v("sightRange", sightRange);
  v("attackRange", attackRange);
  v("reach", reach);
  v("wanderRadius", wanderRadius);
  v("followDistance", followDistance);
  v("targetRange", targetRange);
  v("arriveDistance", arriveDistance);
  v("huntsHero", huntsHero);
}

void NpcActions::OnStart() {
  home_ = transform().position();
  // Read once here, so a later change of selectedLevel does not alter how this NPC takes turns.
  oneAtATime_ = LevelRules::EnemiesComeOneAtATime(Constants::selectedLevel);
}

bool NpcActions::WaitsForItsTurn() const {
  // An enemy already engaged never waits, or two engaged ones would block each other.
  if (!oneAtATime_ || engaged_ || !gameObject().CompareTag("Enemy")) return false;
  for (const NpcActions* other : gameObject().world().FindObjectsOfType<NpcActions>())
    if (other != this && other->engaged_ && other->gameObject().CompareTag("Enemy")) return true;
  return false;
}

bool NpcActions::HeroInSight() {
  const GameObject* hero = level::Hero();
  const bool sees =
      hero && HeroAlive(*hero) &&
      (huntsHero || FlatDistance(hero->transform().position(), transform().position()) <= sightRange);
  if (!sees) {
    // Gives up the turn, so an enemy that was waiting can engage on its next check.
    engaged_ = false;
    return false;
  }
  if (WaitsForItsTurn()) return false;
  engaged_ = true;
  return true;
}

bool NpcActions::HeroInAttackRange() {
  const GameObject* hero = level::Hero();
  if (!hero || !HeroAlive(*hero) ||
      FlatDistance(hero->transform().position(), transform().position()) > attackRange || WaitsForItsTurn())
    return false;
  // Only success touches engaged_: a hero who steps out of attack range but stays in sight keeps
  // this enemy after him.
  engaged_ = true;
  return true;
}

bool NpcActions::HasTarget() {
  const enemyAI* self = gameObject().GetComponent<enemyAI>();
  const GameObject* target = self ? self->myEnemy.Get() : nullptr;
  return target && target->CompareTag("Enemy");
}

bool NpcActions::TargetInAttackRange() {
  if (!HasTarget()) return false;
  // HasTarget has just proved that both the enemyAI and its target exist, so neither is checked
  // again; keep that call first.
  const GameObject* target = gameObject().GetComponent<enemyAI>()->myEnemy.Get();
  return FlatDistance(target->transform().position(), transform().position()) <= attackRange;
}

TaskResult NpcActions::WalkTo(const glm::vec3& destination, float speed, float arriveWithin) {
  if (FlatDistance(destination, transform().position()) <= arriveWithin) {
    scene::Halt(gameObject());
    scene::SetFloat(gameObject(), "Speed", 0.f);
    return TaskResult::Success;
  }
  scene::SteerTo(gameObject(), destination, speed);
  scene::SetFloat(gameObject(), "Speed", speed);
  return TaskResult::Running;
}

TaskResult NpcActions::ChaseHero() {
  const GameObject* hero = level::Hero();
  if (!hero || !HeroAlive(*hero)) return TaskResult::Failure;
  const glm::vec3 p = hero->transform().position();
  // The chase holds on longer than sight needs to begin it: with sightRange 9 it ends beyond 13.5
  // metres, so a hero at the edge doesn't make it flicker.
  if (!huntsHero && FlatDistance(p, transform().position()) > sightRange * 1.5f) {
    StopMoving();
    engaged_ = false;
    return TaskResult::Failure;  // lost sight
  }
  // Stops at 80% of attackRange, 1.44 metres for 1.8, so that the NPC ends up well inside the
  // distance at which a swing may start.
  return WalkTo(p, runSpeed, attackRange * 0.8f);
}

TaskResult NpcActions::FollowHero() {
  const GameObject* hero = level::Hero();
  if (!hero) return TaskResult::Failure;
  return WalkTo(hero->transform().position(), runSpeed, followDistance);
}

TaskResult NpcActions::ChaseTarget() {
  if (!HasTarget()) return TaskResult::Failure;
  const GameObject* target = gameObject().GetComponent<enemyAI>()->myEnemy.Get();
  return WalkTo(target->transform().position(), runSpeed, attackRange * 0.8f);
}

TaskResult NpcActions::Wander() {
  // The goal is kept between calls until it is reached; drawing a new one each time would leave
  // the NPC jittering on the spot.
  if (!hasWanderGoal_) {
    const float angle = Random::Range(0.f, 6.2831853f);
    const float r = Random::Range(0.f, wanderRadius);
    // Measured from home_ rather than the current position, so successive goals can't drift away.
    // An angle of 0 with r 2 gives a goal 2 metres along +z from home.
    wanderGoal_ = home_ + glm::vec3(std::sin(angle) * r, 0.f, std::cos(angle) * r);
    hasWanderGoal_ = true;
  }
  const TaskResult s = WalkTo(wanderGoal_, walkSpeed, 0.3f);
  if (s != TaskResult::Running) hasWanderGoal_ = false;
  return s;
}

TaskResult NpcActions::RunRoute() {
  std::vector<GameObject*> points = scene::TreeObjects(gameObject(), "Points");
  if (points.empty()) return TaskResult::Failure;
  // The race is decided at the finish line, wherever the route's last point lies.
  if (GameObject* finish = gameObject().world().Find("Finish")) points.push_back(finish);
  // The level gives each run's racer its own pace ("Pace"); without one it runs at runSpeed.
  float pace = runSpeed;
  if (const auto* tree = gameObject().GetComponent<BehaviorTree>())
    if (const bt::Value* value = tree->GetVariable("Pace"))
      if (const float* f = std::get_if<float>(value); f && *f > 0.f) pace = *f;
  // The list is rebuilt on every call, and routeIndex_ carries the progress across calls. Null
  // points and those within arriveDistance are passed over in the same call, so two close together
  // cost no extra tick.
  while (routeIndex_ < static_cast<int>(points.size())) {
    GameObject* point = points[static_cast<size_t>(routeIndex_)];
    if (point && FlatDistance(point->transform().position(), transform().position()) > arriveDistance) {
      scene::SteerTo(gameObject(), point->transform().position(), pace);
      scene::SetFloat(gameObject(), "Speed", pace);
      return TaskResult::Running;
    }
    ++routeIndex_;
  }
  StopMoving();
  return TaskResult::Success;
}

void NpcActions::StopMoving() {
  scene::Halt(gameObject());
  scene::SetFloat(gameObject(), "Speed", 0.f);
}

void NpcActions::FaceHero() {
  if (const GameObject* hero = level::Hero()) Face(transform(), hero->transform().position());
}

void NpcActions::FaceTarget() {
  const enemyAI* self = gameObject().GetComponent<enemyAI>();
  if (const GameObject* target = self ? self->myEnemy.Get() : nullptr)
    Face(transform(), target->transform().position());
}

void NpcActions::WindUp() {
  StopMoving();
  FaceHero();
  scene::SetTrigger(gameObject(), "attack");
}

void NpcActions::SwingAtTarget() {
  StopMoving();
  FaceTarget();
  scene::SetTrigger(gameObject(), "attack");
}

void NpcActions::StrikeHero() {
  GameObject* hero = level::Hero();
  // Checked again when the blow falls: a swing begun at attackRange 1.8 misses once the hero is
  // beyond reach 2.6, so backing off dodges it.
  if (!hero || FlatDistance(hero->transform().position(), transform().position()) > reach) return;
  if (HeroHealth* health = hero->GetComponent<HeroHealth>()) {
    health->PHealth();
    ++blowsLanded_;
    // Asked after PHealth, so a blow that kills the hero doesn't also shove the fallen body.
    if (HeroBody* body = hero->GetComponentInChildren<HeroBody>(true); !body || !body->IsHeroDead())
      Flinch::Hit(*hero, transform().position());
  }
}

void NpcActions::PickNearestEnemy() {
  enemyAI* self = gameObject().GetComponent<enemyAI>();
  const GameObject* hero = level::Hero();
  if (!self || !hero) return;
  GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (GameObject* enemy : gameObject().world().FindAllWithTag("Enemy")) {
    if (enemy == &gameObject()) continue;
    const float d = FlatDistance(enemy->transform().position(), transform().position());
    // Two different distances: targetRange is measured from the hero, but the choice goes to the
    // enemy nearest this NPC. With enemies 2 and 5 metres from the companion, and the nearer one
    // 13 from the hero, the one at 5 wins if it is within 12 of him.
    if (FlatDistance(enemy->transform().position(), hero->transform().position()) <= targetRange &&
        d < bestDistance) {
      best = enemy;
      bestDistance = d;
    }
  }
  // Finding nobody clears the old target, so HasTarget turns false and ChaseTarget fails.
  self->Myenemyis(best ? ObjectRef(best) : ObjectRef());
}

}  // namespace bf::game
