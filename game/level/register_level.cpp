#include "level/register_level.h"

#include "bf/core/class_registry.h"

namespace bf::game {

void RegisterLevelComponents() {}

}  // namespace bf::game
