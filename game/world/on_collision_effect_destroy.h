#pragma once
// A pick-up that vanishes when the hero touches it: its trigger volume removes its own object on
// the hero's entry; nothing else that walks in touches it.
#include "bf/core/component.h"

namespace bf::game {

class OnCollisionEffectDestroy : public Component {
 public:
  void OnTriggerEnter(GameObject& other) override;
};

}  // namespace bf::game
