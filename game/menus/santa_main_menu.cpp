/*
 * Instantiates the effect in the component's own world on each call and keeps no handle to it.
 */
#include "menus/santa_main_menu.h"

#include "bf/core/world.h"

namespace bf::game {

void SantaMainMenu::ActivateCharacterEffect() {
  if (!SantaMenuEffect.empty()) gameObject().world().Instantiate(SantaMenuEffect);
}

}  // namespace bf::game
