#pragma once
// What a level's own rules say, by level index (0-based, as Constants::selectedLevel holds it): read
// from the level's file through the campaign, so that the hero, the NPCs, the HUD, the menus and the
// level set-up agree. An index without a level has no special rule.
#include "flow/campaign.h"

namespace bf::game::LevelRules {

inline const LevelDefinition* Of(int level) {
  return Campaign::Current().Level(level);
}

// Eating fruit is a quest step.
inline bool FruitIsQuestStep(int level) {
  const LevelDefinition* l = Of(level);
  return l && l->fruitIsQuestStep;
}
// The hero stops to eat a fruit.
inline bool HeroStopsToEat(int level) {
  const LevelDefinition* l = Of(level);
  return !l || l->heroStopsToEat;
}
// Beating an enemy is a quest step.
inline bool KillIsQuestStep(int level) {
  const LevelDefinition* l = Of(level);
  return !l || l->killIsQuestStep;
}
// Befriending is a quest step.
inline bool FriendIsQuestStep(int level) {
  const LevelDefinition* l = Of(level);
  return !l || l->friendIsQuestStep;
}
// A level of the campaign, whose progress is saved.
inline bool IsCampaignLevel(int level) {
  return Campaign::Current().IsCampaignLevel(level);
}
// The last level of the campaign: its result offers no next level.
inline bool IsLastCampaignLevel(int level) {
  return IsCampaignLevel(level) && !Campaign::Current().HasNext(level);
}
inline bool IsSurvivalLevel(int level) {
  return Campaign::Current().IsSurvivalLevel(level);
}
// A companion joins the hero at start.
inline bool HasCompanion(int level) {
  const LevelDefinition* l = Of(level);
  return l && l->companion;
}
// The race: a fruit is a speed boost, and the finish line ends the level (the hero first wins).
inline bool IsRaceLevel(int level) {
  const LevelDefinition* l = Of(level);
  return l && l->race;
}
// The level lets a new player learn: its enemies come for the hero one at a time.
inline bool EnemiesComeOneAtATime(int level) {
  const LevelDefinition* l = Of(level);
  return l && l->enemiesComeOneAtATime;
}
// Multiplier of References::PlayerHealthSystem's damage: later levels hurt less per call. A level
// index without a file falls into its band (×10 up to index 3, ×7 to 7, ×5 to 11, then ×3).
inline float DamageScale(int level) {
  if (const LevelDefinition* l = Of(level)) return l->damageScale;
  if (level <= 3) return 10.f;
  if (level <= 7) return 7.f;
  if (level <= 11) return 5.f;
  return 3.f;
}

}  // namespace bf::game::LevelRules
