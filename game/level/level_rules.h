#pragma once
// The level indices that carry rules of their own (0-based, as Constants::selectedLevel holds them).
// One place, so that the hero, the NPCs, the HUD and the level set-up agree.
namespace bf::game::LevelRules {

inline constexpr int kRaceLevel = 6;
inline constexpr int kFruitGatheringLevel = 8;
inline constexpr int kLastCampaignLevel = 9;
inline constexpr int kSurvivalLevel = 24;

// Eating fruit is a quest step on the first level and on the fruit-gathering level.
constexpr bool FruitIsQuestStep(int level) {
  return level == 0 || level == kFruitGatheringLevel;
}
// The hero stops to eat a fruit, except in the race and while gathering fruit.
constexpr bool HeroStopsToEat(int level) {
  return level != kRaceLevel && level != kFruitGatheringLevel;
}
// Beating an enemy is a quest step everywhere but on the fruit-gathering level.
constexpr bool KillIsQuestStep(int level) {
  return level != kFruitGatheringLevel;
}
// A campaign level: one of the first ten, whose progress is saved and which may have a next one.
constexpr bool IsCampaignLevel(int level) {
  return level >= 0 && level <= kLastCampaignLevel;
}
// Befriending is a quest step on every level.
constexpr bool FriendIsQuestStep(int) {
  return true;
}
// Levels on which a companion joins the hero at start.
constexpr bool HasCompanion(int level) {
  return level == 5 || level == kFruitGatheringLevel;
}
// The race: a fruit is a speed boost, and the finish line ends the level (the hero first wins).
constexpr bool IsRaceLevel(int level) {
  return level == kRaceLevel;
}
// The first level lets a new player learn: its enemies come for the hero one at a time.
constexpr bool EnemiesComeOneAtATime(int level) {
  return level == 0;
}
// Multiplier of References::PlayerHealthSystem's damage: later levels hurt less per call.
constexpr float DamageScale(int level) {
  if (level <= 3) return 10.f;
  if (level <= 7) return 7.f;
  if (level <= 11) return 5.f;
  return 3.f;
}

}  // namespace bf::game::LevelRules
