#pragma once
// How the characters reach the level's hub (References), its set-up (GameplayManager) and the HUD
// (UIController): every call the hero and the NPCs make on them, in one place.
#include "bf/core/game_object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace bf::game::level {

// The hero's root (tagged "Player"), or nullptr outside a level.
GameObject* Hero();
// The hero's health points; 100 at level start, no bounds.
float HeroHealth();
void SetHeroHealth(float health);
// Outcome requests: the first one of a level wins.
void LevelFail();
void LevelComplete(int delaySeconds);
// One quest step.
void QuestCheckup();
// The hero ate a fruit (counted for the quest's tally and the result).
void FruitEaten();
// The kill effect (with its HUD message) at a world position.
void EnemyDeathEffect(const glm::vec3& position);
// The friendship effect at a world pose.
void FriendEffect(const glm::vec3& position, const glm::quat& rotation);
// True while the level's preview shows.
bool IsLevelPreview();

// ---- HUD -----------------------------------------------------------------------------------------
void RefreshHealthBar();
void ShowHitEffect();
void StartSpecialAttackTimer();
// A message in the HUD's message box for 3 seconds.
void ShowMessage(const std::string& text);
void ShowBefriendButton(bool shown);

// ---- without a level hub ---------------------------------------------------------------------------
// A scene with no References (a character fixture) records the calls here instead, so the
// characters' rules can be exercised on their own.
struct StandIn {
  float health = 100.f;
  int fails = 0;
  std::vector<int> completes;  // delays of the LevelComplete requests, in order
  int questSteps = 0;
  int fruitEaten = 0;
  int deathEffects = 0;
  int friendEffects = 0;
  int hitEffects = 0;
  int specialTimers = 0;
  int healthRefreshes = 0;
  bool preview = false;
  bool befriendShown = false;
  std::vector<std::string> messages;
};
StandIn& Fixture();
void ResetFixture();

}  // namespace bf::game::level
