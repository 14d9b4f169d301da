#pragma once
// The code side of every NPC that fights, races or can be befriended: it takes damage and dies,
// turns into a companion when befriended, lands a companion's blows and ends the race when it
// crosses the finish first. Where it walks and when it swings is its behaviour tree's business.
#include "bf/core/component.h"

#include <glm/vec3.hpp>

namespace bf::game {

class enemyAI : public Component {
 public:
  int EnemyHealth = 100;      // the NPC dies when a hit brings this to 0 or below
  AssetPath friendBehaviour;  // the tree that drives the NPC once befriended
  int mask = ~0;              // layers a companion's blow tests (bit per layer)
  ObjectRef myEnemy;          // a companion's current target

  void Fields(FieldVisitor& v) override;
  void OnTriggerEnter(GameObject& other) override;

  // Damage from the hero (40, 100) or a companion (20). At 0 or below: death, once.
  void GetHit(int value);
  // GetHit by a blow struck from `from` (world): the NPC flinches away from it.
  void TakeBlow(int value, const glm::vec3& from);
  // The HUD's befriend button (after it set the tag to "Untagged"): the NPC becomes a companion.
  void BecomeFriendButton();
  void resetAllTriggers();
  void resetIdle();
  void Myenemyis(ObjectRef target);
  // A companion's blow: 20 to every "Enemy" within 3 units.
  void Companionattack();
  // A companion's impact effect on its target.
  void PlayerAttack();
  // Receivers for the clips' events; an NPC has nothing to do on them.
  void StopMovementAnimationEvent() {}
  void FootStepSoundAnimationEvent() {}
  // Scheduled by name 4 seconds after death: removes the NPC.
  void Hide();

  bool dead() const { return dead_; }
  // The health the NPC had before its first blow (what its bar over the head is measured against).
  int startHealth() const { return startHealth_ > 0 ? startHealth_ : EnemyHealth; }
  // The NPC has taken a blow and still stands.
  bool hurt() const { return !dead_ && startHealth_ > 0 && EnemyHealth < startHealth_; }

 private:
  bool dead_ = false;
  int startHealth_ = 0;
};

}  // namespace bf::game
