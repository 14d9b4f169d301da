#pragma once
// Receiver of the main menu hero model's combat-clip events: hits and weapon changes mean nothing
// on the menu, but the clips raise them and need someone to answer.
#include "bf/core/component.h"

namespace bf::game {

class MenuAnimationController : public Component {
 public:
  void hitsound() {}
  void AttackHitEvent() {}
  void AttackStartEvent() {}
  void HideWeapon() {}
};

}  // namespace bf::game
