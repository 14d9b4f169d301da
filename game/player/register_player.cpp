#include "player/register_player.h"

#include "bf/core/class_registry.h"

namespace bf::game {

void RegisterPlayerComponents() {}

}  // namespace bf::game
