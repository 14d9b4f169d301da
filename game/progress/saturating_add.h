#pragma once
// Progress counters come from the save file, which may hold any integer: adding to one stops at the
// type's limits instead of overflowing.
#include <limits>

namespace bf::game {

constexpr int SaturatingAdd(int value, int amount) {
  if (amount > 0 && value > std::numeric_limits<int>::max() - amount) return std::numeric_limits<int>::max();
  if (amount < 0 && value < std::numeric_limits<int>::min() - amount) return std::numeric_limits<int>::min();
  return value + amount;
}

}  // namespace bf::game
