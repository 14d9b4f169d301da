#include "world/register_world.h"

#include "bf/core/class_registry.h"

namespace bf::game {

void RegisterWorldComponents() {}

}  // namespace bf::game
