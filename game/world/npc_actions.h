#pragma once
// What an NPC's behaviour tree asks of its body: where the hero is, walking (chase, follow, wander,
// a route), the enemy's swing at the hero and a companion's choice of target. The tree decides when;
// these only do. Sits next to enemyAI.
#include "bf/core/component.h"
#include "bf/core/task_result.h"

#include <glm/glm.hpp>

namespace bf::game {

class NpcActions : public Component {
 public:
  float walkSpeed = 1.6f;      // patrol and wander, m/s
  float runSpeed = 3.f;        // chase, follow and race, m/s
  float sightRange = 9.f;      // the hero is noticed within this distance, metres
  float attackRange = 1.8f;    // a swing starts within this distance, metres
  float reach = 2.6f;          // a swing lands if the hero is still this close when it falls, metres
  float wanderRadius = 3.f;    // wandering stays this close to the NPC's spot, metres
  float followDistance = 3.f;  // a companion keeps this far from the hero, metres
  float targetRange = 12.f;    // a companion picks enemies within this distance of the hero, metres
  float arriveDistance = 1.f;  // a route point counts as reached this close, metres
  // Comes for the hero wherever he is (a survival wave that has waited long enough): he is always
  // in sight and never lost.
  bool huntsHero = false;

  void Fields(FieldVisitor& v) override;
  void OnStart() override;

  // ---- conditions ----------------------------------------------------------------------------------
  // Whether the enemy sees the hero, or has him in reach. On a level whose enemies come one at a
  // time, an enemy that is not yet after the hero does neither while another one is; these are
  // what make an enemy be after him, and losing sight of him ends it.
  bool HeroInSight();
  bool HeroInAttackRange();
  // Whether this enemy is the one after the hero (chasing or fighting him).
  [[nodiscard]] bool engaged() const { return engaged_; }
  bool HasTarget();  // a companion's target is alive and still an enemy
  bool TargetInAttackRange();

  // ---- tasks (Running until done) ----------------------------------------------------------------
  TaskResult ChaseHero();
  TaskResult FollowHero();
  TaskResult ChaseTarget();
  TaskResult Wander();
  TaskResult RunRoute();

  // ---- actions -----------------------------------------------------------------------------------
  void StopMoving();
  void FaceHero();
  void FaceTarget();
  // The visible wind-up of a swing: stop, face the hero, fire the "attack" trigger.
  void WindUp();
  // The swing falls: one blow on the hero's health if it is still within reach.
  void StrikeHero();
  // A companion's wind-up: stop, face the target, fire the "attack" trigger.
  void SwingAtTarget();
  // Chooses the enemy nearest to the hero (within targetRange) as this companion's target.
  void PickNearestEnemy();

  int blowsLanded() const { return blowsLanded_; }

 private:
  TaskResult WalkTo(const glm::vec3& destination, float speed, float arriveWithin);
  // Whether another standing enemy is after the hero, on a level where they come one at a time.
  [[nodiscard]] bool WaitsForItsTurn() const;

  glm::vec3 home_{0.f};
  glm::vec3 wanderGoal_{0.f};
  bool hasWanderGoal_ = false;
  int routeIndex_ = 0;
  int blowsLanded_ = 0;
  bool engaged_ = false;
  bool oneAtATime_ = false;
};

}  // namespace bf::game
