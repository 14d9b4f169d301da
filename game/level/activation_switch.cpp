/*
 * Forwards a bool from a bound control to its own object's active state.
 */
#include "level/activation_switch.h"

#include "bf/core/game_object.h"

namespace bf::game {

void ActivationSwitch::SetObjectActive(bool active) {
  gameObject().SetActive(active);
}

}  // namespace bf::game
