/*
 * Hands out a racer's route by index, checking the range first.
 */
#include "level/levels.h"

namespace bf::game {

const std::vector<ObjectRef>* Levels::GetPoints(int i) const {
  if (i < 0 || i >= static_cast<int>(objects.size())) return nullptr;
  return &objects[static_cast<size_t>(i)];
}

}  // namespace bf::game
