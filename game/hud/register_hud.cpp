#include "hud/register_hud.h"

#include "bf/core/class_registry.h"

namespace bf::game {

void RegisterHudComponents() {}

}  // namespace bf::game
