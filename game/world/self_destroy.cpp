#include "world/self_destroy.h"

#include "bf/core/game_object.h"
#include "bf/core/world.h"

namespace bf::game {

void SelfDestroy::OnEnable() {
  Invoke("deactivate", time);
}

// Switched off before its time: a later activation starts a full timer of its own.
void SelfDestroy::OnDisable() {
  CancelInvoke("deactivate");
}

void SelfDestroy::deactivate() {
  gameObject().world().Remove(gameObject());
}

}  // namespace bf::game
