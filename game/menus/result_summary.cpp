/*
 * Turns the state of an ended level into the two texts of a result popup. GatherResult copies what
 * it needs from the globals and the level hub into one struct, and ResultReason and ResultStats
 * work from that struct alone, so they need no running level.
 */
#include "menus/result_summary.h"

#include "flow/constants.h"
#include "flow/game_manager.h"
#include "level/gameplay_manager.h"
#include "level/level_rules.h"
#include "level/references.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace bf::game {

ResultFacts GatherResult(bool won) {
  ResultFacts facts;
  facts.won = won;
  facts.race = LevelRules::IsRaceLevel(Constants::selectedLevel);
  facts.survival = GameManager::Instance()->currentGameMode == GameMode::SurvivalMode;
  const References* refs = References::Find();
  // Without a hub the figures keep their zero defaults, but the won, race and survival flags are
  // already set.
  if (!refs) return facts;
  // An outcome time of zero or more means the outcome has been recorded, so the health stored with
  // it counts. A negative time falls back to the current health.
  facts.health = refs->outcomeTime() >= 0.0 ? refs->outcomeHealth() : refs->PlayerHealth;
  if (const GameplayManager* level = refs->_GameplayManager.Get()) {
    facts.seconds = level->PlaySeconds();
    facts.enemiesBeaten = level->enemiesBeaten();
    facts.fruitEaten = level->fruitEaten();
  }
  return facts;
}

std::string ResultReason(const ResultFacts& facts) {
  if (facts.won) {
    if (facts.race) return "You won the race!";
    if (facts.survival) return "You beat every wave!";
    return "The quest is done!";
  }
  // The race is lost to the racers unless the hero's health gave out first.
  if (facts.race && facts.health > 0.f) return "The racers won the race";
  return "Out of health";
}

std::string ResultStats(const ResultFacts& facts) {
  // Negative values count as zero. Seconds are cut and health is rounded: 83.9 seconds reads 1:23,
  // and 63.5 health reads 64.
  const int seconds = static_cast<int>(std::max(0.f, facts.seconds));
  const int health = static_cast<int>(std::lround(std::max(0.f, facts.health)));
  std::string lines = fmt::format("Time {}:{:02}\nHealth left {}\n", seconds / 60, seconds % 60, health);
  if (!facts.race) lines += fmt::format("Bandits beaten {}\n", facts.enemiesBeaten);  // the race has none
  return lines + fmt::format("Fruit eaten {}", facts.fruitEaten);
}

}  // namespace bf::game
