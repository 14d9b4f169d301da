#include "menus/register_menus.h"

#include "bf/core/class_registry.h"

namespace bf::game {

void RegisterMenusComponents() {}

}  // namespace bf::game
