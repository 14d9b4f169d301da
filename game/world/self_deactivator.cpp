#include "world/self_deactivator.h"

#include "bf/core/game_object.h"

namespace bf::game {

void SelfDeactivator::OnEnable() {
  Invoke("deactivate", time);
}

// A restart (off and on again) starts the timer afresh rather than keeping the old one.
void SelfDeactivator::OnDisable() {
  CancelInvoke("deactivate");
}

void SelfDeactivator::deactivate() {
  gameObject().SetActive(false);
}

}  // namespace bf::game
