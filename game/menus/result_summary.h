#pragma once
// What a result popup says beside its stars: why the level ended, and what the player did in it.
#include <string>

namespace bf::game {

struct ResultFacts {
  bool won = false;
  bool race = false;      // the race level
  bool survival = false;  // the survival mode
  float seconds = 0.f;    // of play, from the preview's end to the outcome
  float health = 0.f;     // the hero's, when the outcome was decided
  int enemiesBeaten = 0;
  int fruitEaten = 0;
};

// The facts of the level that just ended, read from its hub (all zero outside a level).
ResultFacts GatherResult(bool won);

// "The quest is done!", "You won the race!", "You beat every wave!"; "Out of health", "The racers
// won the race".
std::string ResultReason(const ResultFacts& facts);
// One line each: "Time 1:23", "Health left 64", "Bandits beaten 2" (not in the race), "Fruit eaten 1".
std::string ResultStats(const ResultFacts& facts);

}  // namespace bf::game
